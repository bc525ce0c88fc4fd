// The goal the monsters head for: an oyster guarding its pearl. "mood" 1 is
// calm (all lives left), 2 worried, 3 frightened; "pose" stand loops and
// "hit" flinches when a monster gets through. "frame" / "frames" as usual.

#include <cmath>

#include "tools/art/painters.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void paintGuardian(cairo_t* cr, double width, double height, const Params& params) {
  int mood = std::max(1, std::min(3, params.integer("mood", 1)));
  bool hit = params.text("pose", "stand") == "hit";
  int frame = params.integer("frame", 1), frames = std::max(1, params.integer("frames", 6));
  double t = double(frame - 1) / frames;
  double unit = std::min(width, height) / 80.0;
  double shake = hit ? std::sin(t * 6 * kPi) * 3 * (1 - t) : 0;
  double open = hit ? 0.25 : 0.6 + 0.08 * std::sin(2 * kPi * t) - (mood - 1) * 0.1;
  ellipsePath(cr, width / 2, height * 0.9, width * 0.32, height * 0.05);
  fillFlat(cr, kOutline.withAlpha(0.25));
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, width / 2 + shake * unit, height * 0.62);
  cairo_scale(cr, unit * 1.1, unit * 1.1);
  Color shell = mood == 1 ? hexColor(0xb49be0) : mood == 2 ? hexColor(0xa48ccc) : hexColor(0x9a86b0);
  cairo_new_path(cr);
  cairo_move_to(cr, -28, 0);
  cairo_curve_to(cr, -28, 22, 28, 22, 28, 0);
  cairo_close_path(cr);
  paintBody(cr, shell.shade(-0.1), 0, 18, 2.6);
  // Top shell, open behind the pearl on its back hinge.
  cairo_save(cr);
  cairo_translate(cr, 26, 0);
  cairo_rotate(cr, open);
  cairo_translate(cr, -26, 0);
  cairo_new_path(cr);
  cairo_move_to(cr, -28, 0);
  for (int i = 0; i <= 10; ++i) {
    double a = kPi + kPi * i / 10;
    double r = (i % 2 == 0) ? 28 : 26;
    cairo_line_to(cr, r * std::cos(a), r * 0.75 * std::sin(a));
  }
  cairo_close_path(cr);
  paintBody(cr, shell, -21, 0, 2.6);
  drawHighlight(cr, -8, -14, 7, 2.5);
  cairo_restore(cr);
  // The pearl, with a face, in front of the open lid.
  double py = -8 - open * 10;
  drawGlow(cr, 0, py, 18, Color{1, 1, 1, 0.6});
  ellipsePath(cr, 0, py, 12, 12);
  fillRadial(cr, {1, 1, 1, 1}, hexColor(0xf0d8ff), -4, py - 4, 14);
  strokeOutline(cr, 2.4);
  double look = hit ? 0 : std::sin(2 * kPi * t) * 0.4;
  drawEye(cr, -4.5, py - 1, 3, look, mood == 3 ? -0.3 : 0);
  drawEye(cr, 4.5, py - 1, 3, look, mood == 3 ? -0.3 : 0);
  cairo_new_path(cr);
  if (mood == 1 && !hit) {
    cairo_arc(cr, 0, py + 4, 3, 0.15 * kPi, 0.85 * kPi);
  } else if (mood == 2 && !hit) {
    cairo_move_to(cr, -3, py + 6);
    cairo_line_to(cr, 3, py + 6);
  } else {
    ellipsePath(cr, 0, py + 6, 2.2, 2.6);
  }
  strokeOutline(cr, 1.6);
  if (mood == 3 || hit) {
    cairo_new_path(cr);
    cairo_move_to(cr, -6, py + 2);
    cairo_curve_to(cr, -8, py + 6, -5, py + 8, -6, py + 2);
    fillFlat(cr, hexColor(0x6fd3ff));
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

}  // namespace art
