#!/bin/bash
# usage: scripts/fuzz.sh TARGET [SECONDS [libFuzzer options...]]
# Builds and runs the fuzzer in fuzz/TARGET. Its corpus and the inputs that broke it are kept in
# build-fuzz/runs/TARGET. A target's seeds come from its seeds.sh, or from the fuzzer itself, which finds the
# corpus folder in TESSALY_FUZZ_CORPUS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?name one of: $(ls "$root/fuzz" | grep -vx kit)}
seconds=${2:-60}

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build build-fuzz --target "fuzz_$target"

export TESSALY_FUZZ_CORPUS=$root/build-fuzz/runs/$target/corpus
mkdir -p "$TESSALY_FUZZ_CORPUS"
if [[ -x fuzz/$target/seeds.sh ]]; then
    (cd "$TESSALY_FUZZ_CORPUS" && "$root/fuzz/$target/seeds.sh")
fi

cd "$TESSALY_FUZZ_CORPUS/.."
exec "$root/build-fuzz/tools/fuzz_$target" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=512 \
    "${@:3}" "$TESSALY_FUZZ_CORPUS"
