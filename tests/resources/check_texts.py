#!/usr/bin/env python3
"""Checks that the programs take every text they show from the string tables: no source of theirs translates
a literal of its own, or gives one to a message, a dialog or a widget to show."""

import argparse
import re
import sys
from pathlib import Path

# The folders of the programs that share the string tables; the player carries resources of its own.
PROGRAM_FOLDERS = ["album", "idleshow", "mendery", "platform", "plugins", "printing", "retouch", "shared", "shelf",
                   "slide", "unsetup"]
SOURCE_SUFFIXES = {".cpp", ".h"}
TRANSLATED_LITERAL = re.compile(r'\btr\(\s*"')

# What puts a text before the user: the message calls, the texts of widgets and dialogs, and the errors whose
# words a message shows.
SHOWING_CALLS = [
    r"ReportMessageText", r"QMessageBox::\w+", r"QMessageBox", r"QInputDialog::\w+", r"QFileDialog::\w+",
    r"setWindowTitle", r"setText", r"setLabelText", r"setToolTip", r"setStatusTip", r"setWhatsThis",
    r"setPlaceholderText", r"setTitle", r"setInformativeText", r"setDetailedText", r"setButtonText",
    r"addAction", r"addMenu", r"addItem", r"addItems", r"addTab", r"insertItem", r"setItemText", r"setTabText",
    r"setHeaderLabels?", r"showMessage", r"setSuffix", r"setPrefix", r"setSpecialValueText", r"QLabel",
    r"QPushButton", r"QCheckBox", r"QRadioButton", r"QGroupBox", r"QAction", r"QMenu", r"QToolButton",
    r"DatabaseError", r"Error",
]
# A literal as one of the call's own arguments, perhaps wrapped in a QString: the arguments before it hold no
# call and no literal, so that a literal given to an inner call is not the outer one's.
SHOWN_LITERAL = re.compile(r"\b(?:" + "|".join(SHOWING_CALLS) + r')\s*\(\s*(?:[^()"]*,\s*)?'
                           r'(?:QString(?:Literal)?\(\s*)?"((?:[^"\\]|\\.)*)"')
# A text has a word in it; markup, format strings and escapes alone don't.
NO_WORDS = re.compile(r"<[^>]*>|%\w|\\\w")
WORD = re.compile(r"[A-Za-z]{2,}")


def sources(root):
    for folder in PROGRAM_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES:
                yield path


def faults_of(text):
    """(line number, fault) for a source's text; a call may run over several lines."""
    line_of = lambda offset: text.count("\n", 0, offset) + 1
    for literal in TRANSLATED_LITERAL.finditer(text):
        yield line_of(literal.start()), "a text of its own, not one from the tables"
    for literal in SHOWN_LITERAL.finditer(text):
        if WORD.search(NO_WORDS.sub(" ", literal.group(1))):
            yield line_of(literal.start(1)), f'the text "{literal.group(1)}" is shown, and is not from the tables'


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=Path, required=True)
    root = parser.parse_args().sources

    faults = []
    for path in sources(root):
        faults += [f"{path.relative_to(root)}:{number}: {fault}"
                   for number, fault in sorted(faults_of(path.read_text(encoding="utf-8")))]
    print("\n".join(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
