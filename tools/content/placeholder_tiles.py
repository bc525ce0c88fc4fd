"""A stand-in for the tileset picture "tiles.png".

The art pipeline draws the real picture under the same name and layout and
overwrites this one; until then these flat shapes let the editor and the
map rasterizer open every map and show the paths. Written with zlib and
struct only.
"""

import struct
import zlib

from tmx import BLOCK_TILES, HUD_SHADE_TILE, NO_BUILD_TILE, TILESET_COLUMNS, TILESET_ROWS
from geometry import TILE_PX

WIDTH = TILESET_COLUMNS * TILE_PX
HEIGHT = TILESET_ROWS * TILE_PX

SAND = (226, 200, 142, 255)
SAND_EDGE = (150, 118, 76, 255)
ROCK = (74, 84, 96, 220)
ROCK_LINE = (40, 46, 54, 230)
SHADE = (0, 0, 0, 70)
OUTLINE = (34, 30, 38, 255)
BLOCK_COLOURS = {1: (176, 124, 70), 2: (150, 70, 50), 3: (214, 170, 40), 4: (128, 128, 136),
                 5: (236, 110, 130), 6: (104, 104, 116), 7: (96, 74, 56), 8: (250, 150, 90)}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(width * height * 4)

    def rect(self, x0, y0, x1, y1, colour, radius=0):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                if radius and not _inside_rounded(x, y, x0, y0, x1, y1, radius):
                    continue
                i = (y * self.width + x) * 4
                self.pixels[i:i + 4] = bytes(colour)

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.pixels[y * self.width * 4:(y + 1) * self.width * 4])
                       for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) +
                _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


def _inside_rounded(x, y, x0, y0, x1, y1, radius):
    cx = min(max(x, x0 + radius), x1 - 1 - radius)
    cy = min(max(y, y0 + radius), y1 - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _tile_origin(tile):
    return (tile % TILESET_COLUMNS) * TILE_PX, (tile // TILESET_COLUMNS) * TILE_PX


def _draw_path(canvas, mask):
    x, y = _tile_origin(mask)
    lo, hi = 14, TILE_PX - 14
    for colour, inset in ((SAND_EDGE, 0), (SAND, 4)):
        canvas.rect(x + lo + inset, y + lo + inset, x + hi - inset, y + hi - inset, colour)
        if mask & 1:
            canvas.rect(x + lo + inset, y, x + hi - inset, y + hi - inset, colour)
        if mask & 4:
            canvas.rect(x + lo + inset, y + lo + inset, x + hi - inset, y + TILE_PX, colour)
        if mask & 8:
            canvas.rect(x, y + lo + inset, x + hi - inset, y + hi - inset, colour)
        if mask & 2:
            canvas.rect(x + lo + inset, y + lo + inset, x + TILE_PX, y + hi - inset, colour)


def _draw_no_build(canvas):
    x, y = _tile_origin(NO_BUILD_TILE)
    canvas.rect(x + 4, y + 4, x + TILE_PX - 4, y + TILE_PX - 4, ROCK, radius=14)
    for k in range(0, TILE_PX, 16):
        canvas.rect(x + 10, y + 10 + k // 2, x + TILE_PX - 10, y + 13 + k // 2, ROCK_LINE)
    hx, hy = _tile_origin(HUD_SHADE_TILE)
    canvas.rect(hx, hy, hx + TILE_PX, hy + TILE_PX, SHADE)


def _draw_blocks(canvas):
    for block_type, rows in BLOCK_TILES.items():
        x0, y0 = _tile_origin(rows[0][0])
        x1 = x0 + len(rows[0]) * TILE_PX
        y1 = y0 + len(rows) * TILE_PX
        colour = BLOCK_COLOURS[block_type] + (255,)
        canvas.rect(x0 + 6, y0 + 6, x1 - 6, y1 - 6, OUTLINE, radius=16)
        canvas.rect(x0 + 10, y0 + 10, x1 - 10, y1 - 10, colour, radius=12)
        shine = tuple(min(255, v + 50) for v in colour[:3]) + (255,)
        canvas.rect(x0 + 16, y0 + 16, x1 - 16, y0 + 26, shine, radius=4)


def placeholder_png():
    canvas = Canvas(WIDTH, HEIGHT)
    for mask in range(16):
        _draw_path(canvas, mask)
    _draw_no_build(canvas)
    _draw_blocks(canvas)
    return canvas.png()
