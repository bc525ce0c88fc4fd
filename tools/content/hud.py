"""Where the battle's heads-up controls lie, read from the shipped HUD layout,
and where the call-wave button the battle shows on a door would lie.

Both are in field points with the origin at the bottom-left corner: the
battle field and the HUD layout share the 480 x 320 design area. A door's
call-wave button sits centred on the door's cell, as large as its picture
(drawn at double density by the art recipe, so half its pixel size)."""

import json
import os

from geometry import CELL, ROWS

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HUD_LAYOUT = os.path.join(ROOT, "assets", "UI", "main.json")
ICON_RECIPE = os.path.join(ROOT, "assets", "art", "icon", "icon.json")
CALL_WAVE_PICTURE = "addmon1.png"
CONTENT_SCALE = 2


class HudError(Exception):
    pass


def _is_control(widget):
    """Buttons take taps even while hidden for another state's twin, so a
    hidden one still claims its place."""
    return widget.get("type") == "button" or widget.get("touchEnabled") is True


def _controls(widget, origin, scale, where, found):
    kind = widget.get("type", "panel")
    anchor = widget.get("anchor", [0, 0] if kind == "panel" else [0.5, 0.5])
    sx, sy = scale[0] * widget.get("scaleX", 1), scale[1] * widget.get("scaleY", 1)
    width, height = widget.get("width", 0) * sx, widget.get("height", 0) * sy
    left = origin[0] + widget.get("x", 0) * scale[0] - anchor[0] * width
    bottom = origin[1] + widget.get("y", 0) * scale[1] - anchor[1] * height
    if _is_control(widget):
        if "width" not in widget or "height" not in widget:
            raise HudError(f"{where}: a control without width and height, so its place is unknown")
        found.append((widget.get("tag", -1), (left, bottom, width, height)))
    for index, child in enumerate(widget.get("children", [])):
        _controls(child, (left, bottom), (sx, sy), f"{where}.children[{index}]", found)


def control_rects(path=HUD_LAYOUT):
    """(tag, [x, y, width, height]) of every control of the HUD layout."""
    try:
        with open(path, encoding="utf-8") as file:
            root = json.load(file)["root"]
    except (OSError, ValueError, KeyError) as error:
        raise HudError(f"{os.path.relpath(path, ROOT)}: cannot read the HUD's controls ({error})") from error
    found = []
    _controls(root, (0, 0), (1, 1), f"{os.path.relpath(path, ROOT)}: root", found)
    return found


def call_wave_size(path=ICON_RECIPE):
    """The call-wave button's size in points, from its picture's recipe."""
    try:
        with open(path, encoding="utf-8") as file:
            recipe = json.load(file)
        frames = [frame for sheet in recipe["sheets"] for frame in sheet["frames"]]
        width, height = next(f["size"] for f in frames if f.get("name") == CALL_WAVE_PICTURE)
    except (OSError, ValueError, KeyError, StopIteration, TypeError) as error:
        raise HudError(f"{os.path.relpath(path, ROOT)}: no size for {CALL_WAVE_PICTURE} ({error!r})") from error
    return width / CONTENT_SCALE, height / CONTENT_SCALE


# A tap lands this near where the finger aims, so a spot thinner than twice
# this between controls cannot be aimed at.
TAP_MARGIN = 5


def cells_rect(cells):
    """The field rectangle of a block of map cells (column, map row)."""
    columns = [c for c, _ in cells]
    rows = [r for _, r in cells]
    left, lowest = min(columns), max(rows)  # map rows count down from the top
    return (left * CELL, (ROWS - 1 - lowest) * CELL, (max(columns) - left + 1) * CELL,
            (lowest - min(rows) + 1) * CELL)


def reachable(rect, controls):
    """Whether a tap can reach some spot of the rectangle clear of every
    control. The free area's corners lie on the rectangle's and the grown
    controls' edges, so testing between each pair of neighbouring edges
    finds it if there is one."""
    grown = [(x - TAP_MARGIN, y - TAP_MARGIN, w + 2 * TAP_MARGIN, h + 2 * TAP_MARGIN) for _, (x, y, w, h) in controls]
    x0, y0, w, h = rect

    def between_edges(low, size, edges):
        inside = sorted({low, low + size} | {e for e in edges if low < e < low + size})
        return [(a + b) / 2 for a, b in zip(inside, inside[1:])]

    xs = between_edges(x0, w, [g[0] for g in grown] + [g[0] + g[2] for g in grown])
    ys = between_edges(y0, h, [g[1] for g in grown] + [g[1] + g[3] for g in grown])
    return any(not any(g[0] < x < g[0] + g[2] and g[1] < y < g[1] + g[3] for g in grown) for x in xs for y in ys)


def door_button_rect(cell, size):
    """The call-wave button on a door at map cell (column, map row)."""
    column, row = cell
    cx, cy = (column + 0.5) * CELL, (ROWS - 1 - row + 0.5) * CELL
    return (cx - size[0] / 2, cy - size[1] / 2, size[0], size[1])


def overlap(a, b):
    """Rectangles sharing more than an edge."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def covering_control(cell, controls, size):
    """The first control the door's button would overlap, or None."""
    button = door_button_rect(cell, size)
    return next(((tag, rect) for tag, rect in controls if overlap(button, rect)), None)
