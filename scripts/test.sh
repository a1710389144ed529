#!/usr/bin/env bash
# Sets up the machine, builds, and runs the whole suite: once plainly, once under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# No file of src/ includes from a floor above its own.
bash scripts/check-floors.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitizers want little optimisation and line tables only; both keep this build quick.
bash scripts/build.sh build-asan -DSPARVO_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
