#!/usr/bin/env python3
"""Writes the solid-colour pictures the UI tests' layouts name.

Each picture is one colour, so a test can tell from a pixel which one is
shown. Sizes are in pixels at content scale 2 (a 40 x 20 picture is a
20 x 10 point widget). Run from anywhere: python3 tests/data/ui/make_pictures.py
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "UI", "UI", "sample")

PICTURES = {
    "yes.png": (40, 20, (0, 200, 0, 255)),
    "yes_pressed.png": (40, 20, (200, 0, 0, 255)),
    "yes_disabled.png": (40, 20, (90, 90, 90, 255)),
    "no.png": (40, 20, (0, 0, 200, 255)),
    "title.png": (60, 16, (255, 255, 0, 255)),
    "bar.png": (100, 10, (0, 200, 200, 255)),
    # 11 glyphs of 8 x 12 ("/" then "0" to "9").
    "digits.png": (88, 12, (255, 255, 255, 255)),
    "panel.png": (16, 16, (255, 0, 255, 255)),
    "cell.png": (20, 20, (200, 200, 200, 255)),
}


def png(width, height, rgba):
    row = b"\x00" + bytes(rgba) * width
    raw = row * height

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (width, height, rgba) in PICTURES.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png(width, height, rgba))


if __name__ == "__main__":
    main()
