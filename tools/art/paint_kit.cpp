/*
 * Lays down the cairo paths, fills and strokes that pictures are composed from. A path function
 * drops the current path and leaves its own in the context, a fill paints that path and keeps it,
 * and strokeOutline paints and consumes it, so the working order is path, fill, outline. Details
 * that end on a fill clear the path themselves, or the next arc or line would join on to the
 * leftover shape. The context is the only shared state: colours, line widths, caps and joins set
 * here stay set for the caller.
 */
#include "tools/art/paint_kit.h"

#include <cmath>
#include <cstdlib>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Moves each channel the given share of the way to 1 or 0 and keeps alpha: 0.4 becomes 0.61 at
// 0.35 and 0.3 at -0.25.
Color Color::shade(double amount) const {
  double target = amount >= 0 ? 1.0 : 0.0;
  double t = std::fabs(amount);
  return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
}

// Writes out only on success, so a caller's default survives a rejected text.
bool parseColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  char* end = nullptr;
  unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
  // strtoul stops at the first character it cannot use, so "#12g456" leaves end on the g and is
  // refused.
  if (*end != '\0') return false;
  unsigned long alpha = 255;
  if (text.size() == 9) {
    alpha = value & 0xff;
    // Drops the alpha byte so the rgb lands in the low 24 bits: "#ff800080" gives alpha 128 and
    // value 0xff8000.
    value >>= 8;
  }
  out = hexColor(static_cast<unsigned>(value));
  out.a = alpha / 255.0;
  return true;
}

Color hexColor(unsigned rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, 1};
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Capped at half the shorter side so corners never overlap: a 100 by 20 box asked for radius 34
  // gets 10 and becomes a pill.
  double r = std::fmin(radius, std::fmin(w, h) / 2);
  cairo_new_path(cr);
  // cairo_arc draws a line from the current point to its start, so the four corners taken
  // clockwise from the top right also produce the straight sides.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  // Only the path is built under the scale. Restoring before any stroke keeps the outline equally
  // wide all round; rx and ry must not be zero, since cairo rejects such a matrix.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
}

// Samples the circle every 5 degrees, with the radius swinging between radius * (1 - wobble) and
// radius * (1 + wobble). A whole number of lobes makes the last point meet the first.
void blobPath(cairo_t* cr, double cx, double cy, double radius, int lobes, double wobble, double phase) {
  cairo_new_path(cr);
  const int steps = 72;
  for (int i = 0; i <= steps; ++i) {
    double a = 2 * kPi * i / steps;
    double r = radius * (1 + wobble * std::sin(lobes * a + phase));
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // With turn 0 the first outer point is straight up, as y grows downwards; four points give
    // eight corners 45 degrees apart, alternating outer and inner.
    double a = turn - kPi / 2 + kPi * i / points;
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void roundHeartPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + r);
  cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.2, cx - r * 0.7, cy - r * 1.3, cx, cy - r * 0.45);
  cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.3, cx + r * 1.6, cy - r * 0.2, cx, cy + r);
  cairo_close_path(cr);
}

void fillFlat(cairo_t* cr, Color c) {
  setColor(cr, c);
  cairo_fill_preserve(cr);
}

void fillLitFromAbove(cairo_t* cr, Color base, double top, double bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
  Color light = base.shade(0.35), dark = base.shade(-0.25);
  cairo_pattern_add_color_stop_rgba(gradient, 0, light.r, light.g, light.b, base.a);
  cairo_pattern_add_color_stop_rgba(gradient, 0.55, base.r, base.g, base.b, base.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, dark.r, dark.g, dark.b, base.a);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this releases just the local one.
  cairo_pattern_destroy(gradient);
}

void fillVertical(cairo_t* cr, Color top, Color bottom, double y0, double y1) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

void fillDeepWater(cairo_t* cr, double y0, double y1) {
  fillVertical(cr, hexColor(0x0a2646), hexColor(0x103e62), y0, y1);
}

void fillRadial(cairo_t* cr, Color inner, Color outer, double cx, double cy, double radius) {
  cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(gradient, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
}

void strokeOutline(cairo_t* cr, double width) {
  setColor(cr, kOutline);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The fill goes first because the stroke is centred on the path and its inner half must lie over
// the fill.
void paintBody(cairo_t* cr, Color base, double top, double bottom, double outlineWidth) {
  fillLitFromAbove(cr, base, top, bottom);
  strokeOutline(cr, outlineWidth);
}

void drawEye(cairo_t* cr, double cx, double cy, double radius, double lookX, double lookY) {
  ellipsePath(cr, cx, cy, radius, radius * 1.1);
  fillFlat(cr, {1, 1, 1, 1});
  strokeOutline(cr, std::fmax(1.0, radius * 0.3));
  double pr = radius * 0.55;
  // lookX and lookY are meant for -1..1: at radius 10 a full sideways look shifts the pupil 3.5,
  // and its 5.5 half-width then ends at 9, still inside the white.
  ellipsePath(cr, cx + lookX * radius * 0.35, cy + lookY * radius * 0.35, pr, pr * 1.1);
  fillFlat(cr, kOutline);
  cairo_new_path(cr);
  ellipsePath(cr, cx + lookX * radius * 0.35 - pr * 0.35, cy + lookY * radius * 0.35 - pr * 0.4, pr * 0.35,
              pr * 0.35);
  fillFlat(cr, {1, 1, 1, 0.95});
  cairo_new_path(cr);
}

void drawAngryBrow(cairo_t* cr, double cx, double cy, double radius, bool leftEye) {
  // Mirrors the brow so that its lower end faces the nose on either eye.
  double s = leftEye ? 1 : -1;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * radius * 1.1, cy - radius * 1.5);
  cairo_line_to(cr, cx + s * radius * 1.0, cy - radius * 0.95);
  strokeOutline(cr, std::fmax(1.5, radius * 0.45));
}

void drawFin(cairo_t* cr, double baseX, double baseY, double tipX, double tipY, double width, Color c,
             double outlineWidth) {
  double dx = tipX - baseX, dy = tipY - baseY;
  double len = std::hypot(dx, dy);
  // A fin of no length has no direction, and the normal below would divide by zero.
  if (len <= 0) return;
  // Half the width along the unit normal: a fin from (0,0) to (10,0) of width 4 has its base
  // corners at (0,2) and (0,-2).
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, baseX + nx, baseY + ny);
  cairo_curve_to(cr, baseX + nx + dx * 0.5, baseY + ny + dy * 0.5, tipX + nx * 0.6, tipY + ny * 0.6, tipX, tipY);
  cairo_curve_to(cr, tipX - nx * 0.2, tipY - ny * 0.2, baseX - nx + dx * 0.4, baseY - ny + dy * 0.4, baseX - nx,
                 baseY - ny);
  cairo_close_path(cr);
  fillLitFromAbove(cr, c, std::fmin(baseY, tipY) - width / 2, std::fmax(baseY, tipY) + width / 2);
  strokeOutline(cr, outlineWidth);
}

void drawBubble(cairo_t* cr, double cx, double cy, double radius, double alpha) {
  ellipsePath(cr, cx, cy, radius, radius);
  fillRadial(cr, Color{0.85, 0.97, 1, 0.15 * alpha}, Color{0.55, 0.85, 1, 0.55 * alpha}, cx, cy, radius);
  setColor(cr, Color{0.2, 0.5, 0.8, 0.7 * alpha});
  cairo_set_line_width(cr, std::fmax(1.0, radius * 0.2));
  cairo_stroke_preserve(cr);
  setColor(cr, Color{1, 1, 1, 0.9 * alpha});
  cairo_set_line_width(cr, std::fmax(0.6, radius * 0.09));
  cairo_stroke(cr);
  drawHighlight(cr, cx - radius * 0.35, cy - radius * 0.4, radius * 0.28, radius * 0.18);
}

void drawGlow(cairo_t* cr, double cx, double cy, double radius, Color c) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  // Fades to the same colour at zero alpha, so the edge does not shift in hue.
  fillRadial(cr, c, c.withAlpha(0), cx, cy, radius);
  cairo_new_path(cr);
}

void drawHighlight(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipsePath(cr, cx, cy, rx, ry);
  fillFlat(cr, Color{1, 1, 1, 0.55});
  cairo_new_path(cr);
}

void drawSparkle(cairo_t* cr, double cx, double cy, double radius, Color c) {
  drawGlow(cr, cx, cy, radius * 1.2, c.withAlpha(0.6));
  starPath(cr, cx, cy, radius, radius * 0.22, 4, 0);
  fillFlat(cr, Color{1, 1, 1, 1});
  setColor(cr, c);
  cairo_set_line_width(cr, std::fmax(1.0, radius * 0.12));
  cairo_stroke(cr);
}

void drawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill,
               double rimWidth, double maxWidth) {
  cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  double wide = extents.width + rimWidth;
  if (maxWidth > 0 && wide > maxWidth) {
    // Shrinks in proportion: size 28 measuring 150 with its rim against a limit of 120 becomes
    // 22.4. The extents are measured again because the centring below relies on them.
    cairo_set_font_size(cr, size * maxWidth / wide);
    cairo_text_extents(cr, text.c_str(), &extents);
  }
  cairo_new_path(cr);
  // Subtracting the bearings centres the inked box itself, not the pen origin on the baseline.
  cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
  cairo_text_path(cr, text.c_str());
  setColor(cr, kOutline);
  cairo_set_line_width(cr, rimWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The rim is stroked before the fill, which covers its inner half and keeps the letters' full
  // weight.
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_fill(cr);
}

}  // namespace art
