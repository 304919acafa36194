#!/usr/bin/env python3
"""Checks that the programs take every text they show from the string tables: no source of theirs translates
a literal of its own."""

import argparse
import re
import sys
from pathlib import Path

# The folders of the programs that share the string tables; the player carries resources of its own.
PROGRAM_FOLDERS = ["album", "idleshow", "mendery", "platform", "plugins", "printing", "retouch", "shared", "shelf",
                   "slide", "unsetup"]
SOURCE_SUFFIXES = {".cpp", ".h"}
TRANSLATED_LITERAL = re.compile(r'\btr\(\s*"')


def sources(root):
    for folder in PROGRAM_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES:
                yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=Path, required=True)
    root = parser.parse_args().sources

    faults = []
    for path in sources(root):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if TRANSLATED_LITERAL.search(line):
                faults.append(f"{path.relative_to(root)}:{number}: a text of its own, not one from the tables")
    print("\n".join(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
