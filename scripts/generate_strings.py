#!/usr/bin/env python3
"""Turns string tables into one header of symbolic ids for each table, and one source file with every text.

A table line is:  <id> <Name> "<text, as a C string literal>"
"""

import argparse
import re
import sys
from pathlib import Path

ENTRY = re.compile(r'(\d+)\s+([A-Z]\w*)\s+("(?:[^"\\]|\\.)*")')


def read_table(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        entry = ENTRY.fullmatch(line.strip())
        if not entry:
            sys.exit(f"{path}:{number}: expected an id, a name and a quoted text")
        yield int(entry[1]), entry[2], entry[3], f"{path}:{number}"


def refuse_duplicates(entries):
    places = {}
    for string_id, name, _, place in entries:
        for key in (string_id, name):
            if places.setdefault(key, place) != place:
                sys.exit(f"{place}: {key} is already used at {places[key]}")


def write_if_changed(path, text):
    """Leaves an unchanged file alone, so that a new string recompiles only the users of its table."""
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def header(entries, namespace):
    constants = "".join(f"inline constexpr StringId {name}{{{i}}}; // {text}\n" for i, name, text, _ in entries)
    return ('#pragma once\n\n#include "resources/string_table.h"\n\n'
            f"namespace tessaly::{namespace} {{\n{constants}}}\n")


def source(entries):
    rows = "".join(f"        {{StringId{{{i}}}, {text}}},\n" for i, _, text, _ in sorted(entries))
    return ('#include "resources/string_table.h"\n\n'
            "tessaly::StringTable tessaly::ModuleStringTable()\n{\n"
            f"    static constexpr StringEntry entries[] = {{\n{rows}    }};\n    return entries;\n}}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--headers", type=Path, required=True, help="folder for the headers")
    parser.add_argument("--source", type=Path, help="source file to write")
    parser.add_argument("--borrowed", type=Path, nargs="*", default=[],
                        help="tables of libraries whose texts the source carries too; their headers are theirs")
    parser.add_argument("--namespace", default="ids", help="of the ids, inside tessaly")
    parser.add_argument("tables", type=Path, nargs="+")
    arguments = parser.parse_args()

    tables = {path.stem: list(read_table(path)) for path in arguments.tables}
    everything = [entry for entries in tables.values() for entry in entries]
    everything += [entry for path in arguments.borrowed for entry in read_table(path)]
    refuse_duplicates(everything)
    for area, entries in tables.items():
        write_if_changed(arguments.headers / f"{area}.h", header(entries, arguments.namespace))
    if arguments.source:
        write_if_changed(arguments.source, source(everything))


if __name__ == "__main__":
    main()
