#!/usr/bin/env python3
"""Writes the battle tests' map and its tile picture.

map/field.tmx: 12 x 8 cells of 80 pixels. The path runs from door 1 (column 0,
grid row 3) right to a corner at column 5, up to grid row 5 and right to the
exit at column 11. Door 3 exists (column 0, grid row 6); doors 2 and 4 do not.
The "block" layer holds a 2 x 2 obstacle of type 1 at map cell (8, 5) and a
1 x 1 obstacle of type 2 at map cell (2, 1).

map/tiles.png: four tiles in a row (path, obstacle top-left, obstacle body,
small obstacle), each one flat colour."""
import struct
import zlib

W, H, TILE = 12, 8, 80
COLOURS = [(200, 180, 120), (120, 80, 40), (100, 70, 30), (90, 90, 90)]


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def csv(cells):
    return ",\n".join(",".join(str(cells.get((c, r), 0)) for c in range(W)) for r in range(H))


def tile_properties(tile_id, kind, width, height):
    values = "".join(f'    <property name="{k}" type="int" value="{v}"/>\n'
                     for k, v in (("type", kind), ("width", width), ("height", height)))
    return f'  <tile id="{tile_id}">\n   <properties>\n{values}   </properties>\n  </tile>\n'


def logic_object(number, name, x, y, following):
    head = f'  <object id="{number}" name="{name}" x="{x}" y="{y}" width="{TILE}" height="{TILE}"'
    if following is None:
        return head.replace(f'width="{TILE}"', f'width="{2 * TILE}"') + "/>\n"
    return (head + f'>\n   <properties>\n    <property name="next" type="int" value="{following}"/>\n'
            "   </properties>\n  </object>\n")


path = {(c, 4): 1 for c in range(0, 6)}
path.update({(5, r): 1 for r in (2, 3)})
path.update({(c, 2): 1 for c in range(5, 12)})
blocks = {(8, 5): 2, (9, 5): 3, (8, 6): 3, (9, 6): 3, (2, 1): 4}
objects = [("start1", 0, 320, 3), ("corner", 400, 320, 0), ("corner", 400, 160, 3),
           ("end", 880, 160, -1), ("start3", 0, 80, 3), ("none", 0, 560, None)]

tmx = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
    f'width="{W}" height="{H}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" nextlayerid="4" '
    f'nextobjectid="{len(objects) + 1}">\n'
    f' <tileset firstgid="1" name="tiles" tilewidth="{TILE}" tileheight="{TILE}" tilecount="4" columns="4">\n'
    f'  <image source="tiles.png" width="{4 * TILE}" height="{TILE}"/>\n'
    + tile_properties(1, 1, 2, 2) + tile_properties(2, 1, 0, 0) + tile_properties(3, 2, 1, 1) +
    ' </tileset>\n'
    f' <layer id="1" name="path" width="{W}" height="{H}">\n  <data encoding="csv">\n{csv(path)}\n</data>\n </layer>\n'
    f' <layer id="2" name="block" width="{W}" height="{H}">\n  <data encoding="csv">\n{csv(blocks)}\n</data>\n </layer>\n'
    ' <objectgroup id="3" name="logic">\n'
    + "".join(logic_object(i, *o) for i, o in enumerate(objects, 1)) +
    ' </objectgroup>\n</map>\n')

with open("map/field.tmx", "w") as out:
    out.write(tmx)
row = []
for colour in COLOURS:
    row += list(colour) * TILE
with open("map/tiles.png", "wb") as out:
    out.write(png(TILE * len(COLOURS), TILE, [row] * TILE))
