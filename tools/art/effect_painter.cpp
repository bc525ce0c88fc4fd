// Short bright effects and battle markers. Parameters: "kind" and, for
// animated kinds, "frame", "frames" and "loop" (true for endless loops):
//   death   puff of cloud and bubbles that swells and fades
//   build   sparkling ring rising from the ground (a pet appears)
//   crazy   golden flame burst (the crazy form starts)
//   burst   hit splash in "color"
//   aura    effect shown on a monster: "mood" slow, stun or poison
//   aim     rotating target mark       lvup   bouncing upgrade arrow
//   radar   range circle               forbidden  red "no" sign
//   bar     health bar ("part": fill or back)
//   gift    gift bubble ("variant" 1 or 2)   bomb  little explosion
//   tear    a glittering tear drop

#include <cmath>
#include <map>

#include "tools/art/painters.h"

namespace art {

namespace {

// Paints a single frame of an effect per call. paintEffect turns "frame", "frames" and "loop" into
// a progress value t, packs it with the picture's measurements into a Moment and passes that to
// the painter found through effectKinds. Nothing is remembered between frames, and the particle
// directions are computed rather than random, so frames can be painted in any order. One-shot
// effects mostly grow and fade with t, while looping ones use sines, turns or fmod so that the end
// meets the start.
constexpr double kPi = 3.14159265358979323846;

// Filled by position in paintEffect, so the field order matters. A unit is an eightieth of the
// shorter side, which puts the nearest edge 40 units from the centre. The params reference is
// valid only during the call.
struct Moment {
  double w, h, cx, cy, unit;
  double t;  // 0 at the first frame, 1 at the last
  int frame;
  const Params& params;
};

// A deterministic spread of directions for particles, the same every run.
double spreadAngle(int i) { return i * 2.39996323; }

void drawDeath(cairo_t* cr, const Moment& m) {
  // The cloud grows from 0.4 to 1.2 of its size while its opacity drops from 1 to 0.15; halfway
  // the two are 0.8 and 0.575.
  double grow = 0.4 + 0.8 * m.t, fade = 1 - m.t * 0.85;
  for (int i = 0; i < 6; ++i) {
    double a = spreadAngle(i);
    double d = 12 * grow * m.unit;
    // The radii cycle through 9, 11 and 13 units before growth, which keeps the outline uneven.
    double r = (9 + (i % 3) * 2) * grow * m.unit;
    ellipsePath(cr, m.cx + std::cos(a) * d, m.cy + std::sin(a) * d * 0.8, r, r * 0.92);
    // The gradient is centred on the whole cloud, not on each puff, so the puffs shade as one
    // body.
    fillRadial(cr, Color{1, 1, 1, 0.95 * fade}, Color{0.72, 0.8, 0.98, 0.95 * fade}, m.cx, m.cy - 6 * m.unit,
               30 * grow * m.unit);
    setColor(cr, Color{0.3, 0.38, 0.62, 0.9 * fade});
    cairo_set_line_width(cr, 2.2 * m.unit);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 5; ++i) {
    // Starting at 7 gives the bubbles other directions than the puffs, which use 0 to 5.
    double a = spreadAngle(i + 7);
    double d = 26 * grow * m.unit;
    drawBubble(cr, m.cx + std::cos(a) * d, m.cy + std::sin(a) * d - 8 * m.t * m.unit, (3 + i % 2) * m.unit, fade);
  }
  // The size shrinks from 14 towards 6 units, and the limit on t ends the sparkle long before it
  // could reach zero at 0.7.
  if (m.t < 0.4) drawSparkle(cr, m.cx, m.cy, (14 - m.t * 20) * m.unit, hexColor(0xfff3a0));
}

// Shared by "build" and "crazy", which differ in the colour. The ring climbs from 22 units below
// the centre to 14 above.
void drawRising(cairo_t* cr, const Moment& m, Color c) {
  double ry = 7 * m.unit, rx = 26 * m.unit;
  double y = m.cy + 22 * m.unit - m.t * 36 * m.unit;
  // Full strength up to 0.7, then a straight fade to nothing: at t = 0.85 it is 0.5. Both branches
  // give 1 at 0.7, so there is no jump.
  double fade = m.t < 0.7 ? 1 : (1 - m.t) / 0.3;
  ellipsePath(cr, m.cx, y, rx, ry);
  setColor(cr, c.withAlpha(0.9 * fade));
  cairo_set_line_width(cr, 4 * m.unit);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    double a = spreadAngle(i) + m.t * 2;
    // The sparkles circle with the ring and are lifted by 0, 6 or 12 units, so they trail above it
    // instead of sitting on its line.
    drawSparkle(cr, m.cx + std::cos(a) * rx, y + std::sin(a) * ry - (i % 3) * 6 * m.unit, (3 + i % 2 * 2) * m.unit,
                c.withAlpha(fade));
  }
}

void drawCrazy(cairo_t* cr, const Moment& m) {
  double fade = 1 - m.t * 0.6;
  drawGlow(cr, m.cx, m.cy, (20 + 22 * m.t) * m.unit, hexColor(0xffb52e).withAlpha(0.8 * fade));
  for (int i = 0; i < 7; ++i) {
    double x = m.cx + (i - 3) * 7 * m.unit;
    // Neighbouring flames are 14, 20 and 26 units tall in turn, scaled from 0.6 up to 1.2 as the
    // effect runs.
    double h = (14 + (i % 3) * 6) * (0.6 + m.t * 0.6) * m.unit;
    double base = m.cy + 20 * m.unit;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 5 * m.unit, base);
    cairo_curve_to(cr, x - 6 * m.unit, base - h * 0.6, x + 2 * m.unit, base - h * 0.7, x, base - h);
    cairo_curve_to(cr, x + 6 * m.unit, base - h * 0.5, x + 6 * m.unit, base - h * 0.2, x + 5 * m.unit, base);
    cairo_close_path(cr);
    // The gradient spans this flame's own height, so short and tall flames alike run from orange
    // at the base to yellow at the tip. That is why each flame needs a new pattern, released after
    // its fill.
    cairo_pattern_t* flame = cairo_pattern_create_linear(0, base, 0, base - h);
    cairo_pattern_add_color_stop_rgba(flame, 0, 1, 0.45, 0.1, fade);
    cairo_pattern_add_color_stop_rgba(flame, 1, 1, 0.95, 0.4, fade);
    cairo_set_source(cr, flame);
    cairo_fill(cr);
    cairo_pattern_destroy(flame);
  }
  // Painted last, so the ring passes in front of the flames.
  drawRising(cr, m, hexColor(0xffe14d));
}

void drawBurst(cairo_t* cr, const Moment& m) {
  Color c = m.params.color("color", hexColor(0x9be7ff));
  double fade = 1 - m.t * 0.8, r = (6 + 22 * m.t) * m.unit;
  drawGlow(cr, m.cx, m.cy, r * 1.2, c.withAlpha(0.6 * fade));
  cairo_new_path(cr);
  cairo_arc(cr, m.cx, m.cy, r, 0, 2 * kPi);
  setColor(cr, kOutline.withAlpha(0.7 * fade));
  // The dark stroke is wider than the coloured one laid over it, leaving a rim of 1.25 units on
  // each side at the start and 0.75 at the end.
  cairo_set_line_width(cr, (7 - 3.5 * m.t) * m.unit);
  cairo_stroke_preserve(cr);
  setColor(cr, c.withAlpha(fade));
  cairo_set_line_width(cr, (4.5 - 2.5 * m.t) * m.unit);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    double a = 2 * kPi * i / 8 + 0.3;
    // The rays start inside the ring and end outside it, so they cross it and spread as r grows.
    double d0 = r * 0.6, d1 = r * 1.15;
    cairo_new_path(cr);
    cairo_move_to(cr, m.cx + std::cos(a) * d0, m.cy + std::sin(a) * d0);
    cairo_line_to(cr, m.cx + std::cos(a) * d1, m.cy + std::sin(a) * d1);
    setColor(cr, kOutline.withAlpha(0.6 * fade));
    cairo_set_line_width(cr, 4.4 * m.unit);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, Color{1, 1, 1, fade});
    cairo_set_line_width(cr, 2.4 * m.unit);
    cairo_stroke(cr);
  }
  if (m.t < 0.5) drawSparkle(cr, m.cx, m.cy, (10 - m.t * 10) * m.unit, c);
}

void drawStar(cairo_t* cr, double cx, double cy, double r, Color c) {
  starPath(cr, cx, cy, r, r * 0.45, 5, 0);
  fillFlat(cr, c);
  // The outline never gets thinner than 1, so tiny stars keep a visible edge.
  strokeOutline(cr, std::fmax(1, r * 0.2));
}

// An unknown mood raises no error; it is drawn as "slow", the last branch.
void drawAura(cairo_t* cr, const Moment& m) {
  std::string mood = m.params.text("mood", "slow");
  double spin = 2 * kPi * m.t;
  if (mood == "stun") {
    for (int i = 0; i < 3; ++i) {
      // Three stars a third of a turn apart on a flat ellipse, 14 by 5 units, which looks like an
      // orbit seen from the side.
      double a = spin + i * 2 * kPi / 3;
      drawStar(cr, m.cx + std::cos(a) * 14 * m.unit, m.cy + std::sin(a) * 5 * m.unit, 5 * m.unit, hexColor(0xffe14d));
    }
  } else if (mood == "poison") {
    for (int i = 0; i < 4; ++i) {
      // Each bubble runs a quarter of the cycle ahead of the one before and wraps at 1: at t = 0.5
      // the last one has 1.25, so it is at 0.25 of its way up.
      double rise = std::fmod(m.t + i * 0.25, 1.0);
      double x = m.cx + (i - 1.5) * 8 * m.unit;
      double y = m.cy + 12 * m.unit - rise * 24 * m.unit;
      ellipsePath(cr, x, y, (2.5 + i % 2) * m.unit, (2.5 + i % 2) * m.unit);
      fillFlat(cr, hexColor(0x7dff6a).withAlpha(1 - rise * 0.7));
      strokeOutline(cr, 1.2 * m.unit);
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      // The same wrapping as for the poison bubbles, in thirds and falling instead of rising.
      double drip = std::fmod(m.t + i / 3.0, 1.0);
      double x = m.cx + (i - 1) * 10 * m.unit;
      double y = m.cy - 8 * m.unit + drip * 18 * m.unit;
      cairo_new_path(cr);
      cairo_move_to(cr, x, y - 5 * m.unit);
      cairo_curve_to(cr, x + 4 * m.unit, y, x + 3 * m.unit, y + 4 * m.unit, x, y + 4 * m.unit);
      cairo_curve_to(cr, x - 3 * m.unit, y + 4 * m.unit, x - 4 * m.unit, y, x, y - 5 * m.unit);
      fillFlat(cr, hexColor(0x4b2a7a).withAlpha(1 - drip * 0.6));
      strokeOutline(cr, 1 * m.unit);
    }
  }
}

void drawAim(cairo_t* cr, const Moment& m) {
  double r = std::min(m.w, m.h) * 0.36;
  cairo_save(cr);
  cairo_translate(cr, m.cx, m.cy);
  // Only a quarter turn is needed, because the four arcs look the same after 90 degrees.
  cairo_rotate(cr, m.t * kPi / 2);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, i * kPi / 2 + 0.25, i * kPi / 2 + kPi / 2 - 0.25);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 5 * m.unit);
    cairo_stroke_preserve(cr);
    setColor(cr, hexColor(0xff4f5e));
    cairo_set_line_width(cr, 2.6 * m.unit);
    cairo_stroke(cr);
  }
  // The rotation ends here, so the pointer below stays fixed at the top while the arcs turn.
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, m.cx - 4 * m.unit, m.cy - r - 4 * m.unit);
  cairo_line_to(cr, m.cx + 4 * m.unit, m.cy - r - 4 * m.unit);
  cairo_line_to(cr, m.cx, m.cy - r + 3 * m.unit);
  cairo_close_path(cr);
  fillFlat(cr, hexColor(0xff4f5e));
  strokeOutline(cr, 1.2 * m.unit);
}

void drawLevelUp(cairo_t* cr, const Moment& m) {
  // One full sine wave, moving at most 6% of the height either way. Since y grows downward, the
  // arrow dips first.
  double bounce = std::sin(2 * kPi * m.t) * m.h * 0.06;
  // Uses its own unit, 1/26 of the shorter side, so the arrow of 20 by 21 units fills most of the
  // picture.
  double u = std::min(m.w, m.h) / 26.0, cx = m.cx, cy = m.cy + bounce;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - 11 * u);
  cairo_line_to(cr, cx + 10 * u, cy);
  cairo_line_to(cr, cx + 4 * u, cy);
  cairo_line_to(cr, cx + 4 * u, cy + 10 * u);
  cairo_line_to(cr, cx - 4 * u, cy + 10 * u);
  cairo_line_to(cr, cx - 4 * u, cy);
  cairo_line_to(cr, cx - 10 * u, cy);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0x5ee35a), cy - 11 * u, cy + 10 * u, 2 * u);
}

void drawRadar(cairo_t* cr, const Moment& m) {
  double r = std::min(m.w, m.h) / 2 - 2;
  cairo_new_path(cr);
  cairo_arc(cr, m.cx, m.cy, r, 0, 2 * kPi);
  fillRadial(cr, Color{0.4, 0.9, 1, 0.12}, Color{0.4, 0.9, 1, 0.4}, m.cx, m.cy, r);
  setColor(cr, kOutline.withAlpha(0.5));
  // The line widths and dashes here are fixed, not scaled by the unit, so circles of different
  // sizes get the same line.
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  setColor(cr, Color{0.9, 1, 1, 0.95});
  cairo_set_line_width(cr, 3);
  const double dashes[] = {10, 6};
  // Set only after the solid dark stroke, which then shows through the gaps of 6 between the
  // dashes of 10.
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_stroke(cr);
  // The dash pattern stays in the context, so it is switched off for later strokes.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void drawForbidden(cairo_t* cr, const Moment& m) {
  double r = std::min(m.w, m.h) * 0.4;
  cairo_new_path(cr);
  cairo_arc(cr, m.cx, m.cy, r, 0, 2 * kPi);
  fillFlat(cr, Color{1, 1, 1, 0.5});
  setColor(cr, kOutline);
  cairo_set_line_width(cr, r * 0.38);
  cairo_stroke_preserve(cr);
  setColor(cr, hexColor(0xf03a47));
  cairo_set_line_width(cr, r * 0.24);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // 0.7 r along both axes is about 0.99 r from the centre, so the slash ends on the middle of the
  // red ring and merges with it.
  cairo_move_to(cr, m.cx - r * 0.7, m.cy - r * 0.7);
  cairo_line_to(cr, m.cx + r * 0.7, m.cy + r * 0.7);
  setColor(cr, hexColor(0xf03a47));
  cairo_set_line_width(cr, r * 0.24);
  cairo_stroke(cr);
}

void drawBar(cairo_t* cr, const Moment& m) {
  // Any "part" other than "fill" gives the back.
  bool fill = m.params.text("part", "fill") == "fill";
  roundedRectPath(cr, 1, 1, m.w - 2, m.h - 2, (m.h - 2) / 2);
  if (fill) {
    fillLitFromAbove(cr, hexColor(0x4fe35a), 1, m.h - 1);
    cairo_new_path(cr);
  } else {
    fillFlat(cr, hexColor(0x3a1420));
    strokeOutline(cr, 1.5);
  }
}

void drawGift(cairo_t* cr, const Moment& m) {
  // Variant 2 picks the second colours; any other number gets the first.
  bool second = m.params.integer("variant", 1) == 2;
  // The ball fills most of its cell, so it reads as something to tap.
  double u = 1.9 * m.unit;
  double bob = std::sin(2 * kPi * m.t) * 2 * u;
  // The bubble's radius of 15 u is 28.5 units. With the bob of 3.8 and the pulse of about 1.5 it
  // reaches 33.8, within the 40 available.
  double r = 15 * u, cy = m.cy + bob;
  Color ribbon = second ? hexColor(0x43c6ff) : hexColor(0xff5f8a);
  Color box = second ? hexColor(0xffd23c) : hexColor(0x8fe07a);
  roundedRectPath(cr, m.cx - 9 * u, cy - 7 * u, 18 * u, 15 * u, 2 * u);
  paintBody(cr, box, cy - 7 * u, cy + 8 * u, 1.6 * u);
  roundedRectPath(cr, m.cx - 2 * u, cy - 7 * u, 4 * u, 15 * u, 1);
  fillFlat(cr, ribbon);
  cairo_new_path(cr);
  ellipsePath(cr, m.cx - 4 * u, cy - 10 * u, 4 * u, 3 * u);
  fillFlat(cr, ribbon);
  strokeOutline(cr, 1.2 * u);
  ellipsePath(cr, m.cx + 4 * u, cy - 10 * u, 4 * u, 3 * u);
  fillFlat(cr, ribbon);
  strokeOutline(cr, 1.2 * u);
  // Painted last so that it encloses the gift; the radius swells in step with the bob.
  drawBubble(cr, m.cx, cy, r + std::sin(2 * kPi * m.t) * 0.8 * u, 1);
}

void drawBomb(cairo_t* cr, const Moment& m) {
  double r = (6 + 18 * m.t) * m.unit, fade = 1 - 0.7 * m.t;
  // The burst turns by t radians while its radius grows from 6 to 24 units.
  starPath(cr, m.cx, m.cy, r, r * 0.55, 9, m.t);
  fillRadial(cr, Color{1, 1, 0.8, fade}, Color{1, 0.45, 0.15, fade}, m.cx, m.cy, r);
  strokeOutline(cr, 1.5 * m.unit);
  drawSparkle(cr, m.cx, m.cy, r * 0.45, hexColor(0xfff3a0));
}

// Doesn't use t, so the picture is the same for every frame.
void drawTear(cairo_t* cr, const Moment& m) {
  double u = m.unit, cx = m.cx, cy = m.cy;
  drawGlow(cr, cx, cy, 30 * u, hexColor(0x9be7ff).withAlpha(0.7));
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - 24 * u);
  cairo_curve_to(cr, cx + 16 * u, cy - 2 * u, cx + 14 * u, cy + 18 * u, cx, cy + 18 * u);
  cairo_curve_to(cr, cx - 14 * u, cy + 18 * u, cx - 16 * u, cy - 2 * u, cx, cy - 24 * u);
  cairo_close_path(cr);
  fillRadial(cr, hexColor(0xe8fbff), hexColor(0x3fb6f0), cx - 4 * u, cy + 2 * u, 20 * u);
  strokeOutline(cr, 2.4 * u);
  drawHighlight(cr, cx - 5 * u, cy + 2 * u, 3 * u, 5 * u);
  drawSparkle(cr, cx + 10 * u, cy - 12 * u, 5 * u, {1, 1, 1, 1});
}

using EffectDraw = void (*)(cairo_t*, const Moment&);

// "build" is wrapped in a lambda because drawRising needs a colour as well. The lambda must stay
// without captures to convert to the plain function pointer stored here.
const std::map<std::string, EffectDraw>& effectKinds() {
  static const std::map<std::string, EffectDraw> kinds = {
      {"death", drawDeath},
      {"build", [](cairo_t* cr, const Moment& m) { drawRising(cr, m, hexColor(0x8ff7ff)); }},
      {"crazy", drawCrazy},
      {"burst", drawBurst},
      {"aura", drawAura},
      {"aim", drawAim},
      {"lvup", drawLevelUp},
      {"radar", drawRadar},
      {"forbidden", drawForbidden},
      {"bar", drawBar},
      {"gift", drawGift},
      {"bomb", drawBomb},
      {"tear", drawTear},
  };
  return kinds;
}

}  // namespace

void paintEffect(cairo_t* cr, double width, double height, const Params& params) {
  std::string kindName = params.requiredText("kind");
  auto it = effectKinds().find(kindName);
  if (it == effectKinds().end()) throw ArtError("unknown effect kind \"" + kindName + "\"");
  int frame = params.integer("frame", 1), frames = std::max(1, params.integer("frames", 1));
  // Looping effects never repeat their first frame at the end.
  bool loops = params.integer("loop", 0) != 0;
  // Frames count from 1. With 5 frames a one-shot effect gets 0, 0.25, 0.5, 0.75 and 1, a loop 0,
  // 0.2, 0.4, 0.6 and 0.8. A single frame takes t = 0, which also avoids dividing by zero.
  double t = frames > 1 ? double(frame - 1) / (loops ? frames : frames - 1) : 0;
  Moment moment{width, height, width / 2, height / 2, std::min(width, height) / 80.0, t, frame, params};
  it->second(cr, moment);
}

}  // namespace art
