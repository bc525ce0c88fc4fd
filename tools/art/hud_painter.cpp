// The battle HUD's and the result panels' own pictures. "part":
//   button   a round button in "color" with an "icon": pause, play, menu,
//            speed1 or speed2 (one or two chevrons); "state" normal or pressed
//   icon     a small symbol, "icon": check (the done stamp), clock, plus,
//            diamond, lock, mask (the thief's), coin, hammer, rock,
//            broom, slot (an unlit star), slash, dot (a counter's badge);
//            "color" where it has one
//   bar      a long rounded bar, "piece" back (the groove) or fill ("color")
//   shade    the dark square a cooling skill hides under
//   rainbow  the perfect-run arc

#include <cmath>
#include <string>

#include "tools/art/painters.h"

namespace art {

namespace {

// Paints the battle controls and result symbols, choosing a routine by "part" and, for buttons and
// icons, a symbol by "icon". Both kinds of symbol work in a Box and size their shapes as fractions
// of its radius, so they scale with the picture. Button symbols are white, while icons have a
// default colour in paintIcon's table that the "color" parameter replaces. Solid shapes are filled
// and then outlined; lines with a dark border go through strokeInk. Unknown names throw ArtError.
constexpr double kPi = 3.14159265358979323846;

struct Box {
  double cx, cy, r;  // centre and radius of the symbol's area
};

// Borders a line by stroking it twice, first dark and wider, then in ink at the asked width. With
// b.r = 50 and width 10 the dark stroke is 17 wide, which leaves 3.5 showing on either side. The
// first stroke preserves the path for the second, which clears it. The round caps and joins stay
// set on the context.
void strokeInk(cairo_t* cr, const Box& b, double width, Color ink) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, width + b.r * 0.14);
  cairo_stroke_preserve(cr);
  setColor(cr, ink);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Works on the caller's current path, which fillFlat has to leave in place for the outline. The
// outline comes second so that the fill can't cover its inner half.
void fillInk(cairo_t* cr, const Box& b, Color ink) {
  fillFlat(cr, ink);
  strokeOutline(cr, b.r * 0.1);
}

// dx is in drawing units, not a fraction of r, so callers scale it themselves.
void chevron(cairo_t* cr, const Box& b, double dx) {
  double r = b.r;
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx + dx - r * 0.25, b.cy - r * 0.45);
  cairo_line_to(cr, b.cx + dx + r * 0.2, b.cy);
  cairo_line_to(cr, b.cx + dx - r * 0.25, b.cy + r * 0.45);
  strokeInk(cr, b, r * 0.2, {1, 1, 1, 1});
}

void buttonSymbol(cairo_t* cr, const std::string& icon, const Box& b) {
  double r = b.r;
  Color white{1, 1, 1, 1};
  if (icon == "pause") {
    // The bars are 0.24 r wide and centred 0.25 r to either side, which leaves a gap of 0.26 r.
    for (double dx : {-0.25, 0.25}) {
      roundedRectPath(cr, b.cx + dx * r - r * 0.12, b.cy - r * 0.45, r * 0.24, r * 0.9, r * 0.08);
      fillInk(cr, b, white);
    }
  } else if (icon == "play") {
    cairo_new_path(cr);
    // Reaches 0.5 r to the right but 0.3 r to the left, because a triangle's weight lies near its
    // flat side; its centre of mass ends up almost on b.cx.
    cairo_move_to(cr, b.cx - r * 0.3, b.cy - r * 0.5);
    cairo_line_to(cr, b.cx + r * 0.5, b.cy);
    cairo_line_to(cr, b.cx - r * 0.3, b.cy + r * 0.5);
    cairo_close_path(cr);
    fillInk(cr, b, white);
  } else if (icon == "menu") {
    for (double dy : {-0.35, 0.0, 0.35}) {
      roundedRectPath(cr, b.cx - r * 0.45, b.cy + dy * r - r * 0.09, r * 0.9, r * 0.18, r * 0.09);
      fillInk(cr, b, white);
    }
  } else if (icon == "speed1") {
    chevron(cr, b, 0);
  } else if (icon == "speed2") {
    chevron(cr, b, -r * 0.22);
    chevron(cr, b, r * 0.22);
  } else {
    throw ArtError("unknown hud button icon \"" + icon + "\"");
  }
}

void paintRoundButton(cairo_t* cr, double w, double h, const Params& params) {
  bool pressed = params.text("state", "normal") == "pressed";
  Color base = params.color("color", hexColor(0x2fb5e8));
  // The 3 leaves room for the outline. At 106 by 106, r is 50: the dark plate ends at 53 + 4 + 47
  // = 104, and half the outline brings it to 105.5.
  double r = std::fmin(w, h) / 2 - 3, sink = pressed ? r * 0.06 : 0;
  ellipsePath(cr, w / 2, h / 2 + r * 0.08, r, r * 0.94);
  fillFlat(cr, base.shade(-0.45));
  strokeOutline(cr, 3);
  // The face ends 0.84 r below the middle and the plate 1.02 r, so a lip of 0.18 r shows. Pressing
  // sinks the face by 0.06 r and the lip shrinks to 0.12 r.
  ellipsePath(cr, w / 2, h / 2 - r * 0.04 + sink, r * 0.94, r * 0.88);
  fillLitFromAbove(cr, pressed ? base.shade(-0.15) : base, h / 2 - r, h / 2 + r);
  strokeOutline(cr, 3);
  if (!pressed) drawHighlight(cr, w * 0.4, h / 2 - r * 0.55, r * 0.35, r * 0.14);
  // The symbol sinks with the face; otherwise it would seem to slide upwards on a pressed button.
  buttonSymbol(cr, params.requiredText("icon"), {w / 2, h / 2 + sink, r * 0.75});
}

void starOf(cairo_t* cr, const Box& b, Color body) {
  starPath(cr, b.cx, b.cy, b.r * 0.95, b.r * 0.45, 5, 0);
  fillLitFromAbove(cr, body, b.cy - b.r, b.cy + b.r);
  strokeOutline(cr, b.r * 0.1);
}

void drawCheck(cairo_t* cr, const Box& b, Color c) {
  double r = b.r;
  ellipsePath(cr, b.cx, b.cy, r * 0.9, r * 0.9);
  fillLitFromAbove(cr, c, b.cy - r, b.cy + r);
  strokeOutline(cr, r * 0.1);
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx - r * 0.45, b.cy);
  cairo_line_to(cr, b.cx - r * 0.1, b.cy + r * 0.35);
  cairo_line_to(cr, b.cx + r * 0.5, b.cy - r * 0.35);
  strokeInk(cr, b, r * 0.2, {1, 1, 1, 1});
}

void drawClock(cairo_t* cr, const Box& b, Color c) {
  double r = b.r;
  ellipsePath(cr, b.cx, b.cy, r * 0.85, r * 0.85);
  fillLitFromAbove(cr, c, b.cy - r, b.cy + r);
  strokeOutline(cr, r * 0.12);
  ellipsePath(cr, b.cx, b.cy, r * 0.62, r * 0.62);
  fillFlat(cr, {1, 1, 1, 1});
  cairo_new_path(cr);
  // One line makes both hands: from the top down to the centre, then out to the lower right.
  cairo_move_to(cr, b.cx, b.cy - r * 0.45);
  cairo_line_to(cr, b.cx, b.cy);
  cairo_line_to(cr, b.cx + r * 0.3, b.cy + r * 0.15);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, r * 0.12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void drawPlus(cairo_t* cr, const Box& b, Color c) {
  double r = b.r;
  ellipsePath(cr, b.cx, b.cy, r * 0.85, r * 0.85);
  fillLitFromAbove(cr, c, b.cy - r, b.cy + r);
  strokeOutline(cr, r * 0.1);
  cairo_new_path(cr);
  // Both bars go into one path, so strokeInk lays the dark pass for the whole cross before the
  // white one. Inked separately, the second bar's border would cut across the first.
  cairo_move_to(cr, b.cx - r * 0.45, b.cy);
  cairo_line_to(cr, b.cx + r * 0.45, b.cy);
  cairo_move_to(cr, b.cx, b.cy - r * 0.45);
  cairo_line_to(cr, b.cx, b.cy + r * 0.45);
  strokeInk(cr, b, r * 0.22, {1, 1, 1, 1});
}

void drawDiamond(cairo_t* cr, const Box& b, Color c) {
  double r = b.r;
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx - r * 0.8, b.cy - r * 0.25);
  cairo_line_to(cr, b.cx - r * 0.4, b.cy - r * 0.65);
  cairo_line_to(cr, b.cx + r * 0.4, b.cy - r * 0.65);
  cairo_line_to(cr, b.cx + r * 0.8, b.cy - r * 0.25);
  cairo_line_to(cr, b.cx, b.cy + r * 0.8);
  cairo_close_path(cr);
  fillLitFromAbove(cr, c, b.cy - r, b.cy + r);
  strokeOutline(cr, r * 0.1);
  drawHighlight(cr, b.cx - r * 0.25, b.cy - r * 0.4, r * 0.2, r * 0.1);
}

void drawLock(cairo_t* cr, const Box& b, Color c) {
  double r = b.r;
  cairo_new_path(cr);
  // With y pointing down, pi to 2 pi is the upper half circle. Its ends lie on the body's top
  // edge, and the body is painted afterwards to cover the round caps.
  cairo_arc(cr, b.cx, b.cy - r * 0.2, r * 0.38, kPi, 2 * kPi);
  strokeInk(cr, b, r * 0.16, hexColor(0xc8ced8));
  roundedRectPath(cr, b.cx - r * 0.6, b.cy - r * 0.2, r * 1.2, r * 0.95, r * 0.15);
  fillLitFromAbove(cr, c, b.cy - r * 0.2, b.cy + r * 0.75);
  strokeOutline(cr, r * 0.1);
  ellipsePath(cr, b.cx, b.cy + r * 0.22, r * 0.12, r * 0.12);
  fillFlat(cr, kOutline);
}

void drawMask(cairo_t* cr, const Box& b, Color c) {
  double r = b.r;
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx - r * 0.9, b.cy - r * 0.25);
  // One curve runs across the brow and two come back under the eyes, meeting 0.15 r below the
  // centre. The halves mirror each other about b.cx, so change matching offsets together.
  cairo_curve_to(cr, b.cx - r * 0.5, b.cy - r * 0.5, b.cx + r * 0.5, b.cy - r * 0.5, b.cx + r * 0.9, b.cy - r * 0.25);
  cairo_curve_to(cr, b.cx + r * 0.8, b.cy + r * 0.4, b.cx + r * 0.2, b.cy + r * 0.4, b.cx, b.cy + r * 0.15);
  cairo_curve_to(cr, b.cx - r * 0.2, b.cy + r * 0.4, b.cx - r * 0.8, b.cy + r * 0.4, b.cx - r * 0.9, b.cy - r * 0.25);
  cairo_close_path(cr);
  fillLitFromAbove(cr, c, b.cy - r * 0.5, b.cy + r * 0.4);
  strokeOutline(cr, r * 0.1);
  // The eyes are painted white, not cut out, so the background doesn't show through them.
  for (int side : {-1, 1}) {
    ellipsePath(cr, b.cx + side * r * 0.42, b.cy - r * 0.05, r * 0.2, r * 0.13);
    fillFlat(cr, {1, 1, 1, 1});
  }
}

void drawCoin(cairo_t* cr, const Box& b, Color c) {
  double r = b.r;
  ellipsePath(cr, b.cx, b.cy, r * 0.8, r * 0.8);
  fillLitFromAbove(cr, c, b.cy - r, b.cy + r);
  strokeOutline(cr, r * 0.1);
  ellipsePath(cr, b.cx, b.cy, r * 0.5, r * 0.5);
  setColor(cr, c.shade(-0.35));
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
}

void drawHammer(cairo_t* cr, const Box& b, Color c) {
  double r = b.r;
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx - r * 0.55, b.cy + r * 0.7);
  cairo_line_to(cr, b.cx + r * 0.2, b.cy - r * 0.1);
  strokeInk(cr, b, r * 0.2, hexColor(0xb07a44));
  // The turn applies just while the path is built. Cairo keeps the path across the restore, so the
  // head stays tilted while its gradient still runs straight down the picture.
  cairo_save(cr);
  cairo_translate(cr, b.cx + r * 0.25, b.cy - r * 0.3);
  cairo_rotate(cr, kPi / 4);
  roundedRectPath(cr, -r * 0.55, -r * 0.25, r * 1.1, r * 0.5, r * 0.1);
  cairo_restore(cr);
  fillLitFromAbove(cr, c, b.cy - r, b.cy + r * 0.2);
  strokeOutline(cr, r * 0.1);
}

void drawRock(cairo_t* cr, const Box& b, Color c) {
  blobPath(cr, b.cx, b.cy + b.r * 0.1, b.r * 0.75, 7, 0.12, 0.4);
  fillLitFromAbove(cr, c, b.cy - b.r, b.cy + b.r);
  strokeOutline(cr, b.r * 0.1);
  drawHighlight(cr, b.cx - b.r * 0.25, b.cy - b.r * 0.3, b.r * 0.25, b.r * 0.1);
}

void drawBroom(cairo_t* cr, const Box& b, Color c) {
  double r = b.r;
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx + r * 0.6, b.cy - r * 0.8);
  cairo_line_to(cr, b.cx - r * 0.05, b.cy + r * 0.05);
  strokeInk(cr, b, r * 0.16, hexColor(0xb07a44));
  // The head widens from about 0.5 r at the handle to 0.7 r at the far end and covers the handle's
  // tip. c colours the head alone; handle and sparkle have fixed colours.
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx - r * 0.2, b.cy - r * 0.1);
  cairo_line_to(cr, b.cx + r * 0.15, b.cy + r * 0.25);
  cairo_line_to(cr, b.cx - r * 0.35, b.cy + r * 0.85);
  cairo_line_to(cr, b.cx - r * 0.85, b.cy + r * 0.35);
  cairo_close_path(cr);
  fillLitFromAbove(cr, c, b.cy - r * 0.1, b.cy + r * 0.85);
  strokeOutline(cr, r * 0.1);
  drawSparkle(cr, b.cx + r * 0.45, b.cy + r * 0.45, r * 0.3, {1, 1, 0.8, 1});
}

void drawDot(cairo_t* cr, const Box& b, Color c) {
  ellipsePath(cr, b.cx, b.cy, b.r * 0.9, b.r * 0.9);
  fillLitFromAbove(cr, c, b.cy - b.r, b.cy + b.r);
  strokeOutline(cr, b.r * 0.14);
}

void drawSlash(cairo_t* cr, const Box& b, Color c) {
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx + b.r * 0.35, b.cy - b.r * 0.8);
  cairo_line_to(cr, b.cx - b.r * 0.35, b.cy + b.r * 0.8);
  strokeInk(cr, b, b.r * 0.28, c);
}

void paintIcon(cairo_t* cr, double w, double h, const Params& params) {
  std::string icon = params.requiredText("icon");
  // A 64 by 64 picture gives a radius of 30; the 2 taken off is a margin around the symbol.
  Box b{w / 2, h / 2, std::fmin(w, h) / 2 - 2};
  struct Symbol {
    const char* name;
    void (*draw)(cairo_t*, const Box&, Color);
    unsigned color;
  };
  // An icon is one row: its name, a function with the shared signature and the colour used when no
  // "color" is given. Order affects just the search, as the names are distinct.
  static const Symbol symbols[] = {
      {"check", drawCheck, 0x56c24e}, {"clock", drawClock, 0x2fb5e8},   {"plus", drawPlus, 0x56c24e},
      {"diamond", drawDiamond, 0x5fd6ff}, {"lock", drawLock, 0xe8b23c}, {"mask", drawMask, 0x4a4f6a},
      {"coin", drawCoin, 0xffd23c},     {"hammer", drawHammer, 0x9aa6b8},
      {"rock", drawRock, 0x9a8a78},   {"broom", drawBroom, 0xf2c04a},   {"slot", starOf, 0x34405e},
      {"slash", drawSlash, 0xffffff}, {"dot", drawDot, 0xf03a47},
  };
  for (const Symbol& s : symbols) {
    if (icon == s.name) return s.draw(cr, b, params.color("color", hexColor(s.color)));
  }
  throw ArtError("unknown hud icon \"" + icon + "\"");
}

void paintBar(cairo_t* cr, double w, double h, const Params& params) {
  std::string piece = params.requiredText("piece");
  // Both pieces use this shape, so a fill of the same size lies exactly over its groove. The
  // radius is half the height, which makes the ends round: 200 by 24 gives a 196 by 20 bar with
  // radius 10.
  roundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  if (piece == "back") {
    fillFlat(cr, hexColor(0x0a2646).withAlpha(0.85));
    strokeOutline(cr, 2.5);
  } else if (piece == "fill") {
    fillLitFromAbove(cr, params.color("color", hexColor(0x56c24e)), 2, h - 2);
    // Drops the bar's shape so that the highlight starts from an empty path.
    cairo_new_path(cr);
    drawHighlight(cr, w / 2, h * 0.32, w * 0.45, h * 0.12);
  } else {
    throw ArtError("bar piece must be back or fill");
  }
}

void paintShade(cairo_t* cr, double w, double h) {
  roundedRectPath(cr, 0, 0, w, h, std::fmin(w, h) * 0.2);
  // At alpha 0.62 the picture underneath stays dimly visible.
  fillFlat(cr, {0.02, 0.04, 0.1, 0.62});
  cairo_new_path(cr);
}

void paintRainbow(cairo_t* cr, double w, double h) {
  const unsigned bands[] = {0xff5f6e, 0xffa23c, 0xffe14d, 0x6fe06a, 0x4ab8ff, 0x9b7bff};
  // The smaller limit keeps the arc inside both width and height. At 208 by 120, outer is min(104,
  // 108) - 4 = 100 and a band is 9 wide.
  double cx = w / 2, cy = h * 0.95, outer = std::fmin(w / 2, h * 0.9) - 4, band = outer * 0.09;
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // A stroke is centred on its arc, hence the half band: radii 95.5, 86.5 and so on make
    // neighbouring bands meet without a gap.
    cairo_arc(cr, cx, cy, outer - band * (i + 0.5), kPi, 2 * kPi);
    setColor(cr, hexColor(bands[i]).withAlpha(0.9));
    cairo_set_line_width(cr, band);
    cairo_stroke(cr);
  }
  for (double side : {-1.0, 1.0}) {
    // Three bands in from the outer edge is the middle of the six, so a glow sits over either foot
    // of the arc: 100 - 27 = 73 from the centre in the example above.
    double x = cx + side * (outer - band * 3);
    drawGlow(cr, x, cy - band, band * 3, {1, 1, 1, 0.8});
  }
}

}  // namespace

void paintHud(cairo_t* cr, double width, double height, const Params& params) {
  std::string part = params.requiredText("part");
  if (part == "button") return paintRoundButton(cr, width, height, params);
  if (part == "icon") return paintIcon(cr, width, height, params);
  if (part == "bar") return paintBar(cr, width, height, params);
  // Shade and rainbow depend on the picture's size alone, so they get no params.
  if (part == "shade") return paintShade(cr, width, height);
  if (part == "rainbow") return paintRainbow(cr, width, height);
  throw ArtError("unknown hud part \"" + part + "\"");
}

}  // namespace art
