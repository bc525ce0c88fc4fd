"""Play-field geometry and the monster walk, as the battle code runs them.

Geometry of every map (written once here, used by every other module):

* The play field is 480 x 320 points: 12 columns x 8 rows of 40-point cells.
* Art is drawn at double density (content scale 2), so a map file stores
  12 x 8 tiles of 80 x 80 pixels (960 x 640 pixels). One map tile is one
  battle cell; the battle's cell size is "tile width x 0.5" = 40 points.
* Map cells (column, map row) count rows from the TOP (row 0 is the top row),
  like the TMX tile layers. Grid cells (column, grid row) count rows from the
  BOTTOM: grid row = 7 - map row. The path-direction table is keyed by grid
  cells: column x 100 + grid row.
* Logic objects are 80 x 80 pixel rectangles aligned to the tile grid. In the
  file their x, y is the top-left corner in pixels, y growing downwards. The
  game turns that into points with the origin at the bottom-left corner:
  x_pt = x_px / 2, y_pt = 320 - (y_px + h_px) / 2. A cell-aligned object at
  map cell (c, r) therefore lands on grid cell (c, 7 - r) through the loader's
  "x / 40 + 0.99" and "(y + 0.99) / 40" rounding.
* Directions: 0 up (+y, towards map row 0), 1 left, 2 down, 3 right; -1 on
  the exit cell.
"""

CELL = 40  # points per battle cell
TILE_PX = 80  # pixels per map tile in the file (CELL x content scale 2)
COLUMNS = 12
ROWS = 8
FIELD_W = COLUMNS * CELL
FIELD_H = ROWS * CELL

UP, LEFT, DOWN, RIGHT = 0, 1, 2, 3
EXIT = -1
NO_ENTRY = -2

# Step of one map cell for each direction, in map coordinates (row 0 at top).
MAP_STEP = {UP: (0, -1), LEFT: (-1, 0), DOWN: (0, 1), RIGHT: (1, 0)}


def grid_row(map_row):
    return ROWS - 1 - map_row


def path_key(column, map_row):
    """Key of the path-direction table for a map cell."""
    return column * 100 + grid_row(map_row)


def direction_between(a, b):
    """Direction of the straight move from map cell a to map cell b."""
    (ac, ar), (bc, br) = a, b
    if ac == bc and br < ar:
        return UP
    if ac == bc and br > ar:
        return DOWN
    if ar == br and bc < ac:
        return LEFT
    if ar == br and bc > ac:
        return RIGHT
    raise ValueError(f"cells {a} and {b} are not on one straight line")


def cell_centre_points(column, map_row):
    """Centre of a map cell in field points (origin bottom-left)."""
    return (column * CELL + CELL / 2, grid_row(map_row) * CELL + CELL / 2)


def in_field(x, y):
    return 0 <= x < FIELD_W and 0 <= y < FIELD_H


def _grid_cell(x, y):
    # The game truncates towards zero, so points a little left of or below
    # the field still give column or row 0.
    return int(x / CELL), int(y / CELL)


def _lookup_point(x, y, direction):
    """The point half a cell behind a walking monster that the battle layer
    uses to look up the direction table."""
    if direction == LEFT:
        return x + 20, y
    if direction == RIGHT:
        return x - 20, y
    if direction == UP:
        return x, y - 30
    if direction == DOWN:
        return x, y + 10
    return x, y


def _move(x, y, direction, step, table):
    """One frame of a monster's walk: snapping to the lane, halting one point
    past the centre line of a corner cell until it is told to turn."""
    half = CELL // 2
    col, row = _grid_cell(x, y)
    entry = table.get(col * 100 + row, NO_ENTRY)
    at_turn = entry not in (NO_ENTRY, direction)
    if direction in (UP, DOWN):
        x = col * CELL + half
        stop = float(int(row * CELL + half + 10))
        if direction == UP:
            if at_turn and y + step > stop:
                step = stop - y + 1
            y += step
        else:
            if at_turn and y - step < stop:
                step = y - stop + 1
            y -= step
        return x, y
    stop = float(int(col * CELL + half))
    if direction == LEFT:
        if at_turn and x - step < stop:
            step = x - stop + 1
        x -= step
    else:  # right, and any unknown direction
        if at_turn and x + step > stop:
            step = stop - x + 1
        x += step
    y = row * CELL + half + 10
    return x, y


def walk(table, path_cells, door_cell, door_direction, step, max_frames=20000):
    """Walks one monster from a door with a fixed per-frame step.

    table: path-direction table (grid keys). path_cells: set of map cells with
    a path tile. Returns (True, frames) when the monster reaches the exit, or
    (False, reason) when it would leave the path, stand still or never arrive.
    """
    x, y = cell_centre_points(*door_cell)
    direction = door_direction
    still = 0
    for frame in range(max_frames):
        lx, ly = _lookup_point(x, y, direction)
        lc, lr = _grid_cell(lx, ly)
        entry = table.get(lc * 100 + lr, NO_ENTRY)
        if entry == EXIT:
            return True, frame
        if entry != NO_ENTRY:
            direction = entry
        nx, ny = _move(x, y, direction, min(step, 40.0), table)
        if not in_field(nx, ny):
            return False, f"leaves the field at ({nx:.0f}, {ny:.0f})"
        col, row = _grid_cell(nx, ny)
        map_cell = (col, ROWS - 1 - row)
        if map_cell not in path_cells:
            return False, f"leaves the path at map cell {map_cell}"
        still = still + 1 if (nx, ny) == (x, y) else 0
        if still > 10:
            return False, f"stands still at map cell {map_cell}"
        x, y = nx, ny
    return False, "never reaches the exit (it walks in a loop or halts)"
