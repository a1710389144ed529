#!/usr/bin/env bash
# Sets up, builds, registers the add-in and opens the shipped sample in the stand-in host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
host=build/standin/torvelin-e
if [ ! -x "$host" ]; then
  echo "the stand-in host is not built yet" >&2
  exit 1
fi
"$host" --help
