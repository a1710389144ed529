#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the stand-in host need.
set -euo pipefail
packages=(
  g++ cmake ninja-build ccache lld pkg-config
  qt6-base-dev libgl-dev
  libpugixml-dev nlohmann-json3-dev libxlsxwriter-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-data-exchange-dev
  libgtest-dev libgmock-dev libbenchmark-dev unzip
  fonts-liberation libfontconfig-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
