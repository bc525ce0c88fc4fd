"""Map layouts: paths and direction table from the routes, obstacles and
no-build areas, and the checks that every monster can walk every route."""

from dataclasses import dataclass, field

import hud
from geometry import (COLUMNS, ROWS, EXIT, MAP_STEP, UP, LEFT, DOWN, RIGHT,
                      direction_between, path_key, walk)
from routes import ROUTES, parse_route
from rng import Lcg

# Rectangles (column, map row, width, height) covered by the heads-up display:
# nothing is built under the top bar's left and right ends.
HUD_AREAS = [(0, 0, 3, 1), (9, 0, 3, 1)]

# Obstacle types by size; block.dat rows of the same numbers (units.py).
BLOCK_SIZES = {1: (1, 1), 2: (1, 1), 3: (1, 1), 4: (2, 1), 5: (1, 2), 6: (2, 2), 7: (2, 2), 8: (2, 1)}
TREASURE_TYPES = (3, 7)  # the chest and the wreck hide free pets

# Map cell of the first build the tutorial of level 0 asks for: grid cell
# (3, 4), map row 7 - 4 = 3.
TUTORIAL_BUILD_CELL = (3, 3)


class MapError(Exception):
    pass


@dataclass
class Block:
    type: int
    column: int
    row: int

    @property
    def size(self):
        return BLOCK_SIZES[self.type]

    def cells(self):
        w, h = self.size
        return [(self.column + dx, self.row + dy) for dx in range(w) for dy in range(h)]


@dataclass
class MapLayout:
    level: int
    routes: list  # list of lists of map cells (door, corners..., end or join)
    path: set = field(default_factory=set)  # map cells with a path tile
    directions: dict = field(default_factory=dict)  # map cell -> direction in the table
    corners: list = field(default_factory=list)  # map cells needing a corner object
    doors: list = field(default_factory=list)  # (map cell, direction), door 1 first
    exit: tuple = None
    nones: list = field(default_factory=list)  # (column, row, width, height)
    blocks: list = field(default_factory=list)
    links: dict = field(default_factory=dict)  # map cell -> neighbours a route steps to
    expanded: list = field(default_factory=list)  # every cell of each route, door first

    # -- derived views -------------------------------------------------
    def none_cells(self):
        return {(c + dx, r + dy) for c, r, w, h in self.nones for dx in range(w) for dy in range(h)}

    def block_cells(self):
        return {cell for block in self.blocks for cell in block.cells()}

    def buildable(self):
        """Cells a tap may build on: not path, no-build area or obstacle."""
        taken = self.path | self.none_cells() | self.block_cells()
        return {(c, r) for c in range(COLUMNS) for r in range(ROWS) if (c, r) not in taken}

    def table(self):
        """The path-direction table as the battle builds it from the logic
        objects (doors, exit, corners, then no-build areas), first one wins."""
        table = {}
        for cell, direction in self.logic_entries():
            table.setdefault(path_key(*cell), direction)
        return table

    def logic_entries(self):
        for cell, direction in self.doors:
            yield cell, direction
        yield self.exit, EXIT
        for cell in self.corners:
            yield cell, self.directions[cell]
        for c, r, w, h in self.nones:
            yield (c, r + h - 1), UP  # an object's key is its bottom-left cell

    def full_route(self, door_index):
        """Every cell a monster from this door walks, to the exit."""
        cells = self.expanded[door_index]
        if door_index == 0:
            return cells
        join = cells[-1]
        for earlier in range(door_index):
            onward = self.full_route(earlier)
            if join in onward:
                return cells[:-1] + onward[onward.index(join):]
        return cells

    def route_length(self, door_index):
        return len(self.full_route(door_index))

    def near_path(self, cell):
        c, r = cell
        return any((c + dx, r + dy) in self.path for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def _expand(points):
    cells = [points[0]]
    for a, b in zip(points, points[1:]):
        dc, dr = MAP_STEP[direction_between(a, b)]
        c, r = a
        while (c, r) != b:
            c, r = c + dc, r + dr
            cells.append((c, r))
    return cells


def _on_edge(cell):
    c, r = cell
    return c in (0, COLUMNS - 1) or r in (0, ROWS - 1)


def _add_route(layout, index, points):
    cells = _expand(points)
    if len(set(cells)) != len(cells):
        raise MapError(f"level {layout.level}: route {index + 1} crosses itself")
    door = cells[0]
    if not _on_edge(door):
        raise MapError(f"level {layout.level}: door {index + 1} at {door} is not on the edge")
    last = cells[-1]
    joins = index > 0
    if joins and last not in layout.path:
        raise MapError(f"level {layout.level}: route {index + 1} ends at {last}, off every earlier route")
    for cell in cells[:-1 if joins else len(cells)]:
        if cell in layout.path:
            raise MapError(f"level {layout.level}: route {index + 1} runs into an earlier path at {cell}")
    walked = cells if not joins else cells[:-1]
    for i, cell in enumerate(walked):
        if i + 1 < len(cells):
            out = direction_between(cell, cells[i + 1])
            layout.directions[cell] = out
            incoming = direction_between(cells[i - 1], cell) if i > 0 else None
            if i > 0 and out != incoming:
                layout.corners.append(cell)
    if joins:
        arriving = direction_between(cells[-2], last)
        onward = layout.directions[last]
        if onward == {UP: DOWN, DOWN: UP, LEFT: RIGHT, RIGHT: LEFT}[arriving]:
            raise MapError(f"level {layout.level}: route {index + 1} turns back where it joins at {last}")
        if onward != arriving and last not in layout.corners:
            layout.corners.append(last)
    else:
        layout.exit = last
    layout.path.update(cells)
    for a, b in zip(cells, cells[1:]):
        layout.links.setdefault(a, set()).add(b)
    layout.doors.append((door, direction_between(cells[0], cells[1])))
    layout.expanded.append(cells)


def build_paths(level):
    layout = MapLayout(level=level, routes=[parse_route(t) for t in ROUTES[level]])
    for index, points in enumerate(layout.routes):
        _add_route(layout, index, points)
    hud = {(c + dx, r + dy) for c, r, w, h in HUD_AREAS for dx in range(w) for dy in range(h)}
    if layout.path & hud:
        raise MapError(f"level {level}: path under the heads-up display at {sorted(layout.path & hud)}")
    return layout


# -- obstacles and no-build areas ---------------------------------------

def _fits(layout, cells, reserved):
    taken = layout.path | layout.none_cells() | layout.block_cells() | reserved
    return all(0 <= c < COLUMNS and 0 <= r < ROWS and (c, r) not in taken for c, r in cells)


def _keeps_room(layout, minimum):
    """Enough buildable cells next to the path remain for a sensible defence."""
    return sum(1 for cell in layout.buildable() if layout.near_path(cell)) >= minimum


def _reserved_cells(layout, ufo):
    reserved = {cell for cell, _ in layout.doors}
    if layout.level == 0:
        reserved.add(TUTORIAL_BUILD_CELL)
    if ufo:
        for (c, r), _ in layout.doors[:2]:
            reserved.add((c, r - 1))  # the UFO hovers one cell above its door
    return reserved


def _obstacle_plan(level):
    """Obstacle types for a level: more and bigger ones as the campaign goes
    on, always one hiding a pet from level 1 on."""
    small = [1, 2, 1, 2]
    medium = [4, 5, 8]
    big = [6, 7]
    plan = [3] if level >= 1 else []
    plan += small[: 2 + level % 3]
    plan += medium[: 1 + (level // 8) % 3]
    if level >= 5:
        plan += big[: 1 + (level >= 20)]
    return plan


def place_decor(layout, ufo):
    """Adds the heads-up display areas, one or two decorative no-build
    patches and the obstacles, deterministically per level."""
    rng = Lcg(1000 + layout.level)
    reserved = _reserved_cells(layout, ufo)
    layout.nones = list(HUD_AREAS)
    for shape in [(1, 1), (2, 1)][: 1 + layout.level % 2]:
        _place_none(layout, rng, shape, reserved)
    for block_type in _obstacle_plan(layout.level):
        _place_block(layout, rng, block_type, reserved)
    _move_treasures_from_under_controls(layout, reserved)


def _move_treasures_from_under_controls(layout, reserved):
    """The pet a chest or wreck hides is freed by tapping it, so neither may
    lie wholly under the HUD's controls. Such a one moves where it costs the
    defence least: away from the path if it fits there, else as far from
    the exit as it can. Every other obstacle keeps its place."""
    controls = hud.control_rects()
    for index, block in enumerate(list(layout.blocks)):
        if block.type not in TREASURE_TYPES or hud.reachable(hud.cells_rect(block.cells()), controls):
            continue
        layout.blocks.remove(block)
        layout.blocks.insert(index, _least_harmful_spot(layout, block.type, reserved, controls))


def _least_harmful_spot(layout, block_type, reserved, controls):
    ex, ey = layout.exit

    def harm(spot):
        near, (c, r) = spot
        return (near, -(abs(c - ex) + abs(r - ey)), c, r)

    size = BLOCK_SIZES[block_type]
    spots = [(near, spot) for near in (False, True) for spot in _candidates(layout, size, reserved, near)]
    for _, (c, r) in sorted(spots, key=harm):
        block = Block(block_type, c, r)
        if not hud.reachable(hud.cells_rect(block.cells()), controls):
            continue
        layout.blocks.append(block)
        room = _keeps_room(layout, 12)
        layout.blocks.pop()
        if room:
            return block
    raise MapError(f"level {layout.level}: no room for a treasure of type {block_type} clear of the HUD")


def _candidates(layout, size, reserved, near):
    w, h = size
    spots = []
    for c in range(COLUMNS):
        for r in range(ROWS):
            cells = [(c + dx, r + dy) for dx in range(w) for dy in range(h)]
            if _fits(layout, cells, reserved) and any(layout.near_path(cell) for cell in cells) == near:
                spots.append((c, r))
    return spots


def _place_none(layout, rng, shape, reserved):
    spots = _candidates(layout, shape, reserved, near=False)
    if spots:
        c, r = spots[rng.below(len(spots))]
        layout.nones.append((c, r, shape[0], shape[1]))


def _place_block(layout, rng, block_type, reserved):
    size = BLOCK_SIZES[block_type]
    for near in (True, False):
        spots = _candidates(layout, size, reserved, near)
        while spots:
            c, r = spots.pop(rng.below(len(spots)))
            layout.blocks.append(Block(block_type, c, r))
            if _keeps_room(layout, 12):
                return
            layout.blocks.pop()
    raise MapError(f"level {layout.level}: no room for an obstacle of type {block_type}")


# -- walking check -------------------------------------------------------

# Per-frame steps to walk with: slowed, normal and fast monsters at game
# speeds 1 and 2, and the 40-point cap of a single step.
WALK_STEPS = [0.2, 0.45, 1.0, 1.7, 2.9, 4.3, 13.0, 40.0]


def check_walks(layout):
    table = layout.table()
    for index, (door, direction) in enumerate(layout.doors):
        for step in WALK_STEPS:
            ok, result = walk(table, layout.path, door, direction, step)
            if not ok:
                raise MapError(f"level {layout.level}: a monster from door {index + 1} "
                               f"(step {step}) {result}")


def check_ufo_doors(layout):
    table = layout.table()
    for index, ((c, r), _) in enumerate(layout.doors[:2]):
        hover = (c, r - 1)
        if r < 1 or path_key(*hover) in table:
            raise MapError(f"level {layout.level}: the UFO above door {index + 1} "
                           f"would hover on {hover}, which is a path entry or off the field")
        if not any(abs(bc - c) <= 2 and abs(br - (r - 1)) <= 2 for bc, br in layout.buildable()):
            raise MapError(f"level {layout.level}: no build cell within reach of the UFO above door {index + 1}")


def make_layout(level, ufo=False):
    layout = build_paths(level)
    place_decor(layout, ufo)
    check_walks(layout)
    if ufo:
        check_ufo_doors(layout)
    return layout


def ascii_picture(layout):
    """A quick look at a layout: D door, E exit, arrows on corners,
    # path, B obstacle, x no-build."""
    arrows = {UP: "^", LEFT: "<", DOWN: "v", RIGHT: ">"}
    doors = {cell: str(i + 1) for i, (cell, _) in enumerate(layout.doors)}
    lines = []
    for r in range(ROWS):
        row = ""
        for c in range(COLUMNS):
            cell = (c, r)
            if cell in doors:
                row += doors[cell]
            elif cell == layout.exit:
                row += "E"
            elif cell in layout.corners:
                row += arrows[layout.directions[cell]]
            elif cell in layout.path:
                row += "#"
            elif cell in layout.block_cells():
                row += "B"
            elif cell in layout.none_cells():
                row += "x"
            else:
                row += "."
        lines.append(row)
    return "\n".join(lines)
