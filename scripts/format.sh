#!/bin/bash
# Usage: scripts/format.sh [--check]
# Formats the C++ sources, or only fails if that would change one.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[[ ${1:-} != --check ]] || mode=(--dry-run -Werror)
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' |
    xargs -0 --max-args=50 --max-procs="$(nproc)" clang-format "${mode[@]}"
