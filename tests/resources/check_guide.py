#!/usr/bin/env python3
"""Checks the guide against the code: each help topic that a dialog, a wizard or a Help command can ask for
has its place in TSGuide.html, everything the guide shows is there, and nothing is fetched from outside."""

import argparse
import re
import sys
from html.parser import HTMLParser
from pathlib import Path

SOURCE_FOLDERS = ["album", "idleshow", "mendery", "platform", "player", "plugins", "printing", "retouch",
                  "shared", "shelf", "slide", "unsetup"]

# `HelpTopic kName{17761}`, `HelpTopic{17761}` and `.help = HelpTopic{17761}`.
TOPIC = re.compile(r"\bHelpTopic(?:\s+\w+)?\s*\{\s*(\d+)\s*\}")
CAST = re.compile(r"static_cast<HelpTopic>")

# The album's Help command asks for the topic of the view that is shown; the view kinds are the topics.
VIEW_HELP = Path("album/app/features/help_menu.cpp")
VIEW_KINDS = Path("album/views/album_base_view.h")


def view_topics(root):
    header = (root / VIEW_KINDS).read_text(encoding="utf-8")
    kinds = re.search(r"enum class ViewKind\s*\{([^}]*)\}", header)
    if not kinds:
        sys.exit(f"{VIEW_KINDS}: ViewKind not found")
    return {int(number) for number in re.findall(r"=\s*(\d+)", kinds.group(1))}


def used_topics(root):
    topics = {}
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8")
            relative = path.relative_to(root)
            for number in TOPIC.findall(text):
                topics.setdefault(int(number), str(relative))
            if CAST.search(text) and relative != VIEW_HELP:
                sys.exit(f"{relative}: a topic is made from a number that this check does not know; "
                         "teach check_guide.py where its values come from")
    for number in view_topics(root):
        topics.setdefault(number, str(VIEW_HELP))
    return topics


class GuideReader(HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids = set()
        self.links = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name == "id":
                self.ids.add(value)
            elif name in ("src", "href") and value:
                self.links.append((tag, value))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=Path, required=True, help="the top of the source tree")
    parser.add_argument("--guide", type=Path, required=True, help="TSGuide.html")
    arguments = parser.parse_args()

    topics = used_topics(arguments.sources)
    if not topics:
        sys.exit("no help topics found in the sources")
    reader = GuideReader()
    reader.feed(arguments.guide.read_text(encoding="utf-8"))

    faults = [f"no id=\"topic-{number}\" for the topic of {where}"
              for number, where in sorted(topics.items()) if f"topic-{number}" not in reader.ids]
    for tag, link in reader.links:
        if re.match(r"^[a-z][a-z0-9+.-]*:", link, re.IGNORECASE) or link.startswith("//"):
            faults.append(f"<{tag}> reaches outside the guide: {link}")
        elif link.startswith("#"):
            if link[1:] not in reader.ids:
                faults.append(f"<{tag}> points at a missing place: {link}")
        elif not (arguments.guide.parent / link.split("#")[0]).is_file():
            faults.append(f"<{tag}> names a missing file: {link}")

    for fault in faults:
        print(f"{arguments.guide}: {fault}", file=sys.stderr)
    if faults:
        return 1
    print(f"The guide has all {len(topics)} help topics: {', '.join(str(n) for n in sorted(topics))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
