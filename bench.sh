#!/bin/bash
# Usage: ./bench.sh [name]
# Builds and runs the benchmarks, or those whose folder below bench/ has the name in it.
set -euo pipefail
cd "$(dirname "$0")"

name=${1:-}
mapfile -t targets < <(grep -rl --include=CMakeLists.txt tessaly_benchmark bench | xargs -r dirname | tr / _ |
    grep -F -- "${name//\//_}" | sort)
if ((${#targets[@]} == 0)); then
    echo "There is no such benchmark." >&2
    exit 1
fi

TESSALY_PRESET=release scripts/build.sh suite "${targets[@]}"

status=0
for target in "${targets[@]}"; do
    printf '\n%s\n' "${target#bench_}"
    "build/benchmarks/$target" || status=1
done
exit $status
