// Interface pieces: buttons with a pressed look, rounded panels and badges,
// and the digit pictures. Buttons: "shape" (round or plate), "color",
// "icon", "state" (normal, pressed, disabled) and an optional "label".
// Panels: "style" (gold, life, wave, wavering, cursor, door, frame). Digits:
// "digit" 0-9 (or "char", any one character) and "color".

#include <cmath>
#include <map>

#include "tools/art/painters.h"

namespace art {

namespace {

// Draws the buttons, panels and digit pictures, each through its own entry point that reads the
// parameters and throws ArtError on a choice it does not know. paintButton lays down the body
// first, then the icon, the label and the price plate, so later parts cover earlier ones. Icon
// routines work in fractions of an IconBox radius and share strokeIcon and fillIcon, which give
// them the same dark edge. paintPanel picks one routine per style, and its gold badge reuses the
// coin icon. The context's current path passes between helpers, so a shape must be built just
// before it is painted.
constexpr double kPi = 3.14159265358979323846;

// Icon routines place their points as fractions of r around the centre, so one routine serves any
// button size. The ink is the main colour, though some icons bring colours of their own.
struct IconBox {
  double cx, cy, r;  // centre and radius of the icon's area
  Color ink;
};

// Expects the path to be built already and uses it up. The dark stroke is 0.12 r wider than the
// ink laid over it, which leaves an edge of 0.06 r on both sides.
void strokeIcon(cairo_t* cr, const IconBox& b, double width) {
  setColor(cr, kOutline);
  cairo_set_line_width(cr, width + b.r * 0.12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, b.ink);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fillIcon(cairo_t* cr, const IconBox& b) {
  setColor(cr, b.ink);
  cairo_fill_preserve(cr);
  strokeOutline(cr, b.r * 0.1);
}

// The stems and the beam are one open path, so their corners join. The heads come afterwards and
// cover the feet of the stems, and the red slash goes over everything.
void iconNote(cairo_t* cr, const IconBox& b, bool crossed) {
  double r = b.r;
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx - r * 0.25, b.cy + r * 0.45);
  cairo_line_to(cr, b.cx - r * 0.25, b.cy - r * 0.6);
  cairo_line_to(cr, b.cx + r * 0.5, b.cy - r * 0.75);
  cairo_line_to(cr, b.cx + r * 0.5, b.cy + r * 0.3);
  strokeIcon(cr, b, r * 0.16);
  ellipsePath(cr, b.cx - r * 0.42, b.cy + r * 0.48, r * 0.22, r * 0.17);
  fillIcon(cr, b);
  ellipsePath(cr, b.cx + r * 0.33, b.cy + r * 0.33, r * 0.22, r * 0.17);
  fillIcon(cr, b);
  if (crossed) {
    cairo_new_path(cr);
    cairo_move_to(cr, b.cx - r * 0.75, b.cy - r * 0.75);
    cairo_line_to(cr, b.cx + r * 0.75, b.cy + r * 0.75);
    IconBox red = b;
    red.ink = hexColor(0xf03a47);
    strokeIcon(cr, red, r * 0.18);
  }
}

void iconText(cairo_t* cr, const IconBox& b, const char* text, double size) {
  drawLabel(cr, text, b.cx, b.cy, b.r * size, b.ink, b.r * 0.22);
}

void iconShare(cairo_t* cr, const IconBox& b) {
  double r = b.r;
  double pts[3][2] = {{-0.45, 0}, {0.45, -0.45}, {0.45, 0.45}};
  cairo_new_path(cr);
  // The path goes from the upper right through the left point to the lower right, so one stroke
  // makes both links. The discs drawn next hide its ends.
  cairo_move_to(cr, b.cx + pts[1][0] * r, b.cy + pts[1][1] * r);
  cairo_line_to(cr, b.cx + pts[0][0] * r, b.cy + pts[0][1] * r);
  cairo_line_to(cr, b.cx + pts[2][0] * r, b.cy + pts[2][1] * r);
  strokeIcon(cr, b, r * 0.13);
  for (auto& p : pts) {
    ellipsePath(cr, b.cx + p[0] * r, b.cy + p[1] * r, r * 0.22, r * 0.22);
    fillIcon(cr, b);
  }
}

void iconMore(cairo_t* cr, const IconBox& b) {
  for (int i = -1; i <= 1; ++i) {
    ellipsePath(cr, b.cx + i * b.r * 0.45, b.cy, b.r * 0.16, b.r * 0.16);
    fillIcon(cr, b);
  }
}

void iconExit(cairo_t* cr, const IconBox& b) {
  double r = b.r;
  cairo_new_path(cr);
  // Angles grow clockwise on screen because y points down. Running from -0.3 pi to 1.3 pi leaves a
  // gap of 0.4 pi, or 72 degrees, centred on the top, where the upright bar passes through.
  cairo_arc(cr, b.cx, b.cy + r * 0.05, r * 0.55, -kPi * 0.3, kPi * 1.3);
  strokeIcon(cr, b, r * 0.16);
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx, b.cy - r * 0.7);
  cairo_line_to(cr, b.cx, b.cy - r * 0.05);
  strokeIcon(cr, b, r * 0.16);
}

void iconArrowUp(cairo_t* cr, const IconBox& b) {
  double r = b.r;
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx, b.cy - r * 0.7);
  cairo_line_to(cr, b.cx + r * 0.6, b.cy);
  cairo_line_to(cr, b.cx + r * 0.25, b.cy);
  cairo_line_to(cr, b.cx + r * 0.25, b.cy + r * 0.6);
  cairo_line_to(cr, b.cx - r * 0.25, b.cy + r * 0.6);
  cairo_line_to(cr, b.cx - r * 0.25, b.cy);
  cairo_line_to(cr, b.cx - r * 0.6, b.cy);
  cairo_close_path(cr);
  fillIcon(cr, b);
}

// The coin has fixed gold colours, so a button's "ink" and the disabled grey do not change it. Its
// edge lies at 0.6 r, a figure coinEmblem relies on.
void iconCoin(cairo_t* cr, const IconBox& b) {
  ellipsePath(cr, b.cx, b.cy, b.r * 0.6, b.r * 0.6);
  paintBody(cr, hexColor(0xffd23c), b.cy - b.r * 0.6, b.cy + b.r * 0.6, b.r * 0.1);
  ellipsePath(cr, b.cx, b.cy, b.r * 0.38, b.r * 0.38);
  setColor(cr, hexColor(0xc98a12));
  cairo_set_line_width(cr, b.r * 0.08);
  cairo_stroke(cr);
}

// Three curves trace the right side, the left side up to a notch, and the way back to the tip. The
// ink is the colour of the outer part, around a pale core set low.
void iconFlame(cairo_t* cr, const IconBox& b) {
  double r = b.r;
  cairo_new_path(cr);
  cairo_move_to(cr, b.cx, b.cy - r * 0.8);
  cairo_curve_to(cr, b.cx + r * 0.8, b.cy - r * 0.1, b.cx + r * 0.6, b.cy + r * 0.7, b.cx, b.cy + r * 0.7);
  cairo_curve_to(cr, b.cx - r * 0.6, b.cy + r * 0.7, b.cx - r * 0.7, b.cy, b.cx - r * 0.2, b.cy - r * 0.3);
  cairo_curve_to(cr, b.cx - r * 0.1, b.cy, b.cx + r * 0.1, b.cy - r * 0.3, b.cx, b.cy - r * 0.8);
  cairo_close_path(cr);
  fillRadial(cr, hexColor(0xfff3a0), b.ink, b.cx, b.cy + r * 0.3, r * 0.9);
  strokeOutline(cr, r * 0.1);
}

void iconGift(cairo_t* cr, const IconBox& b) {
  double r = b.r;
  roundedRectPath(cr, b.cx - r * 0.55, b.cy - r * 0.3, r * 1.1, r * 0.85, r * 0.1);
  fillIcon(cr, b);
  roundedRectPath(cr, b.cx - r * 0.1, b.cy - r * 0.3, r * 0.2, r * 0.85, 1);
  fillFlat(cr, hexColor(0xff5f8a));
  // Starts afresh so the ribbon strip cannot be outlined along with the bow.
  cairo_new_path(cr);
  ellipsePath(cr, b.cx - r * 0.25, b.cy - r * 0.45, r * 0.25, r * 0.16);
  fillFlat(cr, hexColor(0xff5f8a));
  strokeOutline(cr, r * 0.08);
  ellipsePath(cr, b.cx + r * 0.25, b.cy - r * 0.45, r * 0.25, r * 0.16);
  fillFlat(cr, hexColor(0xff5f8a));
  strokeOutline(cr, r * 0.08);
}

void iconLock(cairo_t* cr, const IconBox& b) {
  double r = b.r;
  cairo_new_path(cr);
  // From pi to 2 pi is the upper half of the circle, as y points down. Its ends meet the top edge
  // of the body, which is drawn next and covers them.
  cairo_arc(cr, b.cx, b.cy - r * 0.15, r * 0.32, kPi, 2 * kPi);
  strokeIcon(cr, b, r * 0.14);
  roundedRectPath(cr, b.cx - r * 0.5, b.cy - r * 0.15, r, r * 0.75, r * 0.12);
  fillIcon(cr, b);
  ellipsePath(cr, b.cx, b.cy + r * 0.2, r * 0.1, r * 0.12);
  fillFlat(cr, kOutline);
  // Leaves no keyhole path behind for the next drawing step to pick up.
  cairo_new_path(cr);
}

void iconWave(cairo_t* cr, const IconBox& b) {
  // Call the next wave early: a fast-forward double arrow.
  double r = b.r;
  // The triangles start at -0.55 r and 0, so the tip of the first touches the base of the second.
  for (int i = 0; i < 2; ++i) {
    double x = b.cx - r * 0.55 + i * r * 0.55;
    cairo_new_path(cr);
    cairo_move_to(cr, x, b.cy - r * 0.5);
    cairo_line_to(cr, x + r * 0.55, b.cy);
    cairo_line_to(cr, x, b.cy + r * 0.5);
    cairo_close_path(cr);
    fillIcon(cr, b);
  }
}

// An icon name that is not listed throws, so a misspelling stops the drawing instead of giving a
// blank button; "none" is the way to ask for no icon.
void drawIcon(cairo_t* cr, const std::string& icon, const IconBox& b) {
  if (icon == "music_on") return iconNote(cr, b, false);
  if (icon == "music_off") return iconNote(cr, b, true);
  if (icon == "help") return iconText(cr, b, "?", 1.9);
  if (icon == "info") return iconText(cr, b, "i", 1.9);
  if (icon == "advise") return iconText(cr, b, "!", 1.9);
  if (icon == "share") return iconShare(cr, b);
  if (icon == "more") return iconMore(cr, b);
  if (icon == "exit") return iconExit(cr, b);
  if (icon == "up") return iconArrowUp(cr, b);
  if (icon == "coin") return iconCoin(cr, b);
  if (icon == "flame") return iconFlame(cr, b);
  if (icon == "gift") return iconGift(cr, b);
  if (icon == "lock") return iconLock(cr, b);
  if (icon == "wave") return iconWave(cr, b);
  if (icon == "none") return;
  throw ArtError("unknown button icon \"" + icon + "\"");
}

// The face of a button: a lit body over a darker rim that shows its depth;
// pressed buttons sink onto the rim.
void drawButtonBody(cairo_t* cr, double x, double y, double w, double h, bool round, Color base, bool pressed) {
  // With h = 100 the depth is 8 and the face is 92 high. It normally leaves 8 of the rim showing
  // below; pressed, it drops by 5.6 and leaves 2.4, while the rim stays where it is.
  double depth = h * 0.08, sink = pressed ? depth * 0.7 : 0;
  auto path = [&](double top, double height) {
    if (round) {
      ellipsePath(cr, x + w / 2, top + height / 2, w / 2, height / 2);
    } else {
      roundedRectPath(cr, x, top, w, height, std::min(w, height) * 0.3);
    }
  };
  path(y + depth, h - depth);
  fillFlat(cr, base.shade(-0.45));
  strokeOutline(cr, 3);
  path(y + sink, h - depth);
  fillLitFromAbove(cr, pressed ? base.shade(-0.12) : base, y + sink, y + sink + h - depth);
  strokeOutline(cr, 3);
  if (!pressed) drawHighlight(cr, x + w * 0.36, y + h * 0.2, w * 0.18, h * 0.07);
}

}  // namespace

void paintButton(cairo_t* cr, double width, double height, const Params& params) {
  std::string state = params.text("state", "normal");
  if (state != "normal" && state != "pressed" && state != "disabled") {
    throw ArtError("button state must be normal, pressed or disabled");
  }
  // Any shape other than "round" gives the rounded rectangle.
  bool round = params.text("shape", "round") == "round";
  Color base = params.color("color", hexColor(0x2fb5e8));
  // The disabled grey replaces a colour given in the parameters, just as the ink is replaced
  // further down.
  if (state == "disabled") base = hexColor(0x8a93a6);
  bool pressed = state == "pressed";
  double pad = 3;
  std::string label = params.text("label", "");
  // This flag adds the price plate at the foot and is separate from the "plate" shape.
  bool plate = params.integer("plate", 0) != 0;
  // With a price plate the body ends a little below the plate's top: at height 100 it runs from 3
  // to 81 and the plate from 74 to 98, so the two overlap.
  double bodyH = plate ? height * 0.78 : height - 2 * pad;
  drawButtonBody(cr, pad, pad, width - 2 * pad, bodyH, round, base, pressed);
  // The factor is the 0.08 depth times the 0.7 sink in drawButtonBody. Change them together, or
  // the icon and label will slide off the pressed face.
  double sink = pressed ? bodyH * 0.056 : 0;
  // Centres the icon on the face rather than on the whole body, whose lowest 0.08 is the rim. A
  // label moves it up to make room.
  double iconCy = pad + sink + (bodyH - bodyH * 0.08) / 2;
  IconBox box{width / 2, label.empty() ? iconCy : iconCy - bodyH * 0.1, std::min(width, bodyH) * 0.34,
              params.color("ink", {1, 1, 1, 1})};
  if (state == "disabled") box.ink = hexColor(0xd8dce6);
  drawIcon(cr, params.text("icon", "none"), box);
  if (!label.empty()) {
    drawLabel(cr, label, width / 2, pad + sink + bodyH * 0.72, bodyH * 0.2, {1, 1, 1, 1}, 3, width * 0.86);
  }
  // Drawn last to lie over the body's lower edge; it keeps its place when the button is pressed.
  if (plate) {
    // The price plate the game writes the digits on.
    roundedRectPath(cr, width * 0.12, height * 0.74, width * 0.76, height * 0.24, height * 0.1);
    fillLitFromAbove(cr, hexColor(0x1d3b66), height * 0.74, height * 0.98);
    strokeOutline(cr, 2.4);
  }
}

namespace {

// The corner radius is half the pill's height, which makes the ends round. The emblem sits in the
// right end: for 160 by 50 its centre is at x = 133 with radius 21, leaving the left free.
void drawBadge(cairo_t* cr, double w, double h, Color body, void (*emblem)(cairo_t*, double, double, double)) {
  roundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  fillLitFromAbove(cr, body, 2, h - 2);
  strokeOutline(cr, 2.6);
  emblem(cr, w - h / 2 - 2, h / 2, h * 0.42);
}

void coinEmblem(cairo_t* cr, double cx, double cy, double r) {
  // iconCoin draws its edge at 0.6 of the box radius, so dividing by 0.6 makes the coin's radius
  // r: 21 becomes 35, and 0.6 of that is 21 again.
  IconBox b{cx, cy, r / 0.6, {1, 1, 1, 1}};
  iconCoin(cr, b);
}

void heartEmblem(cairo_t* cr, double cx, double cy, double r) {
  roundHeartPath(cr, cx, cy, r);
  paintBody(cr, hexColor(0xff4f6e), cy - r, cy + r, 2);
  drawHighlight(cr, cx - r * 0.4, cy - r * 0.35, r * 0.22, r * 0.14);
}

void drawCursor(cairo_t* cr, double w, double h) {
  roundedRectPath(cr, 4, 4, w - 8, h - 8, w * 0.16);
  // The fill is mostly transparent, so what lies under the cursor stays visible.
  fillFlat(cr, Color{0.55, 1, 0.75, 0.28});
  setColor(cr, kOutline.withAlpha(0.8));
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  setColor(cr, hexColor(0x8cffb4));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  IconBox plus{w / 2, h / 2, w * 0.22, {1, 1, 1, 0.95}};
  cairo_new_path(cr);
  // Both bars go into one path, so the dark edge of one is not drawn across the ink of the other.
  cairo_move_to(cr, plus.cx - plus.r, plus.cy);
  cairo_line_to(cr, plus.cx + plus.r, plus.cy);
  cairo_move_to(cr, plus.cx, plus.cy - plus.r);
  cairo_line_to(cr, plus.cx, plus.cy + plus.r);
  strokeIcon(cr, plus, w * 0.07);
}

// The door monsters come through: a whirlpool that the game spins.
void drawDoor(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillRadial(cr, hexColor(0x1a1040), hexColor(0x7a4fe0).withAlpha(0.85), cx, cy, r);
  strokeOutline(cr, 3);
  // The arms are a quarter turn apart, so the pattern repeats every 90 degrees as it spins. Each
  // winds through 2.6 radians while its radius grows from 0.15 r to 0.95 r, staying inside the
  // rim.
  for (int arm = 0; arm < 4; ++arm) {
    cairo_new_path(cr);
    for (int i = 0; i <= 30; ++i) {
      double t = i / 30.0;
      double a = arm * kPi / 2 + t * 2.6;
      double rr = r * (0.15 + 0.8 * t);
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    setColor(cr, hexColor(0xc9b5ff).withAlpha(0.9));
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void drawWaveRing(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 4;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  setColor(cr, Color{1, 1, 1, 0.35});
  cairo_fill_preserve(cr);
  setColor(cr, hexColor(0xffe14d));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void drawFramePanel(cairo_t* cr, double w, double h, const Params& params) {
  roundedRectPath(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.2);
  fillLitFromAbove(cr, params.color("color", hexColor(0x1f6fb8)), 3, h - 3);
  strokeOutline(cr, 4);
  roundedRectPath(cr, 9, 9, w - 18, h - 18, std::min(w, h) * 0.16);
  setColor(cr, Color{1, 1, 1, 0.35});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  std::string label = params.text("label", "");
  if (!label.empty()) {
    drawLabel(cr, label, w / 2, h / 2, h * 0.42, {1, 1, 1, 1}, 4, w * 0.85);
  }
}

}  // namespace

// Only the frame takes further parameters; the other styles have fixed colours and vary with the
// picture's size alone.
void paintPanel(cairo_t* cr, double width, double height, const Params& params) {
  std::string style = params.requiredText("style");
  if (style == "gold") return drawBadge(cr, width, height, hexColor(0x17365e), coinEmblem);
  if (style == "life") return drawBadge(cr, width, height, hexColor(0x5e1736), heartEmblem);
  if (style == "cursor") return drawCursor(cr, width, height);
  if (style == "door") return drawDoor(cr, width, height);
  if (style == "wavering") return drawWaveRing(cr, width, height);
  if (style == "frame") return drawFramePanel(cr, width, height, params);
  throw ArtError("unknown panel style \"" + style + "\"");
}

void paintDigit(cairo_t* cr, double width, double height, const Params& params) {
  std::string text = params.text("char", "");
  // A one-byte "char" wins over "digit"; an empty or longer one falls back to the digit. The
  // default of -1 is out of range, so giving neither throws.
  if (text.size() != 1) {
    int digit = params.integer("digit", -1);
    if (digit < 0 || digit > 9) throw ArtError("digit must be 0 to 9, or char one character");
    text = std::string(1, static_cast<char>('0' + digit));
  }
  Color fill = params.color("color", {1, 1, 1, 1});
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, height * 0.95);
  cairo_font_extents_t font;
  // The baseline comes from the font's ascent and descent, not from the glyph, so it is the same
  // for every character at a given height. With height 100, ascent 90 and descent 20 it is 50 + 35
  // - 8 = 77. The glyph's own extents only centre it sideways.
  cairo_font_extents(cr, &font);
  cairo_text_extents_t glyph;
  cairo_text_extents(cr, text.c_str(), &glyph);
  // Every digit shares one baseline so numbers line up.
  double baseline = height / 2 + (font.ascent - font.descent) / 2 - height * 0.08;
  cairo_new_path(cr);
  cairo_move_to(cr, width / 2 - glyph.width / 2 - glyph.x_bearing, baseline);
  cairo_text_path(cr, text.c_str());
  setColor(cr, kOutline);
  cairo_set_line_width(cr, height * 0.16);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  // The gradient spans the picture rather than the glyph, so neighbouring digits shade alike. Its
  // stops are opaque, whatever alpha the colour has.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
  Color light = fill.shade(0.4), dark = fill.shade(-0.2);
  cairo_pattern_add_color_stop_rgba(gradient, 0, light.r, light.g, light.b, 1);
  cairo_pattern_add_color_stop_rgba(gradient, 1, dark.r, dark.g, dark.b, 1);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
}

}  // namespace art
