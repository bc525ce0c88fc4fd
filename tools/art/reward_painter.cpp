// The pictures of the daily-reward and gift-box panels. "part":
//   belt      one link of the seven-day belt; "day" 1-7 tints it along the
//             week, "done" 1 paints the green link of a collected day
//   hole      the empty socket of a day
//   daylabel  the words "DAY n" for "day" n
//   holeglow  today's socket, lit yellow
//   goldbox   the golden box of the flawless-level gift
//   medal     the medal of the achievement-point gift
//   star      the star of the star gift

#include <cmath>

#include "tools/art/lettering.h"
#include "tools/art/painters.h"

namespace art {

namespace {

void paintBelt(cairo_t* cr, double w, double h, const Params& params) {
  bool done = params.integer("done", 0) != 0;
  int day = params.integer("day", 1);
  if (day < 1 || day > 7) throw ArtError("belt day must be 1 to 7");
  Color body = done ? hexColor(0x58d05a) : hexColor(0x3aa0d8).shade(-0.06 * (day - 1));
  roundedRectPath(cr, 2, h * 0.2, w - 4, h * 0.6, h * 0.3);
  paintBody(cr, body, h * 0.2, h * 0.8, 3);
  for (int i = 1; i < 4; ++i) {  // the stitches of the link
    cairo_move_to(cr, w * i / 4.0, h * 0.3);
    cairo_line_to(cr, w * i / 4.0, h * 0.7);
  }
  setColor(cr, Color{1, 1, 1, 0.35});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  if (!done) return;
  cairo_move_to(cr, w * 0.38, h * 0.5);
  cairo_line_to(cr, w * 0.47, h * 0.64);
  cairo_line_to(cr, w * 0.64, h * 0.36);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, h * 0.16);
  cairo_stroke_preserve(cr);
  setColor(cr, Color{1, 1, 1, 1});
  cairo_set_line_width(cr, h * 0.08);
  cairo_stroke(cr);
}

void paintSocket(cairo_t* cr, double w, double h, Color rim, Color inner) {
  double r = std::min(w, h) / 2 - 3;
  ellipsePath(cr, w / 2, h / 2, r, r);
  fillRadial(cr, inner, rim, w / 2, h * 0.4, r * 1.2);
  strokeOutline(cr, 4);
  ellipsePath(cr, w / 2, h / 2, r * 0.78, r * 0.78);
  setColor(cr, Color{1, 1, 1, 0.3});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void paintDayLabel(cairo_t* cr, double w, double h, const Params& params) {
  LetteringStyle white{{1, 1, 1, 1}, {0.85, 0.95, 1, 1}, h * 0.14, 0};
  drawLettering(cr, "DAY " + std::to_string(params.integer("day", 1)), w / 2, h / 2, h * 0.8, white, w * 0.95);
}

void paintHoleGlow(cairo_t* cr, double w, double h) {
  drawGlow(cr, w / 2, h / 2, std::min(w, h) / 2, hexColor(0xffe14d).withAlpha(0.9));
  paintSocket(cr, w, h, hexColor(0xffb23e), hexColor(0xfff3a8).withAlpha(0.4));
}

void paintGoldBox(cairo_t* cr, double w, double h) {
  roundedRectPath(cr, w * 0.12, h * 0.4, w * 0.76, h * 0.5, w * 0.06);
  paintBody(cr, hexColor(0xffc83a), h * 0.4, h * 0.9, 3);
  roundedRectPath(cr, w * 0.06, h * 0.24, w * 0.88, h * 0.2, w * 0.05);
  paintBody(cr, hexColor(0xffd966), h * 0.24, h * 0.44, 3);
  cairo_rectangle(cr, w * 0.44, h * 0.24, w * 0.12, h * 0.66);
  paintBody(cr, hexColor(0xe8505a), h * 0.24, h * 0.9, 2);
  drawSparkle(cr, w * 0.8, h * 0.16, w * 0.1, Color{1, 1, 1, 1});
}

void paintMedal(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.3, 0);
  cairo_line_to(cr, w * 0.45, h * 0.45);
  cairo_line_to(cr, w * 0.55, h * 0.45);
  cairo_line_to(cr, w * 0.7, 0);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0x3aa0d8), 0, h * 0.45, 2);
  ellipsePath(cr, w / 2, h * 0.64, w * 0.3, w * 0.3);
  paintBody(cr, hexColor(0xd8dde6), h * 0.34, h * 0.94, 3);
  starPath(cr, w / 2, h * 0.64, w * 0.17, w * 0.08, 5, 0);
  fillFlat(cr, hexColor(0xffffff));
  cairo_new_path(cr);
}

void paintStar(cairo_t* cr, double w, double h) {
  starPath(cr, w / 2, h * 0.54, std::min(w, h) * 0.46, std::min(w, h) * 0.2, 5, 0);
  paintBody(cr, hexColor(0xffd23c), h * 0.08, h * 0.95, 3);
  drawHighlight(cr, w * 0.42, h * 0.4, w * 0.08, h * 0.05);
}

}  // namespace

void paintReward(cairo_t* cr, double width, double height, const Params& params) {
  std::string part = params.requiredText("part");
  if (part == "belt") return paintBelt(cr, width, height, params);
  if (part == "hole") return paintSocket(cr, width, height, hexColor(0x1c6896), hexColor(0x0a2646));
  if (part == "daylabel") return paintDayLabel(cr, width, height, params);
  if (part == "holeglow") return paintHoleGlow(cr, width, height);
  if (part == "goldbox") return paintGoldBox(cr, width, height);
  if (part == "medal") return paintMedal(cr, width, height);
  if (part == "star") return paintStar(cr, width, height);
  throw ArtError("unknown reward part \"" + part + "\"");
}

}  // namespace art
