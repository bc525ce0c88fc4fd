#!/usr/bin/env python3
"""Rebuilds the TMX fixtures of the tile-map tests.

Every valid map is written once by hand in the wanted layer format and then
re-saved by the tile-map editor (`tiled --export-map tmx`), so the fixtures are
files exactly as the editor writes them. The broken files are derived from
those by small edits. With --check every valid map is also rendered with
tmxrasterizer to prove the editor's own renderer accepts it.

Needs: tiled, tmxrasterizer, zstd (command-line tool). Run from anywhere:
    python3 tests/data/tmx/make_fixtures.py [--check]
"""

import base64
import gzip
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")

FLIP_H, FLIP_V, FLIP_D = 0x80000000, 0x40000000, 0x20000000
WIDTH, HEIGHT, TILE = 4, 3, 16

# Row-major from the top row. Gids 1-4 are the embedded "terrain" tileset,
# 5-6 the external "blocks" tileset.
PATH_GIDS = [
    1, 2, 0, 3,
    1 | FLIP_H, 0, 2 | FLIP_V, 4 | FLIP_D,
    0, 4, 3 | FLIP_H | FLIP_V, 1,
]
BLOCK_GIDS = [
    0, 0, 0, 0,
    0, 5, 6, 0,
    0, 0, 0, 6 | FLIP_H,
]


def write_png(path, width, height, pixel):
    """A truecolour PNG; pixel(x, y) gives (r, g, b)."""
    rows = b"".join(
        b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def draw_tileset_images():
    terrain = [(40, 160, 60), (200, 180, 120), (60, 90, 200), (120, 120, 120)]
    # A dark corner mark in each tile shows the flips in a rendered picture.
    def terrain_pixel(x, y):
        if x % TILE < 4 and y % TILE < 4:
            return (0, 0, 0)
        return terrain[(y // TILE) * 2 + x // TILE]
    write_png(os.path.join(HERE, "terrain.png"), 2 * TILE, 2 * TILE, terrain_pixel)
    write_png(os.path.join(HERE, "blocks.png"), 2 * TILE, TILE,
              lambda x, y: (150, 70, 20) if x < TILE else (90, 40, 10))


def run(*command):
    subprocess.run(command, check=True, env=ENV, stderr=subprocess.DEVNULL)


def zstd_compress(raw):
    return subprocess.run(["zstd", "-q", "-c"], input=raw, check=True,
                          capture_output=True).stdout


def encode_layer(gids, encoding):
    """The <data> element of one layer in the given format."""
    if encoding == "xml":
        return "<data>" + "".join(f'<tile gid="{g}"/>' for g in gids) + "</data>"
    if encoding == "csv":
        return '<data encoding="csv">' + ",".join(str(g) for g in gids) + "</data>"
    raw = struct.pack(f"<{len(gids)}I", *gids)
    compressors = {
        "base64": (None, lambda b: b),
        "zlib": ("zlib", zlib.compress),
        "gzip": ("gzip", gzip.compress),
        "zstd": ("zstd", zstd_compress),
    }
    compression, compress = compressors[encoding]
    attribute = f' compression="{compression}"' if compression else ""
    text = base64.b64encode(compress(raw)).decode()
    return f'<data encoding="base64"{attribute}>{text}</data>'


def map_source(encoding):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="{WIDTH}" height="{HEIGHT}"
     tilewidth="{TILE}" tileheight="{TILE}" infinite="0" nextlayerid="4" nextobjectid="8">
 <properties>
  <property name="music" value="battle1"/>
  <property name="waves" type="int" value="12"/>
 </properties>
 <tileset firstgid="1" name="terrain" tilewidth="{TILE}" tileheight="{TILE}" tilecount="4" columns="2">
  <image source="terrain.png" width="{2 * TILE}" height="{2 * TILE}"/>
  <tile id="0"><properties><property name="walkable" type="bool" value="true"/></properties></tile>
  <tile id="3"><properties><property name="kind" value="rock"/><property name="cost" type="float" value="2.5"/></properties></tile>
 </tileset>
 <tileset firstgid="5" source="blocks.tsx"/>
 <layer id="1" name="path" width="{WIDTH}" height="{HEIGHT}">
  <properties><property name="walkable" type="bool" value="true"/></properties>
  {encode_layer(PATH_GIDS, encoding)}
 </layer>
 <layer id="2" name="block" width="{WIDTH}" height="{HEIGHT}" opacity="0.75">
  {encode_layer(BLOCK_GIDS, encoding)}
 </layer>
 <objectgroup id="3" name="logic">
  <object id="1" name="start1" x="0" y="16" width="16" height="16">
   <properties><property name="next" type="int" value="3"/></properties>
  </object>
  <object id="2" name="end" x="48" y="32" width="16" height="16"/>
  <object id="3" type="corner" x="32" y="16" width="16" height="16">
   <properties><property name="next" type="int" value="2"/></properties>
  </object>
  <object id="4" name="none" x="16" y="0" width="32" height="16"/>
  <object id="5" name="spot" x="8.5" y="40.25">
   <properties>
    <property name="boss" type="bool" value="true"/>
    <property name="label" value="hello world"/>
    <property name="speed" type="float" value="1.5"/>
    <property name="tint" type="color" value="#ff00ff00"/>
   </properties>
   <point/>
  </object>
  <object id="6" name="ring" x="0" y="0" width="8" height="8"><ellipse/></object>
  <object id="7" name="zone" x="10" y="10"><polygon points="0,0 6,0 6,4"/></object>
 </objectgroup>
</map>
"""


TILESET_SOURCE = f"""<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="blocks" tilewidth="{TILE}" tileheight="{TILE}" tilecount="2" columns="2">
 <image source="blocks.png" width="{2 * TILE}" height="{TILE}"/>
 <tile id="0">
  <properties>
   <property name="height" type="int" value="1"/>
   <property name="type" type="int" value="3"/>
   <property name="width" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="height" type="int" value="0"/>
   <property name="type" type="int" value="3"/>
   <property name="width" type="int" value="0"/>
  </properties>
 </tile>
</tileset>
"""

# An infinite map keeps its layers in chunks, which the game never uses.
CHUNKED_SOURCE = f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="{WIDTH}" height="{HEIGHT}"
     tilewidth="{TILE}" tileheight="{TILE}" infinite="1" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" name="terrain" tilewidth="{TILE}" tileheight="{TILE}" tilecount="4" columns="2">
  <image source="terrain.png" width="{2 * TILE}" height="{2 * TILE}"/>
 </tileset>
 <layer id="1" name="path" width="{WIDTH}" height="{HEIGHT}">
  <data encoding="csv"><chunk x="0" y="0" width="16" height="16">{",".join(["1"] * 256)}</chunk></data>
 </layer>
</map>
"""

ENCODINGS = ["csv", "xml", "base64", "zlib", "gzip", "zstd"]


def resave_with_editor(kind, source_text, target):
    """Writes source_text next to target and lets the editor save it as target."""
    with tempfile.NamedTemporaryFile("w", dir=HERE, suffix=os.path.splitext(target)[1],
                                     delete=False) as f:
        f.write(source_text)
    try:
        run("tiled", f"--export-{kind}", "tmx" if kind == "map" else "tsx", f.name,
            os.path.join(HERE, target))
    finally:
        os.unlink(f.name)


def read(name):
    with open(os.path.join(HERE, name)) as f:
        return f.read()


def write(name, text):
    with open(os.path.join(HERE, name), "w") as f:
        f.write(text)


def replace_once(text, old, new):
    assert text.count(old) >= 1, old
    return text.replace(old, new, 1)


def base64_payload(text):
    start = text.index("<data")
    start = text.index(">", start) + 1
    return text[start:text.index("</data>", start)].strip()


def derive_broken_maps():
    zlib_map = read("map_zlib.tmx")
    write("broken_truncated.tmx", zlib_map[: len(zlib_map) // 2])

    payload = base64_payload(read("map_base64.tmx"))
    write("broken_bad_base64.tmx",
          replace_once(read("map_base64.tmx"), payload, payload[:8] + "!*?#" + payload[12:]))

    eleven_tiles = base64.b64encode(struct.pack("<11I", *PATH_GIDS[:11])).decode()
    write("broken_wrong_length.tmx", replace_once(read("map_base64.tmx"), payload, eleven_tiles))

    write("broken_unknown_compression.tmx",
          replace_once(zlib_map, 'compression="zlib"', 'compression="lzma"'))
    write("broken_unknown_encoding.tmx",
          replace_once(read("map_csv.tmx"), 'encoding="csv"', 'encoding="hex"'))
    write("broken_missing_tileset.tmx",
          replace_once(read("map_csv.tmx"), 'source="blocks.tsx"', 'source="nowhere.tsx"'))

    zlib_payload = base64_payload(zlib_map)
    damaged = bytearray(base64.b64decode(zlib_payload))
    damaged[4:10] = b"\xff" * 6
    write("broken_bad_zlib.tmx",
          replace_once(zlib_map, zlib_payload, base64.b64encode(bytes(damaged)).decode()))

    write("broken_bad_csv.tmx", replace_once(read("map_csv.tmx"), "2,0,3", "2,x,3"))


def check_with_rasterizer(names):
    with tempfile.TemporaryDirectory() as out:
        for name in names:
            picture = os.path.join(out, name + ".png")
            run("tmxrasterizer", os.path.join(HERE, name), picture)
            assert os.path.getsize(picture) > 0, name
            print("rendered", name)


def main():
    draw_tileset_images()
    resave_with_editor("tileset", TILESET_SOURCE, "blocks.tsx")
    for encoding in ENCODINGS:
        resave_with_editor("map", map_source(encoding), f"map_{encoding}.tmx")
    resave_with_editor("map", CHUNKED_SOURCE, "broken_chunked.tmx")
    derive_broken_maps()
    if "--check" in sys.argv:
        check_with_rasterizer([f"map_{e}.tmx" for e in ENCODINGS])


if __name__ == "__main__":
    main()
