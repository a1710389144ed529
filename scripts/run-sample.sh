#!/usr/bin/env bash
# Sets up, builds, registers the add-in and runs the stand-in host on a copy of the shipped sample.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The host and the add-in it loads, nothing else: the tests and benchmarks come with the test
# command, which builds into the same tree.
SPARVO_TARGETS=torvelin-e bash scripts/build.sh build
host=build/standin/torvelin-e
sample=data/samples/mould-insert.json

echo "== torvelin-e register"
"$host" register

# The host saves the documents it edits: it works on a copy, and the shipped sample stays as it is.
work=build/sample-run
rm -rf "$work"
mkdir -p "$work/drawings"
cp "$sample" "$work/"
doc=$work/$(basename "$sample")

# The window needs a display; without one, show what runs without it: the drawing tables.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "== no display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM): the main window cannot open."
  echo "== What works without one, the drawing tables of the sample:"
  for table in assy-table el-table; do
    echo "== torvelin-e $table $doc"
    path=$("$host" "$table" "$doc") || { echo "== $table wrote no table" >&2; continue; }
    echo "$path"
    cat "$path"
  done
  exit 0
fi

echo "== torvelin-e edit $doc"
status=0
"$host" edit "$doc" || status=$?
case $status in
  0) echo "== the edit call returned; the document is $doc" ;;
  1) echo "== the edit call did not complete (status 1, message above); the document is $doc" ;;
  *)
    echo "== torvelin-e refused the sample (status $status)" >&2
    exit "$status"
    ;;
esac
if cmp -s "$sample" "$doc"; then
  echo "== no attribute changed: the document was not rewritten"
else
  echo "== the document was saved with the attributes the call wrote"
fi
