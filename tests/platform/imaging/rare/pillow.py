"""Converts standard input to standard output with Pillow.

usage: pillow.py FORMAT MODE [OPTION=VALUE...]    any file that Pillow reads, to FORMAT
       pillow.py from-cals | to-cals              between CALS and PBM, by way of a Group 4 TIFF
       pillow.py to-targa16             which no program at hand writes correctly
"""

import ast
import io
import re
import struct
import sys

from PIL import Image, ImageChops, ImageOps

CALS_HEADER_SIZE = 2048


def saved(image, file_format, **options):
    file = io.BytesIO()
    image.save(file, file_format, **options)
    return file.getvalue()


def from_cals(data):
    width, height = map(int, re.search(rb"rpelcnt: (\d+),(\d+)", data).groups())
    strip = data[CALS_HEADER_SIZE:]
    tags = {256: width, 257: height, 258: 1, 259: 4, 262: 0, 273: 8, 278: height, 279: len(strip)}
    directory = b"".join(struct.pack("<HHII", tag, 4, 1, value) for tag, value in tags.items())
    tiff = b"II*\0" + struct.pack("<I", 8 + len(strip)) + strip + struct.pack("<H", len(tags)) + directory
    return saved(Image.open(io.BytesIO(tiff + bytes(4))), "PPM")


def to_cals(data):
    ink = ImageChops.invert(Image.open(io.BytesIO(data)).convert("1"))
    tiff = saved(ink, "TIFF", compression="group4")
    tags = Image.open(io.BytesIO(tiff)).tag_v2
    records = ["srcdocid: NONE", "rtype: 1", "rorient: 000,270", "rpelcnt: %06d,%06d" % ink.size, "rdensty: 0200"]
    header = "".join(record.ljust(128) for record in records).ljust(CALS_HEADER_SIZE)
    return header.encode() + tiff[tags[273][0] :][: tags[279][0]]


def to_targa16(data):
    image = ImageOps.flip(Image.open(io.BytesIO(data)))
    words = [red >> 3 << 10 | green >> 3 << 5 | blue >> 3 for red, green, blue in image.getdata()]
    return struct.pack("<2xB9xHHBx%dH" % len(words), 2, *image.size, 16, *words)


def convert(data, command, mode=None, *options):
    if command == "to-targa16":
        return to_targa16(data)
    if command == "from-cals":
        return from_cals(data)
    if command == "to-cals":
        return to_cals(data)
    settings = {name: ast.literal_eval(value) for name, value in (option.split("=") for option in options)}
    return saved(Image.open(io.BytesIO(data)).convert(mode), command, **settings)


sys.stdout.buffer.write(convert(sys.stdin.buffer.read(), *sys.argv[1:]))
