"""Writes the maps as Tiled TMX files sharing one external tileset.

Tileset "tiles.tsx" (80 x 80 pixel tiles, 8 columns, picture "tiles.png"),
by local tile id:

*  0..15  path pieces; the id is the set of sides the path leaves by
          (1 up, 2 right, 4 down, 8 left)
*  16     no-build ground (rock and kelp); 17 the shade under the display
*  24 crate, 25 barrel, 26 chest            (1 x 1, obstacle types 1, 2, 3)
*  27-28 rock, 29-30 reef                   (2 x 1, types 4 and 8)
*  32 over 40 coral                         (1 x 2, type 5)
*  33-34 over 41-42 boulder                 (2 x 2, type 6)
*  35-36 over 43-44 wreck                   (2 x 2, type 7)

Every obstacle tile carries the integer properties "type", "width" and
"height"; only an obstacle's top-left tile has a non-zero size.
"""

from geometry import COLUMNS, ROWS, TILE_PX, UP, LEFT, DOWN, RIGHT, EXIT, MAP_STEP

TILESET_FILE = "tiles.tsx"
TILESET_PICTURE = "tiles.png"
TILESET_COLUMNS = 8
TILESET_ROWS = 6
NO_BUILD_TILE = 16
HUD_SHADE_TILE = 17

SIDE_BITS = {UP: 1, RIGHT: 2, DOWN: 4, LEFT: 8}
OPPOSITE = {UP: DOWN, DOWN: UP, LEFT: RIGHT, RIGHT: LEFT}

# Obstacle type: tile ids by row (top first), then column.
BLOCK_TILES = {
    1: [[24]], 2: [[25]], 3: [[26]],
    4: [[27, 28]], 8: [[29, 30]],
    5: [[32], [40]],
    6: [[33, 34], [41, 42]],
    7: [[35, 36], [43, 44]],
}

TILED_VERSION = 'version="1.8" tiledversion="1.8.2"'


def _property(name, value):
    return f'    <property name="{name}" type="int" value="{value}"/>'


def tileset_text():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset {TILED_VERSION} name="reef" tilewidth="{TILE_PX}" tileheight="{TILE_PX}" '
             f'tilecount="{TILESET_COLUMNS * TILESET_ROWS}" columns="{TILESET_COLUMNS}">',
             f' <image source="{TILESET_PICTURE}" width="{TILESET_COLUMNS * TILE_PX}" '
             f'height="{TILESET_ROWS * TILE_PX}"/>']
    for block_type, rows in sorted(BLOCK_TILES.items()):
        height, width = len(rows), len(rows[0])
        for r, row in enumerate(rows):
            for c, tile in enumerate(row):
                top_left = r == 0 and c == 0
                lines += [f' <tile id="{tile}">', '  <properties>',
                          _property("height", height if top_left else 0),
                          _property("type", block_type),
                          _property("width", width if top_left else 0),
                          '  </properties>', ' </tile>']
    lines.append('</tileset>')
    return "\n".join(lines) + "\n"


def _path_tiles(layout):
    """Path piece per path cell: its connections to neighbouring path cells,
    and for doors and an exit on the edge the side that leads off the field."""
    open_sides = {}
    for door, direction in layout.doors:
        open_sides[door] = SIDE_BITS[OPPOSITE[direction]]
    final = layout.expanded[0]
    open_sides[layout.exit] = SIDE_BITS[_direction(final[-2], final[-1])]
    tiles = {}
    for c, r in layout.path:
        mask = 0
        for direction, (dc, dr) in MAP_STEP.items():
            neighbour = (c + dc, r + dr)
            if neighbour in layout.path and _linked(layout, (c, r), neighbour):
                mask |= SIDE_BITS[direction]
            elif not (0 <= neighbour[0] < COLUMNS and 0 <= neighbour[1] < ROWS):
                mask |= open_sides.get((c, r), 0) & SIDE_BITS[direction]
        tiles[(c, r)] = mask
    return tiles


def _direction(a, b):
    for direction, (dc, dr) in MAP_STEP.items():
        if (a[0] + dc, a[1] + dr) == b:
            return direction
    return None


def _linked(layout, a, b):
    """Two neighbouring path cells are joined when a route steps between them."""
    return b in layout.links.get(a, ()) or a in layout.links.get(b, ())


def _layer_csv(tiles):
    rows = []
    for r in range(ROWS):
        rows.append(",".join(str(tiles[(c, r)] + 1) if (c, r) in tiles else "0" for c in range(COLUMNS)))
    return ",\n".join(rows)


def _layer(layer_id, name, tiles):
    return [f' <layer id="{layer_id}" name="{name}" width="{COLUMNS}" height="{ROWS}">',
            '  <data encoding="csv">', _layer_csv(tiles), '</data>', ' </layer>']


def _object(object_id, name, column, row, width=1, height=1, direction=None):
    head = (f'  <object id="{object_id}" name="{name}" x="{column * TILE_PX}" y="{row * TILE_PX}" '
            f'width="{width * TILE_PX}" height="{height * TILE_PX}"')
    if direction is None:
        return [head + '/>']
    return [head + '>', '   <properties>', f'    <property name="next" type="int" value="{direction}"/>',
            '   </properties>', '  </object>']


def _logic_objects(layout):
    """Doors, exit, corners and no-build areas, in the order that makes the
    first object of a cell win as intended."""
    objects = []
    for i, ((c, r), direction) in enumerate(layout.doors):
        objects.append((f"start{i + 1}", c, r, 1, 1, direction))
    objects.append(("end", layout.exit[0], layout.exit[1], 1, 1, EXIT))
    for c, r in layout.corners:
        objects.append(("corner", c, r, 1, 1, layout.directions[(c, r)]))
    for c, r, w, h in layout.nones:
        objects.append(("none", c, r, w, h, None))
    return objects


def map_text(layout):
    deco = {}
    for c, r, w, h in layout.nones:
        hud = r == 0 and h == 1 and w == 3
        for dc in range(w):
            for dr in range(h):
                deco[(c + dc, r + dr)] = HUD_SHADE_TILE if hud else NO_BUILD_TILE
    blocks = {}
    for block in layout.blocks:
        for r, row in enumerate(BLOCK_TILES[block.type]):
            for c, tile in enumerate(row):
                blocks[(block.column + c, block.row + r)] = tile
    objects = _logic_objects(layout)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<map {TILED_VERSION} orientation="orthogonal" renderorder="right-down" '
             f'width="{COLUMNS}" height="{ROWS}" tilewidth="{TILE_PX}" tileheight="{TILE_PX}" '
             f'infinite="0" nextlayerid="5" nextobjectid="{len(objects) + 1}">',
             f' <tileset firstgid="1" source="{TILESET_FILE}"/>']
    lines += _layer(1, "deco", deco)
    lines += _layer(2, "path", _path_tiles(layout))
    lines += _layer(3, "block", blocks)
    lines.append(' <objectgroup id="4" name="logic">')
    for object_id, (name, c, r, w, h, direction) in enumerate(objects, start=1):
        lines += _object(object_id, name, c, r, w, h, direction)
    lines += [' </objectgroup>', '</map>']
    return "\n".join(lines) + "\n"
