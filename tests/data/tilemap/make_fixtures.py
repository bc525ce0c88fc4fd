#!/usr/bin/env python3
"""Rebuilds the fixtures of the tile-map node tests.

flips.tmx shows one marked tile in all eight flip combinations, every tile
of a tileset image with a margin and spacing, a hidden layer, a half-opaque
layer and a tile object. The map is written by hand and then re-saved by the
tile-map editor (`tiled --export-map tmx`), so it is a file exactly as the
editor writes it. The PNG writer is shared with the TMX loader's fixtures.

Needs: tiled. Run from anywhere:
    python3 tests/data/tilemap/make_fixtures.py
"""

import os
import runpy
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")

FLIP_H, FLIP_V, FLIP_D = 0x80000000, 0x40000000, 0x20000000
TILE, MARGIN, SPACING = 16, 1, 2
BACKGROUND = (255, 0, 255)  # margin and spacing: shows if a tile rectangle is off
TILE_COLOURS = [(200, 40, 40), (40, 200, 40), (40, 40, 200), (220, 200, 40)]

# Row-major from the top row: tile 1 in every flip, then tiles 2 to 4.
GROUND_GIDS = [
    1, 1 | FLIP_H, 1 | FLIP_V, 1 | FLIP_H | FLIP_V,
    1 | FLIP_D, 1 | FLIP_D | FLIP_H, 1 | FLIP_D | FLIP_V, 1 | FLIP_D | FLIP_H | FLIP_V,
    2, 3, 4, 0,
]
HIDDEN_GIDS = [2] * 12
TOP_GIDS = [0] * 11 + [1]


def load_png_writer():
    return runpy.run_path(os.path.join(HERE, "..", "tmx", "make_fixtures.py"))["write_png"]


def draw_tileset_image(write_png):
    """2 x 2 tiles; each has a dark bar along the left half of its top edge,
    so each of the eight flips puts the bar in a different place."""
    size = 2 * MARGIN + 2 * TILE + SPACING

    def pixel(x, y):
        column, local_x = divmod(x - MARGIN, TILE + SPACING)
        row, local_y = divmod(y - MARGIN, TILE + SPACING)
        if not (0 <= column < 2 and 0 <= row < 2 and local_x < TILE and local_y < TILE):
            return BACKGROUND
        if local_x < TILE // 2 and local_y < TILE // 4:
            return (0, 0, 0)
        return TILE_COLOURS[row * 2 + column]

    write_png(os.path.join(HERE, "marks.png"), size, size, pixel)
    return size


def csv_layer(layer_id, name, gids, extra=""):
    data = ",".join(str(g) for g in gids)
    return (f' <layer id="{layer_id}" name="{name}" width="4" height="3"{extra}>\n'
            f'  <data encoding="csv">{data}</data>\n </layer>\n')


def map_source(image_size):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="3"
     tilewidth="{TILE}" tileheight="{TILE}" infinite="0" nextlayerid="5" nextobjectid="4">
 <tileset firstgid="1" name="marks" tilewidth="{TILE}" tileheight="{TILE}" spacing="{SPACING}"
          margin="{MARGIN}" tilecount="4" columns="2">
  <image source="marks.png" width="{image_size}" height="{image_size}"/>
 </tileset>
{csv_layer(1, "ground", GROUND_GIDS)}{csv_layer(2, "hidden", HIDDEN_GIDS, ' visible="0"')}{csv_layer(3, "top", TOP_GIDS, ' opacity="0.5"')} <objectgroup id="4" name="things">
  <object id="1" name="crate" gid="2" x="16" y="48" width="16" height="16"/>
  <object id="2" name="box" x="32" y="0" width="32" height="16"/>
  <object id="3" name="dot" x="10" y="6"><point/></object>
 </objectgroup>
</map>
"""


def main():
    image_size = draw_tileset_image(load_png_writer())
    with tempfile.NamedTemporaryFile("w", dir=HERE, suffix=".tmx", delete=False) as f:
        f.write(map_source(image_size))
    try:
        subprocess.run(["tiled", "--export-map", "tmx", f.name, os.path.join(HERE, "flips.tmx")],
                       check=True, env=ENV, stderr=subprocess.DEVNULL)
    finally:
        os.unlink(f.name)


if __name__ == "__main__":
    main()
