#!/usr/bin/env bash
# Renders the main window on the shipped sample into docs/images/main-window.png, offscreen.
# scripts/grab-main-window.sh [BUILD_DIR]; the build must be done. Registers nothing of the user's:
# the host's registry and install folder are made in a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TORVELIN_REGISTRY_MACHINE=$scratch/machine.ini TORVELIN_REGISTRY_USER=$scratch/user.ini
export XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config
"$build/standin/torvelin-e" register >/dev/null
cp data/samples/mould-insert.json "$scratch/"
mkdir -p docs/images
"$build/standin/main-window-grab" "$scratch/mould-insert.json" docs/images/main-window.png
echo "docs/images/main-window.png"
