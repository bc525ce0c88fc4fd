// The world map's small pieces: level nodes, the furthest-level marker, the
// gift boxes and the diamond badge of the frame.

#include <cmath>
#include <string>

#include "tools/art/world_map_art.h"

namespace art::world_map_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Unknown looks throw here, and paintNode calls this before its first drawing step, so a bad
// recipe leaves the surface untouched. paintNode compares "black" and "gold" again for its extras,
// so a renamed look must change there too.
Color nodeColor(const std::string& look) {
  if (look == "blue") return hexColor(0x2fa8e8);
  if (look == "red") return hexColor(0xe8473f);
  if (look == "gold") return hexColor(0xf2b630);
  if (look == "black") return hexColor(0x4a4f60);
  throw ArtError("node look must be blue, red, gold or black");
}

void padlock(cairo_t* cr, double cx, double cy, double s) {
  // cairo_arc draws a line from the current point to the start of the arc when there is one, so
  // the old path has to go first.
  cairo_new_path(cr);
  // Cairo's y axis points down, so angles from pi to 2 pi run over the top and give the upper half
  // circle. Both ends land at cy - 0.25 s, the top edge of the lock's body, which is painted
  // afterwards.
  cairo_arc(cr, cx, cy - s * 0.25, s * 0.3, kPi, 2 * kPi);
  cairo_set_line_width(cr, s * 0.14);
  setColor(cr, hexColor(0xc9ced8));
  cairo_stroke(cr);
  roundedRectPath(cr, cx - s * 0.45, cy - s * 0.25, s * 0.9, s * 0.7, s * 0.12);
  paintBody(cr, hexColor(0xc9ced8), cy - s * 0.25, cy + s * 0.45, s * 0.08);
}

// A crown for boss levels, over the badge's top.
void crown(cairo_t* cr, double cx, double cy, double s) {
  // s is half the crown's width. The outline runs from the bottom left over three points to the
  // bottom right, with the middle point the highest at cy - 0.6 s.
  cairo_move_to(cr, cx - s, cy + s * 0.5);
  cairo_line_to(cr, cx - s, cy - s * 0.3);
  cairo_line_to(cr, cx - s * 0.5, cy + s * 0.1);
  cairo_line_to(cr, cx, cy - s * 0.6);
  cairo_line_to(cr, cx + s * 0.5, cy + s * 0.1);
  cairo_line_to(cr, cx + s, cy - s * 0.3);
  cairo_line_to(cr, cx + s, cy + s * 0.5);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0xffd23c), cy - s * 0.6, cy + s * 0.5, s * 0.18);
}

// Three star slots along the bottom of the badge, the earned ones lit.
void starRow(cairo_t* cr, double cx, double cy, double r, int stars) {
  for (int i = 0; i < 3; ++i) {
    // The slots sit 2.1 r apart, which leaves 0.1 r between neighbouring stars, and the middle one
    // is raised. With cx = 100 and r = 10 the centres are at 79, 100 and 121.
    double x = cx + (i - 1) * r * 2.1, y = cy - (i == 1 ? r * 0.35 : 0);
    starPath(cr, x, y, r, r * 0.45, 5, 0);
    // Slots light from the left: stars = 2 lights slots 0 and 1. The outline below reuses the
    // star's path, so it relies on fillFlat leaving that path in place.
    fillFlat(cr, i < stars ? hexColor(0xffe14a) : Color{0.1, 0.12, 0.2, 0.55});
    strokeOutline(cr, r * 0.25);
  }
}

}  // namespace

void paintNode(cairo_t* cr, double width, double height, const Params& params) {
  std::string look = params.requiredText("look");
  Color base = nodeColor(look);
  bool boss = params.integer("boss", 0) != 0;
  int stars = params.integer("stars", 0);
  if (stars < 0 || stars > 3) throw ArtError("node stars must be 0 to 3");
  double s = std::fmin(width, height);
  // On a 100 by 100 canvas s is 100, the centre is (50, 52) and r is 40, so the badge covers y 12
  // to 92. That leaves room for the crown above, whose top point is at about y 3, and for the
  // shadow below, which ends at y 97.
  double cx = width / 2, cy = height * 0.52, r = s * 0.4;
  // The shadow is painted first so that the badge hides its upper part.
  ellipsePath(cr, cx, height - s * 0.1, r * 0.9, s * 0.07);
  fillFlat(cr, Color{0, 0, 0, 0.25});
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy, r, r);
  paintBody(cr, base, cy - r, cy + r, s * 0.05);
  ellipsePath(cr, cx, cy, r * 0.74, r * 0.74);
  setColor(cr, Color{1, 1, 1, 0.35});
  cairo_set_line_width(cr, s * 0.03);
  cairo_stroke(cr);
  drawHighlight(cr, cx - r * 0.35, cy - r * 0.5, r * 0.3, r * 0.16);
  // A black node shows the padlock in place of the star row, so its "stars" value is range-checked
  // but not drawn.
  if (look == "black") padlock(cr, cx, cy - r * 0.1, r * 0.8);
  else starRow(cr, cx, cy + r * 0.35, r * 0.22, stars);
  if (look == "gold") drawSparkle(cr, cx + r * 0.7, cy - r * 0.7, r * 0.28, hexColor(0xfff3a0));
  // The crown comes last because it overlaps the top edge of the badge.
  if (boss) crown(cr, cx, cy - r * 0.95, r * 0.45);
}

void paintMarker(cairo_t* cr, double width, double height, const Params& params) {
  std::string part = params.requiredText("part");
  if (part == "ring") {
    // Half the stroke falls outside the ellipse. On a 100 by 50 canvas the ring reaches 45 + 3 =
    // 48 from the centre sideways and 20 + 3 = 23 up and down, just inside the edges.
    ellipsePath(cr, width / 2, height / 2, width * 0.45, height * 0.4);
    setColor(cr, Color{1, 0.95, 0.5, 0.85});
    cairo_set_line_width(cr, height * 0.12);
    cairo_stroke(cr);
    return;
  }
  if (part != "arrow") throw ArtError("marker part must be arrow or ring");
  double w = width, h = height;
  // The shaft takes the middle 0.4 of the width down to half height, where the head widens to 0.84
  // and then runs to a tip at 0.94 h.
  cairo_move_to(cr, w * 0.3, h * 0.06);
  cairo_line_to(cr, w * 0.7, h * 0.06);
  cairo_line_to(cr, w * 0.7, h * 0.5);
  cairo_line_to(cr, w * 0.92, h * 0.5);
  cairo_line_to(cr, w * 0.5, h * 0.94);
  cairo_line_to(cr, w * 0.08, h * 0.5);
  cairo_line_to(cr, w * 0.3, h * 0.5);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0xffb52e), h * 0.06, h * 0.94, w * 0.08);
}

void paintBox(cairo_t* cr, double width, double height, const Params& params) {
  std::string kind = params.requiredText("kind");
  // Silver's colour is also the fallback for an unknown kind, which the next line rejects before
  // anything is drawn. The kind is required even for the glow, whose colour doesn't depend on it.
  Color body = kind == "pet" ? hexColor(0xc77dff) : kind == "gold" ? hexColor(0xf2b630) : hexColor(0xb9c3cf);
  if (kind != "pet" && kind != "gold" && kind != "silver") throw ArtError("box kind must be pet, gold or silver");
  std::string part = params.requiredText("part");
  double w = width, h = height, line = std::fmin(w, h) * 0.08;
  if (part == "glow") {
    drawGlow(cr, w / 2, h / 2, std::fmin(w, h) / 2, Color{1, 0.95, 0.6, 0.9});
    return;
  }
  if (part == "body") {
    roundedRectPath(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.88, line);
    paintBody(cr, body, 0, h, line);
    // The ribbon is centred, as 0.42 + 0.16 / 2 = 0.5. The lid uses the same two fractions, so the
    // ribbons line up when both parts are drawn at one width; change them together.
    cairo_rectangle(cr, w * 0.42, h * 0.06, w * 0.16, h * 0.88);
    paintBody(cr, hexColor(0xff5f7a), 0, h, line * 0.6);
    return;
  }
  if (part != "lid") throw ArtError("box part must be body, lid or glow");
  // The lid starts at 0.3 h to leave room for the bow, and is 0.92 w wide against the body's 0.88
  // w, so it overhangs a little on both sides.
  roundedRectPath(cr, w * 0.04, h * 0.3, w * 0.92, h * 0.62, line);
  paintBody(cr, body.shade(0.15), h * 0.3, h, line);
  cairo_rectangle(cr, w * 0.42, h * 0.3, w * 0.16, h * 0.62);
  paintBody(cr, hexColor(0xff5f7a), 0, h, line * 0.6);
  for (double side : {-1.0, 1.0}) {
    // The loops mirror each other about the centre line and reach down to 0.42 h, below the lid's
    // top edge, so they are painted after the lid.
    ellipsePath(cr, w / 2 + side * w * 0.13, h * 0.22, w * 0.12, h * 0.2);
    paintBody(cr, hexColor(0xff5f7a), 0, h * 0.4, line * 0.6);
  }
}

void paintDiamondBadge(cairo_t* cr, double width, double height, const Params&) {
  double h = height, r = h * 0.42;
  // Sizes follow the height, and the width only stretches the plate. With h = 50 and width = 150
  // it runs from x 15 to 147. Its corner radius is half its height, which makes the ends round,
  // and the gem then covers the left one.
  roundedRectPath(cr, h * 0.3, h * 0.18, width - h * 0.36, h * 0.64, h * 0.32);
  paintBody(cr, hexColor(0x17365e), h * 0.18, h * 0.82, h * 0.06);
  double cx = h * 0.5, cy = h * 0.5;
  cairo_move_to(cr, cx - r * 0.9, cy - r * 0.3);
  cairo_line_to(cr, cx - r * 0.5, cy - r * 0.8);
  cairo_line_to(cr, cx + r * 0.5, cy - r * 0.8);
  cairo_line_to(cr, cx + r * 0.9, cy - r * 0.3);
  cairo_line_to(cr, cx, cy + r * 0.9);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0x5fe3ff), cy - r * 0.8, cy + r * 0.9, h * 0.06);
  drawHighlight(cr, cx - r * 0.3, cy - r * 0.45, r * 0.25, r * 0.12);
}

}  // namespace art::world_map_art
