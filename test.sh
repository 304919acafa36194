#!/bin/bash
# Usage: ./test.sh [ctest option...]
# Builds everything, installing what is missing, and runs the tests. They need no display.
set -euo pipefail
cd "$(dirname "$0")"

scripts/build.sh
ctest --preset "${TESSALY_PRESET:-release}" --parallel "$(nproc)" "$@"
