// The shop's pictures. "part":
//   backdrop   the whole screen: deep water lit from above, sand and a
//              "label" ribbon at the top
//   well       the dark inset the article list scrolls in
//   tab        a tab label; "label", "selected" 1 (bright) or 0 (dim)
//   cell       the body of one list row: a bubble socket for the icon and a
//              price plate on the right
//   plate      the dark pill under a counter
//   diamond    the diamond gem
//   crazy      the crazy item: a flame in a glass orb
//   showcase   an article shown large on a lit stage; "subject" is a pet
//              kind (skeleton, mermaid, ...) or crazy
//   name       an article's name in the interface's lettering; "label"

#include <cmath>

#include "tools/art/lettering.h"
#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

LetteringStyle whiteLetters(double rim) { return {{1, 1, 1, 1}, {0.9, 0.96, 1, 1}, rim, rim * 0.5}; }

// Painted from back to front: water, light, sand, bubbles, then the ribbon with its label. Each
// layer covers the earlier ones, so moving a step changes what is hidden. The measures are
// fractions of the width and height, so the scene follows the picture's size.
void paintBackdrop(cairo_t* cr, double w, double h, const Params& params) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, hexColor(0x2b8fc4), hexColor(0x0b2f5c), 0, h);
  // Soft patches of light from the surface.
  for (int i = 0; i < 4; ++i) drawGlow(cr, w * (0.15 + 0.24 * i), h * 0.05, h * 0.35, Color{1, 1, 1, 0.1});
  // Cairo adds to the current path until it is cleared, so anything left over would be filled
  // together with the sand.
  cairo_new_path(cr);
  blobPath(cr, w * 0.5, h * 1.55, w * 0.75, 9, 0.02, 0.4);
  fillLitFromAbove(cr, hexColor(0xe6c98c), h * 0.85, h);
  cairo_new_path(cr);
  // Each row holds x and y as fractions of the picture and a size meant for a height of 320. The
  // division by 320 below scales it, so 10 becomes 20 in a picture 640 high.
  const double bubbles[][3] = {{0.04, 0.7, 10}, {0.07, 0.6, 6}, {0.96, 0.5, 9}, {0.93, 0.42, 5}, {0.5, 0.3, 4}};
  for (const auto& b : bubbles) drawBubble(cr, b[0] * w, b[1] * h, b[2] * h / 320, 0.5);
  double ribbonW = w * 0.3, ribbonH = h * 0.1;
  roundedRectPath(cr, (w - ribbonW) / 2, h * 0.015, ribbonW, ribbonH, ribbonH / 2);
  paintBody(cr, hexColor(0xf2a33a), h * 0.015, h * 0.015 + ribbonH, h * 0.008);
  drawLettering(cr, params.text("label", ""), w / 2, h * 0.015 + ribbonH / 2, ribbonH * 0.62,
                whiteLetters(h * 0.008), ribbonW * 0.85);
}

// Opaque: the shop's backdrop (water over a sand dune) would otherwise show
// its dune line through the list as a slanted edge.
void paintWell(cairo_t* cr, double w, double h) {
  roundedRectPath(cr, 3, 3, w - 6, h - 6, 24);
  fillDeepWater(cr, 3, h - 3);
  strokeOutline(cr, 5);
  roundedRectPath(cr, 10, 10, w - 20, h - 20, 18);
  setColor(cr, Color{1, 1, 1, 0.18});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void paintTab(cairo_t* cr, double w, double h, const Params& params) {
  bool selected = params.integer("selected", 0) != 0;
  Color body = selected ? hexColor(0xffb23e) : hexColor(0x3a6f9e);
  double r = h * 0.4;
  cairo_new_path(cr);
  cairo_move_to(cr, 3, h - 3);
  // cairo_arc first draws a straight line from the current point to its own start, which supplies
  // the left side here and the top edge at the second arc. Angles grow clockwise on screen because
  // y points down, so kPi to 1.5 * kPi turns from left to top. The bottom corners stay square.
  cairo_arc(cr, 3 + r, 3 + r, r, kPi, 1.5 * kPi);
  cairo_arc(cr, w - 3 - r, 3 + r, r, 1.5 * kPi, 2 * kPi);
  cairo_line_to(cr, w - 3, h - 3);
  cairo_close_path(cr);
  paintBody(cr, body, 3, h - 3, 4);
  Color ink = selected ? Color{1, 1, 1, 1} : Color{0.75, 0.85, 0.95, 1};
  drawLettering(cr, params.text("label", ""), w / 2, h * 0.55, h * 0.5, {ink, ink.shade(-0.1), 4, 0}, w * 0.8);
}

void drawDiamond(cairo_t* cr, double cx, double cy, double s) {
  // Offsets from the centre as fractions of s: the gem is 1.0 s wide and reaches from 0.42 s above
  // the centre to 0.48 s below it.
  const double outline[][2] = {{-0.5, -0.15}, {-0.28, -0.42}, {0.28, -0.42}, {0.5, -0.15}, {0, 0.48}};
  cairo_new_path(cr);
  // After cairo_new_path the first cairo_line_to acts as a move, so the loop needs no special
  // first point.
  for (const auto& p : outline) cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
  cairo_close_path(cr);
  fillLitFromAbove(cr, hexColor(0x53d8ff), cy - 0.42 * s, cy + 0.48 * s);
  strokeOutline(cr, s * 0.07);
  // The facet lines repeat numbers from the outline: the cross line joins its two side corners and
  // the other two meet at its lower tip. If the outline changes, these must change with it.
  cairo_move_to(cr, cx - 0.5 * s, cy - 0.15 * s);
  cairo_line_to(cr, cx + 0.5 * s, cy - 0.15 * s);
  cairo_move_to(cr, cx - 0.14 * s, cy - 0.42 * s);
  cairo_line_to(cr, cx, cy + 0.48 * s);
  cairo_line_to(cr, cx + 0.14 * s, cy - 0.42 * s);
  setColor(cr, Color{1, 1, 1, 0.55});
  cairo_set_line_width(cr, s * 0.035);
  cairo_stroke(cr);
  drawSparkle(cr, cx - 0.22 * s, cy - 0.28 * s, s * 0.1, Color{1, 1, 1, 1});
}

// The glow is drawn at 1.3 r, beyond the orb itself. paintShop passes 0.36 of the smaller side, so
// the glow reaches 0.468 of it and stays inside the picture.
void drawCrazyOrb(cairo_t* cr, double cx, double cy, double r) {
  drawGlow(cr, cx, cy, r * 1.3, hexColor(0xffd23c).withAlpha(0.6));
  ellipsePath(cr, cx, cy, r, r);
  fillRadial(cr, hexColor(0xfff1b0), hexColor(0xff7a1f), cx - r * 0.3, cy - r * 0.3, r * 1.3);
  strokeOutline(cr, r * 0.1);
  cairo_new_path(cr);
  // The flame is three joined curves: down the right side to the base, up the left side to a notch
  // at 0.3 r above the centre, and back to the tip. The last point equals the first, which closes
  // the shape for its outline.
  cairo_move_to(cr, cx, cy - r * 0.65);
  cairo_curve_to(cr, cx + r * 0.55, cy - r * 0.1, cx + r * 0.45, cy + r * 0.55, cx, cy + r * 0.6);
  cairo_curve_to(cr, cx - r * 0.45, cy + r * 0.55, cx - r * 0.55, cy - r * 0.05, cx - r * 0.1, cy - r * 0.3);
  cairo_curve_to(cr, cx - r * 0.05, cy - r * 0.05, cx + r * 0.1, cy - r * 0.2, cx, cy - r * 0.65);
  fillLitFromAbove(cr, hexColor(0xff3d2e), cy - r * 0.65, cy + r * 0.6);
  strokeOutline(cr, r * 0.06);
  drawHighlight(cr, cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.12);
}

// The socket is measured by the height alone, so it stays round in a row of any length, while the
// price plate is placed by the width. In a 400x100 row the socket is centred at (50, 50) with
// radius 38 and the plate runs from x 220 to 380.
void paintCell(cairo_t* cr, double w, double h) {
  roundedRectPath(cr, 3, 3, w - 6, h - 6, h * 0.3);
  paintBody(cr, hexColor(0x4db6e6), 3, h - 3, 4);
  ellipsePath(cr, h * 0.5, h * 0.5, h * 0.38, h * 0.38);
  fillRadial(cr, hexColor(0xe8fbff), hexColor(0x8fd3f0), h * 0.42, h * 0.38, h * 0.45);
  strokeOutline(cr, 3);
  roundedRectPath(cr, w * 0.55, h * 0.58, w * 0.4, h * 0.3, h * 0.15);
  fillFlat(cr, hexColor(0x0b2f5c).withAlpha(0.75));
  cairo_new_path(cr);
}

void paintPlate(cairo_t* cr, double w, double h) {
  // A corner radius of half the inner height makes the ends full half circles; this needs a
  // picture at least as wide as it is high.
  roundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  fillFlat(cr, hexColor(0x06203f).withAlpha(0.8));
  strokeOutline(cr, 3);
}

void paintShowcase(cairo_t* cr, double w, double h, const Params& params) {
  drawGlow(cr, w / 2, h * 0.5, w * 0.5, hexColor(0xbff4ff).withAlpha(0.7));
  for (int i = 0; i < 10; ++i) {  // rays of the stage light
    // Ten rays stand 36 degrees apart, and each is about 13 degrees wide, which leaves gaps of
    // about 23 degrees.
    double a = i * kPi / 5;
    cairo_move_to(cr, w / 2, h / 2);
    cairo_arc(cr, w / 2, h / 2, w * 0.48, a, a + kPi / 14);
    cairo_close_path(cr);
  }
  fillFlat(cr, Color{1, 1, 1, 0.12});
  // Drops the rays from the path, so that they don't become part of the first shape of the
  // subject.
  cairo_new_path(cr);
  std::string subject = params.requiredText("subject");
  if (subject == "crazy") {
    drawCrazyOrb(cr, w / 2, h / 2, w * 0.3);
    return;
  }
  // Each subject other than "crazy" goes to paintPet as a kind, so the list of pets isn't repeated
  // here. Level and pose are fixed, and the caller's own parameters aren't passed on.
  Params pet;
  pet.setText("kind", subject);
  pet.setNumber("level", 3);
  pet.setText("pose", "stand");
  paintPet(cr, w, h, pet);
}

}  // namespace

// The factors leave a margin around the centred items: the diamond is as wide as its size
// argument, so 0.9 makes it fill nine tenths of the smaller side. An unknown part throws, so a
// typing error in a recipe can't yield an empty picture.
void paintShop(cairo_t* cr, double width, double height, const Params& params) {
  std::string part = params.requiredText("part");
  if (part == "backdrop") return paintBackdrop(cr, width, height, params);
  if (part == "well") return paintWell(cr, width, height);
  if (part == "tab") return paintTab(cr, width, height, params);
  if (part == "cell") return paintCell(cr, width, height);
  if (part == "plate") return paintPlate(cr, width, height);
  if (part == "diamond") return drawDiamond(cr, width / 2, height / 2, std::min(width, height) * 0.9);
  if (part == "crazy") return drawCrazyOrb(cr, width / 2, height / 2, std::min(width, height) * 0.36);
  if (part == "showcase") return paintShowcase(cr, width, height, params);
  if (part == "name") {
    return drawLettering(cr, params.requiredText("label"), width / 2, height / 2, height * 0.7,
                         {hexColor(0xfff3a8), hexColor(0xffb43a), height * 0.1, 0}, width * 0.95);
  }
  throw ArtError("unknown shop part \"" + part + "\"");
}

}  // namespace art
