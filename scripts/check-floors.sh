#!/usr/bin/env bash
# Lists every #include in src/ that runs up a floor (docs/architecture.md, Floors). Run at the
# root of a checkout; prints nothing and exits 0 when every include runs down or stays on its
# floor.
set -euo pipefail
floor() {
  case $1 in
    addin/*) echo 9 ;;
    ui/*) echo 8 ;;
    area/* | reports/* | i18n/*) echo 7 ;;
    pages/*) echo 6 ;;
    output/*) echo 5 ;;
    host/*) echo 4 ;;
    model/*) echo 3 ;;
    platform/*) echo 2 ;;
    util/*) echo 1 ;;
    *) echo 0 ;;
  esac
}
status=0
while IFS=: read -r file line text; do
  included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]*)".*/\1/' <<<"$text")
  [[ $included == */* ]] || continue
  from=$(floor "${file#src/}")
  to=$(floor "$included")
  if ((to > from)); then
    echo "$file:$line: includes $included, a floor above"
    status=1
  fi
done < <(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' -- src)
exit $status
