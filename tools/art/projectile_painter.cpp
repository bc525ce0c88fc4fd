// Projectiles in flight, one style per pet. Parameters: "style" (bubble,
// ink, ring, wind, beam, star, fin, needle, bone, heart), "frame" and
// "frames" for the flight loop, and "level" (1-3) for styles that grow with
// the tower. The game turns a projectile clockwise from straight up, so the
// pictures point up; each style is drawn pointing right and turned a
// quarter to the left as it is painted, its length along the picture's
// height.

#include <cmath>
#include <map>

#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Shot {
  double cx, cy, unit;
  double t;  // 0..1 through the loop
  int level;
  Color color;
};

void flyBubble(cairo_t* cr, const Shot& s) {
  double r = (9 + std::sin(2 * kPi * s.t) * 1.2) * s.unit;
  drawBubble(cr, s.cx, s.cy, r, 1);
  drawBubble(cr, s.cx - 11 * s.unit, s.cy + 5 * s.unit, r * 0.35, 0.9);
}

void flyInk(cairo_t* cr, const Shot& s) {
  double wob = std::sin(2 * kPi * s.t) * 0.8;
  blobPath(cr, s.cx, s.cy, 8 * s.unit, 5, 0.12, 2 * kPi * s.t);
  fillRadial(cr, s.color.shade(0.3), s.color, s.cx - 2 * s.unit, s.cy - 2 * s.unit, 9 * s.unit);
  strokeOutline(cr, 1.6 * s.unit);
  ellipsePath(cr, s.cx - 11 * s.unit, s.cy + wob * s.unit, 3 * s.unit, 2.4 * s.unit);
  fillFlat(cr, s.color);
  strokeOutline(cr, 1.2 * s.unit);
  drawHighlight(cr, s.cx - 3 * s.unit, s.cy - 3 * s.unit, 2.5 * s.unit, 1.5 * s.unit);
}

// One piece of the tortoise's expanding ring: a glowing crescent bulging
// forwards, away from the tower.
void flyRingPiece(cairo_t* cr, const Shot& s) {
  double grow = 0.7 + 0.3 * s.t;
  drawGlow(cr, s.cx, s.cy, 12 * s.unit * grow, s.color.withAlpha(0.7 * (1 - 0.5 * s.t)));
  cairo_new_path(cr);
  cairo_arc(cr, s.cx - 6 * s.unit, s.cy, 10 * s.unit * grow, -0.35 * kPi, 0.35 * kPi);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 6 * s.unit);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, s.color.shade(0.5));
  cairo_set_line_width(cr, 3.4 * s.unit);
  cairo_stroke(cr);
}

void flyWind(cairo_t* cr, const Shot& s) {
  for (int i = 0; i < 3; ++i) {
    double a0 = 2 * kPi * s.t + i * 2.1;
    cairo_new_path(cr);
    cairo_arc(cr, s.cx, s.cy, (6 + i * 4) * s.unit, a0, a0 + 1.6 * kPi);
    setColor(cr, Color{0.75, 0.96, 1, 0.95 - i * 0.2});
    cairo_set_line_width(cr, (3.2 - i * 0.6) * s.unit);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// The whale's electric beam: stretched between monsters by the game, so it
// spans the whole frame width.
void flyBeam(cairo_t* cr, const Shot& s) {
  double w = s.cx * 2, h = s.cy * 2;
  drawGlow(cr, s.cx, s.cy, h * 0.5, s.color.withAlpha(0.5));
  cairo_new_path(cr);
  int kinks = 8;
  for (int i = 0; i <= kinks; ++i) {
    double x = w * i / kinks;
    double y = s.cy + ((i % 2 == 0) ? -1 : 1) * h * 0.25 * std::sin(kPi * (s.t * 4 + i * 0.7));
    if (i == 0 || i == kinks) y = s.cy;
    cairo_line_to(cr, x, y);
  }
  setColor(cr, kOutline.withAlpha(0.8));
  cairo_set_line_width(cr, h * 0.34);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, s.color);
  cairo_set_line_width(cr, h * 0.22);
  cairo_stroke_preserve(cr);
  setColor(cr, {1, 1, 1, 1});
  cairo_set_line_width(cr, h * 0.08);
  cairo_stroke(cr);
}

void flyStar(cairo_t* cr, const Shot& s) {
  double r = (7 + s.level * 2) * s.unit;
  drawGlow(cr, s.cx, s.cy, r * 1.6, s.color.withAlpha(0.55));
  starPath(cr, s.cx, s.cy, r, r * 0.45, 5, 2 * kPi * s.t / 5);
  fillRadial(cr, {1, 1, 0.9, 1}, s.color, s.cx, s.cy, r);
  strokeOutline(cr, 1.6 * s.unit);
}

// The shark's dorsal fin cutting through the water, a wake of foam behind;
// taller and with more stripes at higher levels. It stands out to the
// picture's right; the game mirrors the picture on a flight to the right,
// so the fin stands up out of the water either way.
void flyFin(cairo_t* cr, const Shot& s) {
  double u = s.unit * (0.85 + 0.15 * s.level);
  double bob = std::sin(2 * kPi * s.t) * 0.8 * u;
  for (int i = 0; i < 3; ++i) {
    double x = s.cx - (10 + i * 5 + 4 * s.t) * u;
    ellipsePath(cr, x, s.cy + bob * 0.5, (3.2 - i * 0.7) * u, (2.2 - i * 0.5) * u);
    fillFlat(cr, Color{1, 1, 1, 0.85 - i * 0.25});
  }
  cairo_new_path(cr);
  cairo_move_to(cr, s.cx + 9 * u, s.cy);
  cairo_curve_to(cr, s.cx + 6 * u, s.cy + 8 * u, s.cx - 1 * u, s.cy + 13 * u, s.cx - 7 * u, s.cy + 14 * u + bob);
  cairo_curve_to(cr, s.cx - 5 * u, s.cy + 8 * u, s.cx - 6 * u, s.cy + 3 * u, s.cx - 9 * u, s.cy);
  cairo_close_path(cr);
  paintBody(cr, s.color, s.cy, s.cy + 14 * u, 1.6 * s.unit);
  for (int i = 0; i < s.level; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, s.cx + (3 - i * 3.5) * u, s.cy + 1 * u);
    cairo_line_to(cr, s.cx + (0 - i * 3.5) * u, s.cy + (8 - i) * u);
    setColor(cr, s.color.shade(-0.35));
    cairo_set_line_width(cr, 1.4 * s.unit);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, s.cx - 12 * u, s.cy);
  cairo_line_to(cr, s.cx + 12 * u, s.cy);
  setColor(cr, Color{0.8, 0.95, 1, 0.9});
  cairo_set_line_width(cr, 2 * s.unit);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void flyNeedle(cairo_t* cr, const Shot& s) {
  double len = 26 * s.unit, half = 2.6 * s.unit;
  double x0 = s.cx - len / 2, x1 = s.cx + len / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, s.cy - half);
  cairo_line_to(cr, x1 - 6 * s.unit, s.cy - half);
  cairo_line_to(cr, x1, s.cy);
  cairo_line_to(cr, x1 - 6 * s.unit, s.cy + half);
  cairo_line_to(cr, x0, s.cy + half);
  cairo_close_path(cr);
  paintBody(cr, s.color, s.cy - half, s.cy + half, 1.4 * s.unit);
  for (int i = 0; i < 3; ++i) {
    double x = x0 - (3 + i * 4 + 3 * s.t) * s.unit;
    cairo_new_path(cr);
    cairo_move_to(cr, x, s.cy);
    cairo_line_to(cr, x - 3 * s.unit, s.cy);
    setColor(cr, s.color.withAlpha(0.7 - i * 0.2));
    cairo_set_line_width(cr, 2 * s.unit);
    cairo_stroke(cr);
  }
}

void flyBone(cairo_t* cr, const Shot& s) {
  double u = s.unit;
  drawGlow(cr, s.cx, s.cy, 14 * u, hexColor(0x7dff6a).withAlpha(0.6));
  cairo_new_path(cr);
  cairo_move_to(cr, s.cx - 9 * u, s.cy);
  cairo_line_to(cr, s.cx + 9 * u, s.cy);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 6 * u);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    for (int k = -1; k <= 1; k += 2) {
      ellipsePath(cr, s.cx + side * 10 * u, s.cy + k * 3 * u, 3.4 * u, 3.4 * u);
      fillFlat(cr, s.color);
      strokeOutline(cr, 1.4 * u);
    }
  }
  cairo_new_path(cr);
  cairo_move_to(cr, s.cx - 9 * u, s.cy);
  cairo_line_to(cr, s.cx + 9 * u, s.cy);
  setColor(cr, s.color);
  cairo_set_line_width(cr, 3.4 * u);
  cairo_stroke(cr);
}

void flyHeart(cairo_t* cr, const Shot& s) {
  double r = (8 + std::sin(2 * kPi * s.t) * 1) * s.unit;
  drawGlow(cr, s.cx, s.cy, r * 1.8, s.color.withAlpha(0.5));
  roundHeartPath(cr, s.cx, s.cy, r);
  fillRadial(cr, s.color.shade(0.5), s.color, s.cx - r * 0.3, s.cy - r * 0.3, r * 1.2);
  strokeOutline(cr, 1.6 * s.unit);
  drawSparkle(cr, s.cx + r, s.cy - r, 3 * s.unit, {1, 1, 1, 1});
}

struct ShotStyle {
  void (*draw)(cairo_t*, const Shot&);
  unsigned color;
};

const std::map<std::string, ShotStyle>& shotStyles() {
  static const std::map<std::string, ShotStyle> styles = {
      {"bubble", {flyBubble, 0x9be7ff}}, {"ink", {flyInk, 0x4b2a7a}},     {"ring", {flyRingPiece, 0x6fe08a}},
      {"wind", {flyWind, 0xbff6ff}},     {"beam", {flyBeam, 0x8fe9ff}},   {"star", {flyStar, 0xffd23c}},
      {"fin", {flyFin, 0x8da3b8}},       {"needle", {flyNeedle, 0xff9bd0}}, {"bone", {flyBone, 0xf3ecd2}},
      {"heart", {flyHeart, 0xff6fb0}},
  };
  return styles;
}

}  // namespace

void paintProjectile(cairo_t* cr, double width, double height, const Params& params) {
  std::string styleName = params.requiredText("style");
  auto it = shotStyles().find(styleName);
  if (it == shotStyles().end()) throw ArtError("unknown projectile style \"" + styleName + "\"");
  int frames = std::max(1, params.integer("frames", 1));
  // Drawn in a frame turned a quarter to the left: its x runs up the
  // picture, its y across it.
  const double along = height, across = width;
  cairo_save(cr);
  cairo_translate(cr, width / 2, height / 2);
  cairo_rotate(cr, -kPi / 2);
  cairo_translate(cr, -along / 2, -across / 2);
  Shot shot{along / 2, across / 2, std::min(width, height) / 40.0,
            double(params.integer("frame", 1) - 1) / frames, params.integer("level", 1),
            params.color("color", hexColor(it->second.color))};
  it->second.draw(cr, shot);
  cairo_restore(cr);
}

}  // namespace art
