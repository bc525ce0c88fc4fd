// The pictures of the two small dialogs (the notice and the yes/no
// question). "part":
//   frame    the panel: a reef-blue rounded rim with a dark outline and a
//            deep-water inset where the message text reads well; "bottom"
//            the rim under the inset, in 280ths of the height (84: room for
//            a row of buttons; less for panels whose text runs low)
//   lost     the same panel after a lost level: the frightened guardian
//            fills the inset, which has no message to show
//   plaque   the title plaque; "label" (e.g. "Notice"), or a "!" without one
//   button   an answer button with a raised base; "color" (its body),
//            "label" (e.g. "OK"), or without one "symbol": check or cross
// Pictures without words are the language-neutral variants the game's
// localised picture lookup falls back to.

#include <cmath>

#include "tools/art/lettering.h"
#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

void outline(cairo_t* cr, double width, Color c = kOutline) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A soft white band across the top of a rounded shape: the wet sheen.
void sheen(cairo_t* cr, double x, double y, double w, double h, double alpha) {
  roundedRectPath(cr, x, y, w, h, h / 2);
  fillFlat(cr, Color{1, 1, 1, alpha});
  cairo_new_path(cr);
}

void ringBubble(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  outline(cr, 2, Color{1, 1, 1, 0.6});
}

// The deep-water inset of the panel frame, as x, y, width, height.
struct Inset {
  double x, y, w, h;
};

constexpr double kButtonRowRim = 84;

Inset panelInset(double w, double h, double bottomRim = kButtonRowRim) {
  double u = h / 280;
  return {22 * u, 34 * u, w - 44 * u, h - (34 + bottomRim) * u};
}

void paintPanelFrame(cairo_t* cr, double w, double h, double bottomRim = kButtonRowRim) {
  double u = h / 280;
  roundedRectPath(cr, 3 * u, 3 * u, w - 6 * u, h - 6 * u, 34 * u);
  fillVertical(cr, hexColor(0x5ccdde), hexColor(0x1c6896), 3 * u, h - 3 * u);
  outline(cr, 5 * u);
  sheen(cr, 18 * u, 10 * u, w - 36 * u, 30 * u, 0.2);
  roundedRectPath(cr, 14 * u, 14 * u, w - 28 * u, h - 28 * u, 26 * u);
  outline(cr, 2 * u, Color{1, 1, 1, 0.35});
  const Inset inset = panelInset(w, h, bottomRim);
  roundedRectPath(cr, inset.x, inset.y, inset.w, inset.h, 22 * u);
  fillDeepWater(cr, inset.y, inset.y + inset.h);
  outline(cr, 3 * u);
  // Bubbles in the rim's corners (placed for the button-row rim), at the
  // same share of the rim's depth however deep it is.
  const double insetEnd = h - bottomRim * u, depthShare = bottomRim / kButtonRowRim;
  const double bubbles[][3] = {{44, 40, 7}, {62, 54, 4}, {396, 44, 6}, {380, 58, 3.5}};
  for (const auto& b : bubbles) ringBubble(cr, b[0] * w / 440, insetEnd + b[1] * depthShare * u, b[2] * u);
}

// The frame with the guardian, frightened, in the middle of its inset: the
// picture behind the lost-level panel's title and buttons.
void paintLostPanel(cairo_t* cr, double w, double h) {
  paintPanelFrame(cr, w, h);
  const Inset inset = panelInset(w, h);
  const double side = inset.h * 0.9;
  Params frightened;
  frightened.setNumber("mood", 3);
  cairo_save(cr);
  cairo_translate(cr, inset.x + (inset.w - side) / 2, inset.y + (inset.h - side) / 2);
  paintGuardian(cr, side, side, frightened);
  cairo_restore(cr);
}

void paintTitlePlaque(cairo_t* cr, double w, double h, const Params& params) {
  double u = h / 52;
  roundedRectPath(cr, 3 * u, 3 * u, w - 6 * u, h - 6 * u, 20 * u);
  fillVertical(cr, hexColor(0xffd666), hexColor(0xe88d26), 3 * u, h - 3 * u);
  outline(cr, 4 * u);
  sheen(cr, 14 * u, 7 * u, w - 28 * u, 12 * u, 0.28);
  LetteringStyle white{{1, 1, 1, 1}, {1, 0.97, 0.88, 1}, 5 * u, 0};
  drawLettering(cr, params.text("label", "!"), w / 2, h / 2 + u, 28 * u, white, w - 24 * u);
}

void strokeSymbol(cairo_t* cr, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, width + 4);
  cairo_stroke_preserve(cr);
  setColor(cr, Color{1, 1, 1, 1});
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void drawSymbol(cairo_t* cr, const std::string& symbol, double cx, double cy, double s) {
  cairo_new_path(cr);
  if (symbol == "check") {
    cairo_move_to(cr, cx - 12 * s, cy);
    cairo_line_to(cr, cx - 3 * s, cy + 10 * s);
    cairo_line_to(cr, cx + 14 * s, cy - 11 * s);
  } else if (symbol == "cross") {
    cairo_move_to(cr, cx - 11 * s, cy - 11 * s);
    cairo_line_to(cr, cx + 11 * s, cy + 11 * s);
    cairo_move_to(cr, cx + 11 * s, cy - 11 * s);
    cairo_line_to(cr, cx - 11 * s, cy + 11 * s);
  } else {
    throw ArtError("unknown dialog button symbol \"" + symbol + "\"");
  }
  strokeSymbol(cr, 6 * s);
}

void paintAnswerButton(cairo_t* cr, double w, double h, const Params& params) {
  double u = h / 56, depth = 5 * u, radius = 18 * u;
  Color body = params.color("color", hexColor(0x4fc25a));
  // The raised base under the body gives the pressed look room to sink.
  roundedRectPath(cr, 3 * u, 3 * u + depth, w - 6 * u, h - 6 * u - depth, radius);
  fillFlat(cr, body.shade(-0.55));
  outline(cr, 4 * u);
  double bodyHeight = h - 6 * u - depth;
  roundedRectPath(cr, 3 * u, 3 * u, w - 6 * u, bodyHeight, radius);
  fillVertical(cr, body.shade(0.35), body.shade(-0.15), 3 * u, 3 * u + bodyHeight);
  outline(cr, 4 * u);
  sheen(cr, 16 * u, 8 * u, w - 32 * u, 10 * u, 0.32);
  double cy = 3 * u + bodyHeight / 2;
  if (params.has("label")) {
    LetteringStyle white{{1, 1, 1, 1}, {0.93, 1, 0.93, 1}, 5 * u, 0};
    drawLettering(cr, params.text("label", ""), w / 2, cy, 28 * u, white, w - 30 * u);
  } else {
    drawSymbol(cr, params.requiredText("symbol"), w / 2, cy, u);
  }
}

}  // namespace

void paintDialog(cairo_t* cr, double width, double height, const Params& params) {
  std::string part = params.requiredText("part");
  if (part == "frame") {
    paintPanelFrame(cr, width, height, params.number("bottom", kButtonRowRim));
  } else if (part == "lost") {
    paintLostPanel(cr, width, height);
  } else if (part == "plaque") {
    paintTitlePlaque(cr, width, height, params);
  } else if (part == "button") {
    paintAnswerButton(cr, width, height, params);
  } else {
    throw ArtError("unknown dialog part \"" + part + "\"");
  }
}

}  // namespace art
