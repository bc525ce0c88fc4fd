#!/usr/bin/env python3
"""Draws the pictures of the two small dialogs (the notice and the yes/no
question) and writes them as PNG files under assets/UI/UI/.

Standard library only. Shapes are drawn from distance fields, so every edge
is anti-aliased: a rounded frame with a dark outline and a soft reef-water
gradient, a plaque for the title and two buttons. Words are drawn with a
small stroke alphabet (only the letters the dialogs need). Each picture that
carries words has a language-neutral variant with a symbol (no suffix) and
an English one ("_en"), as the game's localised picture lookup expects.

Pictures are drawn at double density: a 220 x 140 point frame is 440 x 280
pixels.

Usage: make_dialog_art.py [ASSETS_DIR]   (default: the repository's assets/)
"""

import math
import os
import struct
import sys
import zlib

OUTLINE = (11, 34, 56)
WHITE = (255, 255, 255)


def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) bytes."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png)


class Canvas:
    """Straight-alpha RGBA in floats, painted with 'over' compositing.
    Coordinates: pixels, origin top-left, y down."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def blend(self, x, y, color, alpha):
        if alpha <= 0:
            return
        r, g, b = color
        dr, dg, db, da = self.px[y][x]
        out_a = alpha + da * (1 - alpha)
        if out_a <= 0:
            return
        mix = lambda s, d: (s * alpha + d * da * (1 - alpha)) / out_a
        self.px[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), out_a)

    def fill(self, distance, color_at, box=None, opacity=1.0):
        """Paints where distance(x, y) < 0, with a one-pixel soft edge.
        color_at(x, y) gives the colour; box limits the pixels visited."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                d = distance(x + 0.5, y + 0.5)
                coverage = min(1.0, max(0.0, 0.5 - d))
                if coverage > 0:
                    self.blend(x, y, color_at(x + 0.5, y + 0.5), coverage * opacity)

    def save(self, path):
        rows = [[tuple(int(round(min(255, max(0, c)))) for c in (r, g, b)) + (int(round(a * 255)),)
                 for r, g, b, a in row] for row in self.px]
        write_png(path, self.width, self.height, rows)


# Distance fields ---------------------------------------------------------

def rounded_rect(x, y, w, h, radius):
    cx, cy, hw, hh = x + w / 2, y + h / 2, w / 2 - radius, h / 2 - radius

    def distance(px, py):
        qx, qy = abs(px - cx) - hw, abs(py - cy) - hh
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - radius
    return distance


def ring(shape, width):
    """The band of `width` pixels centred on a shape's edge."""
    return lambda px, py: abs(shape(px, py)) - width / 2


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def strokes(polylines, width):
    """Round-capped strokes along polylines of (x, y) points."""
    segments = []
    for line in polylines:
        if len(line) == 1:
            line = line * 2
        segments += [(a[0], a[1], b[0], b[1]) for a, b in zip(line, line[1:])]

    def distance(px, py):
        return min(segment_distance(px, py, *s) for s in segments) - width / 2
    return distance, segments


def bounds(segments, margin):
    xs = [v for s in segments for v in (s[0], s[2])]
    ys = [v for s in segments for v in (s[1], s[3])]
    return (min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin)


# Colours -------------------------------------------------------------------

def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def vertical_gradient(top_color, bottom_color, top, bottom):
    return lambda px, py: lerp(top_color, bottom_color, min(1.0, max(0.0, (py - top) / (bottom - top))))


def solid(color):
    return lambda px, py: color


# Stroke alphabet -------------------------------------------------------------
# Letters in a box one unit high (the capital height), baseline at 0, y up;
# each is (advance width, polylines).

def arc(cx, cy, rx, ry, start, end, steps=20):
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


X_HEIGHT = 0.66
LETTERS = {
    "N": (0.72, [[(0, 0), (0, 1), (0.72, 0), (0.72, 1)]]),
    "O": (0.86, [arc(0.43, 0.5, 0.43, 0.5, 0, 360, 32)]),
    "K": (0.66, [[(0, 0), (0, 1)], [(0.66, 1), (0, 0.38)], [(0.22, 0.58), (0.66, 0)]]),
    "o": (0.62, [arc(0.31, X_HEIGHT / 2, 0.31, X_HEIGHT / 2, 0, 360, 28)]),
    "t": (0.46, [[(0.16, 0.94), (0.16, 0.16)] + arc(0.38, 0.16, 0.22, 0.16, 180, 300, 8),
                 [(0, X_HEIGHT), (0.42, X_HEIGHT)]]),
    "i": (0.16, [[(0.08, 0), (0.08, X_HEIGHT)], [(0.08, 0.92)]]),
    "c": (0.58, [arc(0.31, X_HEIGHT / 2, 0.31, X_HEIGHT / 2, 40, 320, 24)]),
    "e": (0.62, [[(0.02, X_HEIGHT / 2), (0.62, X_HEIGHT / 2)] +
                 arc(0.32, X_HEIGHT / 2, 0.3, X_HEIGHT / 2, 0, 320, 26)]),
}
LETTER_GAP = 0.2


def word_polylines(word, cap_height, centre_x, baseline_y):
    """The word's strokes in canvas pixels, centred on centre_x."""
    advance = sum(LETTERS[c][0] for c in word) + LETTER_GAP * (len(word) - 1)
    x = centre_x - advance * cap_height / 2
    lines = []
    for c in word:
        width, polylines = LETTERS[c]
        for line in polylines:
            lines.append([(x + px * cap_height, baseline_y - py * cap_height) for px, py in line])
        x += (width + LETTER_GAP) * cap_height
    return lines


def draw_lines(canvas, lines, stroke, ink):
    """Outlined strokes: a dark rim under the ink."""
    rim = stroke + max(3.0, stroke * 0.5)
    for width, color in ((rim, OUTLINE), (stroke, ink)):
        distance, segments = strokes(lines, width)
        canvas.fill(distance, solid(color), bounds(segments, width))


# Pictures --------------------------------------------------------------------

def frame_picture():
    """The dialogs' frame: a reef-blue rim around a deep-water inset where
    the light-blue message text reads well."""
    w, h = 440, 280
    c = Canvas(w, h)
    outer = rounded_rect(3, 3, w - 6, h - 6, 34)
    c.fill(outer, vertical_gradient((92, 205, 222), (28, 104, 150), 3, h - 3))
    c.fill(ring(outer, 5), solid(OUTLINE))
    sheen = rounded_rect(18, 10, w - 36, 34, 17)
    c.fill(sheen, solid(WHITE), opacity=0.18)
    inset = rounded_rect(22, 34, w - 44, h - 118, 22)
    c.fill(inset, vertical_gradient((10, 38, 70), (16, 62, 98), 34, h - 84))
    c.fill(ring(inset, 3), solid(OUTLINE))
    c.fill(ring(rounded_rect(14, 14, w - 28, h - 28, 26), 2), solid(WHITE), opacity=0.35)
    for bx, by, r in ((44, 236, 7), (62, 250, 4), (396, 240, 6), (380, 254, 3.5)):
        bubble = lambda px, py, bx=bx, by=by, r=r: math.hypot(px - bx, py - by) - r
        c.fill(ring(bubble, 2), solid(WHITE), (bx - r - 3, by - r - 3, bx + r + 3, by + r + 3), 0.6)
    return c


def plaque(body_top, body_bottom):
    w, h = 180, 52
    c = Canvas(w, h)
    shape = rounded_rect(3, 3, w - 6, h - 6, 20)
    c.fill(shape, vertical_gradient(body_top, body_bottom, 3, h - 3))
    c.fill(ring(shape, 4), solid(OUTLINE))
    c.fill(rounded_rect(14, 7, w - 28, 12, 6), solid(WHITE), opacity=0.25)
    return c


def title_picture(english):
    c = plaque((255, 214, 102), (232, 141, 38))
    if english:
        draw_lines(c, word_polylines("Notice", 24, 90, 38), 4.5, WHITE)
    else:
        draw_lines(c, [[(90, 13), (90, 30)], [(90, 39)]], 6, WHITE)
    return c


def button_picture(body_top, body_bottom, word, symbol):
    w, h = 128, 56
    c = Canvas(w, h)
    depth = 5
    base = rounded_rect(3, 3 + depth, w - 6, h - 6 - depth, 18)
    c.fill(base, solid(lerp(body_bottom, (0, 0, 0), 0.45)))
    c.fill(ring(base, 4), solid(OUTLINE))
    body = rounded_rect(3, 3, w - 6, h - 6 - depth, 18)
    c.fill(body, vertical_gradient(body_top, body_bottom, 3, h - 3 - depth))
    c.fill(ring(body, 4), solid(OUTLINE))
    c.fill(rounded_rect(16, 8, w - 32, 10, 5), solid(WHITE), opacity=0.3)
    if word:
        draw_lines(c, word_polylines(word, 24, w / 2, 39), 5, WHITE)
    else:
        draw_lines(c, symbol, 6, WHITE)
    return c


GREEN = ((126, 222, 96), (38, 150, 62))
CORAL = ((255, 138, 128), (205, 52, 66))
CHECK = [[(48, 27), (59, 38), (80, 16)]]
CROSS = [[(52, 14), (76, 38)], [(76, 14), (52, 38)]]


def pictures():
    yield "UI/UI/general/general_bg.png", frame_picture()
    yield "UI/UI/common/common_tishi.png", title_picture(False)
    yield "UI/UI/common/common_tishi_en.png", title_picture(True)
    yield "UI/UI/general/general_yes.png", button_picture(*GREEN, None, CHECK)
    yield "UI/UI/general/general_yes_en.png", button_picture(*GREEN, "OK", None)
    yield "UI/UI/general/general_no.png", button_picture(*CORAL, None, CROSS)
    yield "UI/UI/general/general_no_en.png", button_picture(*CORAL, "No", None)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    for name, canvas in pictures():
        canvas.save(os.path.join(assets, name))
        print("wrote", name)


if __name__ == "__main__":
    main()
