#!/bin/bash
# Usage: scripts/build.sh [target...]
# Installs what is missing and builds. TESSALY_PRESET names a preset other than "release", and
# TESSALY_CMAKE_ARGS adds cache settings, such as -DTESSALY_CCACHE_DIR=<folder>.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${TESSALY_PRESET:-release}
read -ra settings <<<"${TESSALY_CMAKE_ARGS:-}"

scripts/install_packages.sh
cmake --preset "$preset" --log-level=WARNING "${settings[@]}"
cmake --build --preset "$preset" --target "${@:-all}"
