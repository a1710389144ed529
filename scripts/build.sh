#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh DIR [extra cmake arguments]. SPARVO_TARGETS,
# when set, names the only targets to build (blank-separated); the tree stays the same, so a later
# full build of it compiles only what is still missing.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths inside the checkout hash as relative ones. A clone in another folder still misses: with
# debug information the compiler cache hashes the build folder too.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# Compilations that use a precompiled header are cached only with these.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
targets=()
for target in ${SPARVO_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
