#!/usr/bin/env python3
"""Checks that no two entries of one menu, and no two controls that show together in one form, share a
mnemonic: the letter after "&" that Alt, or the key alone in a menu, takes the user to."""

import argparse
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

FORM_FOLDERS = ["album", "idleshow", "mendery", "platform", "player", "plugins", "printing", "retouch", "shared",
                "shelf", "slide"]

# Widgets whose children show one page at a time: what stands on different pages never shows together.
PAGED = {"QTabWidget", "QStackedWidget", "QToolBox", "QWizard"}
TEXT_PROPERTIES = {"text", "title"}
# A wizard's pages show with its buttons: Back, Next and the Finish button, which some wizards name from a string.
WIZARD_BUTTONS = ["< &Back", "&Next >"]
WIZARD_PAGES = [
    ("printing/wizard/print_*_page.ui", "resources/strings/print_layouts.txt", "PrintWizardFinish"),
    ("plugins/diskhunt/find_*_page.ui", "plugins/diskhunt/strings.txt", "StartSearch"),
    ("plugins/netseek/*_page.ui", "plugins/netseek/strings.txt", "StartSearch"),
    ("plugins/sitetrawl/*_page.ui", "plugins/sitetrawl/strings.txt", "StartSearch"),
    ("plugins/websource/*_page.ui", "plugins/sitetrawl/strings.txt", "StartSearch"),
    ("plugins/kitmaker/kit_wiz_page_*.ui", "plugins/kitmaker/strings.txt", "FinishButton"),
    ("plugins/netpublish/web_wiz_page_*.ui", None, "&Finish"),
    ("plugins/export/export_*_page.ui", None, "&Finish"),
]
# The places in the menus where the plug-ins of a category stand.
PLUGIN_PLACES = {"LoadPlugIns": "LoadPictures", "SearchPlugIns": "Search", "AlbumPlugIns": "Album"}
# Controls that show only in place of another, which the check counts alone.
IN_PLACE_OF = {"stopOrSkipButton": "stopButton"}


def mnemonic(text):
    """The letter that "&" marks in `text`, lower-cased, or None; "&&" is a plain ampersand."""
    match = re.search(r"(?<!&)(?:&&)*&([^&\s])", text)
    return match.group(1).lower() if match else None


def clashes(where, texts):
    """One line for each letter that two or more of `texts` take."""
    taken = {}
    for text in texts:
        letter = mnemonic(text)
        if letter:
            taken.setdefault(letter, []).append(text)
    return [f"{where}: '{letter}' in {', '.join(repr(t) for t in same)}"
            for letter, same in sorted(taken.items()) if len(same) > 1]


def plugin_entries(machine_settings):
    """The menu texts of the registered plug-ins, by category, as the install folder's settings list them."""
    entries = {}
    if machine_settings is None:
        return entries
    section = None
    for line in machine_settings.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            section = line.strip("[]")
        elif section == "PlugIns" and "=" in line:
            key, text = line.split("=", 1)
            parts = key.split("\\")
            if len(parts) == 2:
                entries.setdefault(parts[0], []).append(text)
    return entries


def check_menus(folder, plugins):
    files = {path.stem: ElementTree.parse(path).getroot() for path in sorted(folder.glob("*.xml"))}
    commands = {}
    menus = {}
    for name, root in files.items():
        for command in root.iter("command"):
            commands[(name, command.get("name"))] = command.get("text", "")
        for menu in root.iter("menu"):
            if menu.get("name"):
                menus[(name, menu.get("name"))] = menu

    def resolve(table, file, reference):
        owner, _, local = reference.rpartition(".")
        return table.get((owner or file, local))

    def entry_text(file, element):
        if element.tag == "item":
            return element.get("text") or resolve(commands, file, element.get("command")) or ""
        if element.tag == "submenu":
            menu = resolve(menus, file, element.get("menu"))
            return menu.get("text", "") if menu is not None else ""
        if element.tag == "menu":
            return element.get("text", "")
        return None

    def entry_texts(file, element):
        if element.tag == "placeholder":
            return plugins.get(PLUGIN_PLACES.get(element.get("name")), [])
        text = entry_text(file, element)
        return [text] if text else []

    faults = []
    for file, root in files.items():
        for holder in [*root.iter("menubar"), *root.iter("menu")]:
            texts = [text for child in holder for text in entry_texts(file, child)]
            faults += clashes(f"{file}.xml {holder.tag} {holder.get('name')}", texts)
    return faults


def form_texts(widget):
    """The texts with mnemonics that `widget` shows with its fixed children, and the pages it holds."""
    texts, pages = [], []
    if widget.get("name") in IN_PLACE_OF:
        return texts, pages
    for prop in widget.findall("property"):
        if prop.get("name") in TEXT_PROPERTIES:
            string = prop.find("string")
            if string is not None and string.text:
                texts.append(string.text)
    for child in children_of(widget):
        if widget.get("class") in PAGED:
            pages.append(child)
            for attribute in child.findall("attribute"):
                if attribute.get("name") in ("title", "label"):
                    string = attribute.find("string")
                    if string is not None and string.text:
                        texts.append(string.text)
        else:
            child_texts, child_pages = form_texts(child)
            texts += child_texts
            pages += child_pages
    return texts, pages


def children_of(widget):
    """The widgets directly under `widget`, through its layouts."""
    found = []
    for element in widget:
        if element.tag == "widget":
            found.append(element)
        elif element.tag == "layout":
            found += children_of(element)
        elif element.tag == "item":
            found += children_of(element)
    return found


def string_text(path, name):
    for line in path.read_text(encoding="utf-8").splitlines():
        match = re.match(r'\d+\s+(\w+)\s+"(.*)"$', line)
        if match and match.group(1) == name:
            return match.group(2)
    sys.exit(f"{path}: no string {name}")


def host_buttons(root, relative):
    """The texts of the buttons that the window holding the form adds around it."""
    for pattern, strings, finish in WIZARD_PAGES:
        if relative.match(pattern):
            return WIZARD_BUTTONS + [string_text(root / strings, finish) if strings else finish]
    return []


def check_forms(root):
    faults = []
    for folder in FORM_FOLDERS:
        for path in sorted((root / folder).rglob("*.ui")):
            top = ElementTree.parse(path).getroot().find("widget")
            relative = path.relative_to(root)
            # What stands around a page shows with each of its pages.
            scopes = [(top, host_buttons(root, relative))]
            while scopes:
                scope, around = scopes.pop()
                texts, pages = form_texts(scope)
                faults += clashes(f"{relative} {scope.get('name')}", around + texts)
                scopes += [(page, around + texts) for page in pages]
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=Path, required=True)
    parser.add_argument("--machine-settings", type=Path, help="the install folder's machine.ini")
    arguments = parser.parse_args()
    plugins = plugin_entries(arguments.machine_settings)
    menus = check_menus(arguments.sources / "resources" / "menus", plugins)
    faults = menus + check_forms(arguments.sources)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
