#!/bin/bash
# Usage: scripts/tidy.sh [file-regex...]
# Builds the release tree and runs clang-tidy, as .clang-tidy sets it, over every source of the project
# (or those whose paths match the expressions). Prints the findings and fails if there are any.
# TESSALY_TIDY_JOBS sets how many files are checked at once (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh # the generated headers and sources must exist

# clang cannot read GCC's precompiled headers: the checked commands include the headers as plain text.
database=build/tidy
mkdir -p "$database"
/usr/bin/python3 - build "$database" <<'EOF'
import json, pathlib, shutil, sys
build, out = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
entries = json.loads((build / "compile_commands.json").read_text())
for entry in entries:
    words = entry["command"].split()
    for i, word in enumerate(words):
        if word.endswith("/cmake_pch.hxx") and words[i - 1] == "-include":
            header = pathlib.Path(word)
            copy = out / (header.parent.name.removesuffix(".dir") + ".hxx")
            shutil.copyfile(header, copy)
            words[i] = str(copy)
    entry["command"] = " ".join(w for w in words if w != "-Winvalid-pch")
(out / "compile_commands.json").write_text(json.dumps(entries, indent=1))
EOF

root=$(pwd)
read -ra files <<<"${*:-^$root/(?!build)}"
log=$database/findings.txt
# It fails where a file does not compile; that shows as an error among the findings.
run-clang-tidy -quiet -p "$database" -j "${TESSALY_TIDY_JOBS:-$(nproc)}" "${files[@]}" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
# A header's findings are repeated for each file that includes it.
summary=$database/summary.txt
{ grep -E '^[^ ]+: (warning|error): ' "$log" || true; } | sort -u >"$summary"
if [[ -s $summary ]]; then
    cat "$summary"
    echo "clang-tidy: $(wc -l <"$summary") findings; their context is in $log" >&2
    exit 1
fi
echo "clang-tidy: no findings"
