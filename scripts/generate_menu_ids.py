#!/usr/bin/env python3
"""Checks the files of resources/menus and writes a header of symbolic ids for each."""

import argparse
import re
import sys
from pathlib import Path
from xml.etree import ElementTree

from generate_strings import write_if_changed

ENTRIES = {"item", "menu", "submenu", "separator", "placeholder"}

# element: (required attributes, optional attributes, elements it may hold)
GRAMMAR = {
    "commands": (set(), set(), {"command", "menubar", "menu", "toolbar"}),
    "command": ({"name", "text"}, {"icon", "shortcuts", "prompt", "tooltip", "checkable", "group"}, set()),
    "menubar": ({"name"}, set(), {"menu", "submenu"}),
    "menu": (set(), {"name", "text", "icon", "prompt"}, ENTRIES),
    "toolbar": ({"name"}, {"text"}, ENTRIES),
    "item": ({"command"}, {"menu", "text"}, set()),
    "submenu": ({"menu"}, set(), set()),
    "separator": (set(), set(), set()),
    "placeholder": ({"name"}, set(), set()),
}
ID_TYPES = {"command": "CommandId", "menu": "MenuId", "menubar": "MenuBarId", "toolbar": "ToolBarId",
            "placeholder": "PlaceholderId"}


def fail(path, element, problem):
    sys.exit(f"{path}: error: <{element.tag}> {element.attrib}: {problem}")


def check_grammar(path, element, allowed):
    if element.tag not in allowed:
        fail(path, element, "not allowed here")
    required, optional, children = GRAMMAR[element.tag]
    if wrong := (required ^ set(element.attrib)) - optional:
        fail(path, element, f"missing or unknown attributes {sorted(wrong)}")
    for child in element:
        check_grammar(path, child, children)


def named_elements(path, root):
    tags = {}
    for element in root.iterfind(".//*[@name]"):
        name = element.get("name")
        if name in tags or not re.fullmatch(r"[A-Z]\w*", name):
            fail(path, element, "the name must be a capitalised identifier that the file uses once")
        tags[name] = element.tag
    return tags


def check_references(path, root, tags_by_file):
    for kind in ("command", "menu"):
        for element in root.iterfind(f".//*[@{kind}]"):
            file, _, name = element.get(kind).rpartition(".")
            if tags_by_file.get(file or path.stem, {}).get(name) != kind:
                fail(path, element, f"there is no such {kind}")


def header(file, tags):
    constants = "".join(f'inline constexpr {ID_TYPES[tag]} {name}{{"{file}.{name}"}};\n'
                        for name, tag in tags.items())
    return ('#pragma once\n\n#include "resources/menu_ids.h"\n\n'
            f"namespace tessaly::menus::{file} {{\n{constants}}}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--headers", type=Path, required=True, help="folder for the headers")
    parser.add_argument("files", type=Path, nargs="+")
    arguments = parser.parse_args()

    roots = {path: ElementTree.parse(path).getroot() for path in arguments.files}
    for path, root in roots.items():
        check_grammar(path, root, {"commands"})
    tags_by_file = {path.stem: named_elements(path, root) for path, root in roots.items()}
    for path, root in roots.items():
        check_references(path, root, tags_by_file)
        write_if_changed(arguments.headers / f"{path.stem}.h", header(path.stem, tags_by_file[path.stem]))


if __name__ == "__main__":
    main()
