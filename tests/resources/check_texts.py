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
SHOWING_CALL = re.compile(r"(?<![\w:])(?:" + "|".join(SHOWING_CALLS) + r")\s*\(")
# What passes its argument on as a text of its own: a literal given to these is the outer call's.
WRAPPERS = {"QString", "QStringLiteral", "QString::fromUtf8", "QString::fromLatin1", "QString::fromLocal8Bit",
            "QLatin1String", "QLatin1StringView", "QStringView", "QStringList", "QByteArray", "QT_TRANSLATE_NOOP"}
IDENTIFIER_BEFORE = re.compile(r"([A-Za-z_][\w:]*)\s*$")
LITERAL_START = re.compile(r'(?:u8|u|U|L)?(R?)"')
# Marks a literal that goes only to a log or a terminal, where the check would take it for a shown one: on its
# line or the line before.
NOT_SHOWN = "texts check: not shown"
# A text has a word in it; markup, format strings and escapes alone don't.
NO_WORDS = re.compile(r"<[^>]*>|%\w|\\\w")
WORD = re.compile(r"[A-Za-z]{2,}")


def sources(root):
    for folder in PROGRAM_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES:
                yield path


def read_code(text):
    """The text with its comments blanked (offsets and lines kept), and its string literals: start -> (end,
    contents)."""
    code = list(text)
    literals = {}
    at = 0
    while at < len(text):
        if text.startswith("//", at) or text.startswith("/*", at):
            end = text.find("\n" if text[at + 1] == "/" else "*/", at)
            end = len(text) if end < 0 else end + (0 if text[at + 1] == "/" else 2)
            for blank in range(at, end):
                code[blank] = "\n" if text[blank] == "\n" else " "
            at = end
            continue
        literal = LITERAL_START.match(text, at) if text[at] in 'uULR"' else None
        if literal and (at == 0 or not (text[at - 1].isalnum() or text[at - 1] == "_")):
            start = literal.end()
            if literal.group(1):  # R"delimiter( ... )delimiter"
                delimiter = text[start:text.index("(", start)]
                end = text.index(")" + delimiter + '"', start)
                literals[at] = (end + len(delimiter) + 2, text[start + len(delimiter) + 1:end])
                at = end + len(delimiter) + 2
                continue
            end = start
            while end < len(text) and text[end] not in '"\n':
                end += 2 if text[end] == "\\" else 1
            literals[at] = (end + 1, text[start:end])
            at = end + 1
            continue
        if text[at] == "'":  # a character, which may be a quote
            end = at + 1
            while end < len(text) and text[end] not in "'\n":
                end += 2 if text[end] == "\\" else 1
            at = end + 1
            continue
        at += 1
    return "".join(code), literals


def opens_own_text(code, bracket):
    """Whether a literal inside the bracket that opens at `bracket` is still the enclosing call's text: a
    grouping, a list or a wrapper, not another call or a lambda's body."""
    before = code[:bracket].rstrip()
    if not before or before[-1] in "(,=?:{+":
        return True
    name = IDENTIFIER_BEFORE.search(before)
    return bool(name) and name.group(1) in WRAPPERS and code[bracket] == "("


def shown_literals(code, literals, opening):
    """The literals given as the text of the call whose argument list opens at `opening`."""
    own = []  # for each bracket that is open: whether its literals are still the call's own
    at = opening + 1
    while at < len(code):
        if at in literals:
            end, contents = literals[at]
            if all(own):
                yield at, contents
            at = end
            continue
        character = code[at]
        if character in "({":
            own.append(opens_own_text(code, at))
        elif character == "[":  # a subscript's key, or a lambda's captures
            own.append(False)
        elif character in ")}]":
            if not own:
                return
            own.pop()
        elif character == ";" and not own:
            return
        at += 1


def inside_literal(literals, offset):
    return any(start <= offset < end for start, (end, _) in literals.items())


def marked_not_shown(lines, number):
    return any(NOT_SHOWN in line for line in lines[max(number - 2, 0):number])


def faults_of(text):
    """(line number, fault) for a source's text; a call may run over several lines."""
    line_of = lambda offset: text.count("\n", 0, offset) + 1
    for literal in TRANSLATED_LITERAL.finditer(text):
        yield line_of(literal.start()), "a text of its own, not one from the tables"
    code, literals = read_code(text)
    lines = text.splitlines()
    for call in SHOWING_CALL.finditer(code):
        if inside_literal(literals, call.start()):
            continue
        for offset, contents in shown_literals(code, literals, call.end() - 1):
            if WORD.search(NO_WORDS.sub(" ", contents)) and not marked_not_shown(lines, line_of(offset)):
                yield line_of(offset), f'the text "{contents}" is shown, and is not from the tables'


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
