// Still pictures for the battle's skeletal effects; the animation files
// move, scale and fade them. Every picture is centred in its area and
// scales with it. "kind":
//   word    lettering ("label") in "color" with a dark rim, e.g. "GO!"
//   banner  a ribbon in "color" carrying "label"
//   ring    a bright shock ring in "color"      glow   a soft light in "color"
//   spark   a four-point twinkle in "color"     star   a plump star in "color"
//   heart   a heart in "color"                  swirl  a charm spiral in "color"
//   rune    a summoning circle in "color"       sword  a glowing sword (attack up)
//   orb     an energy orb with a bolt in "color"
//   rocket  a rocket flying up                  blast  an explosion burst
//   ufo     the flying saucer; "lit" 0 or 1 picks which lights shine
//   beam    the saucer's thrust cone

#include <cmath>
#include <map>

#include "tools/art/lettering.h"
#include "tools/art/painters.h"

namespace art {

namespace {

// Paints one still effect picture per call onto a cairo context. paintBattleFx reads "kind", finds
// the matching painter in the table behind fxKinds and hands it an Area with the size, the centre
// and the unit worked out from the picture's width and height. The painters share no state of
// their own, but line width, cap, join and the current path live in the context and carry over
// from one step to the next. Parts are laid down back to front, so the order of the calls decides
// what covers what.
constexpr double kPi = 3.14159265358979323846;

// Filled by position in paintBattleFx, so the order of the fields matters. It holds the caller's
// Params by reference and must not outlive that call. A 200 by 120 picture gives u = 1.2, so a
// stroke of 6 units is 7.2 wide.
struct Area {
  double w, h, cx, cy;
  double u;  // one unit: a hundredth of the shorter side
  const Params& params;
  // Each kind brings its own default colour. The sword, rocket, blast and saucer painters don't
  // ask for it, so "color" has no effect on them.
  Color color(unsigned fallback) const { return params.color("color", hexColor(fallback)); }
};

// Keeps the path after stroking, so a narrower stroke can be laid over a wider one on the same
// line. The caller has to end the path itself, with a plain cairo_stroke or cairo_new_path, or it
// would join the next shape.
void strokeWith(cairo_t* cr, Color c, double width) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
}

void drawWord(cairo_t* cr, const Area& a) {
  Color c = a.color(0xffe14d);
  LetteringStyle style{c.shade(0.55), c.shade(-0.1), a.h * 0.1, a.h * 0.05};
  drawLettering(cr, a.params.requiredText("label"), a.cx, a.cy, a.h * 0.66, style, a.w * 0.94);
}

void drawBanner(cairo_t* cr, const Area& a) {
  Color c = a.color(0xff5f8a);
  // The tails hang 0.12 of the height lower than the ribbon: at height 100 the ribbon spans 20 to
  // 80 and the tails 32 to 92.
  double top = a.h * 0.2, bottom = a.h * 0.8, tail = a.w * 0.09;
  // The folded tails behind the ribbon's ends.
  for (int side : {-1, 1}) {
    double edge = a.cx + side * (a.w / 2 - 2);
    // The inner end must lie under the ribbon so that no gap shows. At 400 by 100, tail is 36, the
    // right edge is 398 and inner is 340.4, while the ribbon ends at 364. The notch at 376.4 stays
    // outside it and visible.
    double inner = edge - side * tail * 1.6;
    cairo_new_path(cr);
    cairo_move_to(cr, inner, top + a.h * 0.12);
    cairo_line_to(cr, edge, top + a.h * 0.12);
    cairo_line_to(cr, edge - side * tail * 0.6, (top + bottom) / 2 + a.h * 0.06);
    cairo_line_to(cr, edge, bottom + a.h * 0.12);
    cairo_line_to(cr, inner, bottom + a.h * 0.12);
    cairo_close_path(cr);
    fillFlat(cr, c.shade(-0.4));
    strokeOutline(cr, 2.5 * a.u);
  }
  // Drawn after the tails to cover their inner ends.
  roundedRectPath(cr, tail, top, a.w - 2 * tail, bottom - top, a.h * 0.12);
  fillLitFromAbove(cr, c, top, bottom);
  strokeOutline(cr, 3 * a.u);
  roundedRectPath(cr, tail + a.h * 0.1, top + a.h * 0.06, a.w - 2 * tail - a.h * 0.2, a.h * 0.1, a.h * 0.05);
  fillFlat(cr, Color{1, 1, 1, 0.3});
  // The fill helpers leave the path in place for an outline to follow. The sheen has no outline,
  // so its path is dropped before the lettering starts.
  cairo_new_path(cr);
  LetteringStyle white{{1, 1, 1, 1}, hexColor(0xfff3a0), a.h * 0.07, 0};
  drawLettering(cr, a.params.requiredText("label"), a.cx, (top + bottom) / 2, (bottom - top) * 0.62, white,
                a.w - 2 * tail - a.h * 0.3);
}

void drawRing(cairo_t* cr, const Area& a) {
  Color c = a.color(0x9be7ff);
  double r = a.w < a.h ? a.w * 0.4 : a.h * 0.4;
  cairo_new_path(cr);
  cairo_arc(cr, a.cx, a.cy, r, 0, 2 * kPi);
  // Three strokes share one circle, from wide to narrow. The radius is 40 units and half the
  // halo's width is 7, so the halo ends 47 units out, inside the 50 up to the nearest edge.
  strokeWith(cr, c.withAlpha(0.35), 14 * a.u);
  strokeWith(cr, c, 6 * a.u);
  setColor(cr, Color{1, 1, 1, 0.9});
  cairo_set_line_width(cr, 2.2 * a.u);
  // The last stroke uses up the path, which the two before it had to keep.
  cairo_stroke(cr);
}

void drawSoftGlow(cairo_t* cr, const Area& a) {
  drawGlow(cr, a.cx, a.cy, std::fmin(a.w, a.h) / 2, a.color(0xfff3a0).withAlpha(0.9));
}

void drawTwinkle(cairo_t* cr, const Area& a) {
  drawSparkle(cr, a.cx, a.cy, std::fmin(a.w, a.h) * 0.42, a.color(0xfff3a0));
}

void drawPlumpStar(cairo_t* cr, const Area& a) {
  Color c = a.color(0xffd23c);
  double r = std::fmin(a.w, a.h) * 0.36;
  // The halo reaches 0.36 * 1.35 = 0.486 of the shorter side, just short of the half that would
  // touch the edge.
  drawGlow(cr, a.cx, a.cy, r * 1.35, c.withAlpha(0.55));
  starPath(cr, a.cx, a.cy, r, r * 0.5, 5, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillLitFromAbove(cr, c.shade(0.35), a.cy - r, a.cy + r);
  strokeOutline(cr, r * 0.14);
  drawHighlight(cr, a.cx - r * 0.22, a.cy - r * 0.25, r * 0.16, r * 0.1);
}

// Only builds the path, from the bottom tip up the left side to the notch and down the mirrored
// right side; the caller fills and strokes it. The control points at cy - r merely pull the lobes
// upward: the curve itself tops out about 0.6 r above cy, and the tip lies 0.9 r below.
void heartPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + r * 0.9);
  cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.1, cx - r * 0.9, cy - r * 1.0, cx, cy - r * 0.45);
  cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.0, cx + r * 1.3, cy + r * 0.1, cx, cy + r * 0.9);
  cairo_close_path(cr);
}

void drawHeart(cairo_t* cr, const Area& a) {
  Color c = a.color(0xff5f8a);
  double r = std::fmin(a.w, a.h) * 0.4;
  heartPath(cr, a.cx, a.cy + r * 0.05, r);
  fillLitFromAbove(cr, c.shade(0.3), a.cy - r, a.cy + r);
  strokeOutline(cr, r * 0.13);
  drawHighlight(cr, a.cx - r * 0.45, a.cy - r * 0.35, r * 0.16, r * 0.11);
}

void drawSwirl(cairo_t* cr, const Area& a) {
  Color c = a.color(0xff7ad9);
  double r = std::fmin(a.w, a.h) * 0.44;
  drawGlow(cr, a.cx, a.cy, r, c.withAlpha(0.45));
  cairo_new_path(cr);
  for (int i = 0; i <= 120; ++i) {
    // The distance grows evenly with the angle over three full turns. At i = 60, t is 0.5, the
    // angle is three half turns and the point lies r / 2 to the left of the centre. The turns are
    // r / 3 apart, about 14.7 units, which leaves gaps between the 7-unit dark strokes.
    double t = i / 120.0, angle = t * 3 * 2 * kPi, d = r * t;
    double x = a.cx + std::cos(angle) * d, y = a.cy + std::sin(angle) * d;
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  strokeWith(cr, kOutline.withAlpha(0.8), 7 * a.u);
  strokeWith(cr, c, 4 * a.u);
  cairo_new_path(cr);
}

void drawRune(cairo_t* cr, const Area& a) {
  Color c = a.color(0xb07aff);
  double r = std::fmin(a.w, a.h) * 0.42;
  drawGlow(cr, a.cx, a.cy, r * 1.15, c.withAlpha(0.35));
  for (double radius : {r, r * 0.78}) {
    cairo_new_path(cr);
    cairo_arc(cr, a.cx, a.cy, radius, 0, 2 * kPi);
    strokeWith(cr, c.withAlpha(0.5), 6 * a.u);
    strokeWith(cr, c.shade(0.6), 2.4 * a.u);
  }
  // A five-pointed figure drawn in one line, corner to every second corner.
  cairo_new_path(cr);
  for (int i = 0; i <= 5; ++i) {
    // Each step turns 144 degrees, starting at the top. Five steps make 720 degrees, so the sixth
    // point falls on the first and closes the figure. Its corners sit on the inner circle, at 0.78
    // r.
    double angle = -kPi / 2 + i * 4 * kPi / 5;
    double x = a.cx + std::cos(angle) * r * 0.78, y = a.cy + std::sin(angle) * r * 0.78;
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeWith(cr, c.withAlpha(0.5), 5 * a.u);
  strokeWith(cr, c.shade(0.6), 2 * a.u);
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    // Eight dots, 45 degrees apart and turned by 22.5. Their distance of 0.89 r is midway between
    // the two circles at 0.78 r and r.
    double angle = i * kPi / 4 + kPi / 8;
    ellipsePath(cr, a.cx + std::cos(angle) * r * 0.89, a.cy + std::sin(angle) * r * 0.89, 2.2 * a.u, 2.2 * a.u);
    fillFlat(cr, Color{1, 1, 1, 0.95});
    cairo_new_path(cr);
  }
}

void drawSword(cairo_t* cr, const Area& a) {
  // The parts run from 40 units above the centre to 46 below and overlap slightly, so no gaps open
  // between them: the blade ends at 16 where the guard starts at 14, the grip starts at 21 inside
  // the guard, and the pommel starts at 34 inside the grip.
  double u = a.u, cx = a.cx, top = a.cy - 40 * u;
  drawGlow(cr, cx, a.cy, 46 * u, hexColor(0xff6a3d).withAlpha(0.55));
  cairo_new_path(cr);  // blade
  cairo_move_to(cr, cx, top);
  cairo_line_to(cr, cx + 8 * u, top + 12 * u);
  cairo_line_to(cr, cx + 8 * u, a.cy + 16 * u);
  cairo_line_to(cr, cx - 8 * u, a.cy + 16 * u);
  cairo_line_to(cr, cx - 8 * u, top + 12 * u);
  cairo_close_path(cr);
  fillRadial(cr, Color{1, 1, 1, 1}, hexColor(0xa9c4dc), cx - 3 * u, a.cy - 10 * u, 40 * u);
  strokeOutline(cr, 3 * u);
  roundedRectPath(cr, cx - 20 * u, a.cy + 14 * u, 40 * u, 8 * u, 4 * u);  // guard
  // The two heights given to paintBody match the part's own top and bottom, so they have to move
  // together with the shape.
  paintBody(cr, hexColor(0xffc23c), a.cy + 14 * u, a.cy + 22 * u, 3 * u);
  roundedRectPath(cr, cx - 5 * u, a.cy + 21 * u, 10 * u, 16 * u, 3 * u);  // grip
  paintBody(cr, hexColor(0xd8443c), a.cy + 21 * u, a.cy + 37 * u, 3 * u);
  ellipsePath(cr, cx, a.cy + 40 * u, 6 * u, 6 * u);  // pommel
  paintBody(cr, hexColor(0xffc23c), a.cy + 34 * u, a.cy + 46 * u, 3 * u);
}

void drawOrb(cairo_t* cr, const Area& a) {
  Color c = a.color(0x43c6ff);
  double r = std::fmin(a.w, a.h) * 0.36;
  drawGlow(cr, a.cx, a.cy, r * 1.35, c.withAlpha(0.6));
  ellipsePath(cr, a.cx, a.cy, r, r);
  fillRadial(cr, Color{1, 1, 1, 1}, c, a.cx - r * 0.3, a.cy - r * 0.3, r * 1.3);
  strokeOutline(cr, r * 0.12);
  cairo_new_path(cr);  // the bolt
  // The bolt's corners stay within 0.75 r of the centre, clear of the orb's outline.
  cairo_move_to(cr, a.cx + r * 0.15, a.cy - r * 0.7);
  cairo_line_to(cr, a.cx - r * 0.4, a.cy + r * 0.1);
  cairo_line_to(cr, a.cx - r * 0.02, a.cy + r * 0.1);
  cairo_line_to(cr, a.cx - r * 0.18, a.cy + r * 0.72);
  cairo_line_to(cr, a.cx + r * 0.42, a.cy - r * 0.12);
  cairo_line_to(cr, a.cx + r * 0.04, a.cy - r * 0.12);
  cairo_close_path(cr);
  fillFlat(cr, hexColor(0xffe14d));
  strokeOutline(cr, r * 0.08);
  drawHighlight(cr, a.cx - r * 0.45, a.cy - r * 0.5, r * 0.2, r * 0.12);
}

void drawRocket(cairo_t* cr, const Area& a) {
  double u = a.u, cx = a.cx, cy = a.cy;
  // Flame first, so the body covers its root.
  cairo_new_path(cr);
  // The root starts 2 units above the body's lower end at 26.
  cairo_move_to(cr, cx - 9 * u, cy + 24 * u);
  cairo_curve_to(cr, cx - 10 * u, cy + 36 * u, cx - 2 * u, cy + 40 * u, cx, cy + 48 * u);
  cairo_curve_to(cr, cx + 2 * u, cy + 40 * u, cx + 10 * u, cy + 36 * u, cx + 9 * u, cy + 24 * u);
  cairo_close_path(cr);
  fillRadial(cr, hexColor(0xfff3a0), hexColor(0xff7a1f), cx, cy + 26 * u, 22 * u);
  cairo_new_path(cr);
  for (int side : {-1, 1}) {  // fins
    cairo_new_path(cr);
    // The inner edge, 10 to 11 units out, disappears under the body painted afterwards.
    cairo_move_to(cr, cx + side * 11 * u, cy + 2 * u);
    cairo_line_to(cr, cx + side * 22 * u, cy + 22 * u);
    cairo_line_to(cr, cx + side * 10 * u, cy + 22 * u);
    cairo_close_path(cr);
    paintBody(cr, hexColor(0xf03a47), cy + 2 * u, cy + 22 * u, 2.5 * u);
  }
  cairo_new_path(cr);  // body
  cairo_move_to(cr, cx, cy - 42 * u);
  cairo_curve_to(cr, cx + 16 * u, cy - 28 * u, cx + 13 * u, cy + 10 * u, cx + 10 * u, cy + 26 * u);
  cairo_line_to(cr, cx - 10 * u, cy + 26 * u);
  cairo_curve_to(cr, cx - 13 * u, cy + 10 * u, cx - 16 * u, cy - 28 * u, cx, cy - 42 * u);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0xeef3fa), cy - 42 * u, cy + 26 * u, 3 * u);
  cairo_save(cr);  // the red nose, clipped to the body's tip
  // The clip ends 18 units below the tip and also cuts the outline, so no line is drawn across the
  // nose's base. The restore below lifts the clip; without it the window would be cut away.
  cairo_rectangle(cr, 0, 0, a.w, cy - 24 * u);
  cairo_clip(cr);
  // Repeats the body's curve, and must change with it or the nose no longer fits.
  cairo_move_to(cr, cx, cy - 42 * u);
  cairo_curve_to(cr, cx + 16 * u, cy - 28 * u, cx + 13 * u, cy + 10 * u, cx + 10 * u, cy + 26 * u);
  cairo_line_to(cr, cx - 10 * u, cy + 26 * u);
  cairo_curve_to(cr, cx - 13 * u, cy + 10 * u, cx - 16 * u, cy - 28 * u, cx, cy - 42 * u);
  fillFlat(cr, hexColor(0xf03a47));
  strokeOutline(cr, 3 * u);
  cairo_restore(cr);
  ellipsePath(cr, cx, cy - 8 * u, 6 * u, 6 * u);  // window
  fillRadial(cr, hexColor(0xd8f6ff), hexColor(0x2f8fd8), cx - 2 * u, cy - 10 * u, 7 * u);
  strokeOutline(cr, 2.5 * u);
}

void drawBlast(cairo_t* cr, const Area& a) {
  double r = std::fmin(a.w, a.h) * 0.46;
  drawGlow(cr, a.cx, a.cy, r, hexColor(0xffb52e).withAlpha(0.7));
  starPath(cr, a.cx, a.cy, r * 0.9, r * 0.55, 11, 0.2);
  fillRadial(cr, hexColor(0xfff6c0), hexColor(0xff5a1f), a.cx, a.cy, r * 0.9);
  strokeOutline(cr, 2.5 * a.u);
  // The inner star's points reach 0.55 r, exactly as far as the outer star's valleys, so it stays
  // within the outer one. Different point counts keep the spikes from lining up.
  starPath(cr, a.cx, a.cy, r * 0.55, r * 0.32, 9, 0.5);
  fillFlat(cr, hexColor(0xfff6c0).withAlpha(0.95));
  cairo_new_path(cr);
  drawSparkle(cr, a.cx, a.cy, r * 0.35, hexColor(0xffffff));
}

void drawSaucer(cairo_t* cr, const Area& a) {
  // The saucer spans 30 units above its own centre to 18 below; moving it down by 6 makes that 24
  // each way.
  double u = a.u, cx = a.cx, cy = a.cy + 6 * u;
  int lit = a.params.integer("lit", 0);
  ellipsePath(cr, cx, cy - 10 * u, 20 * u, 20 * u);  // dome
  fillRadial(cr, Color{0.9, 1, 1, 0.95}, Color{0.35, 0.75, 0.95, 0.9}, cx - 6 * u, cy - 20 * u, 26 * u);
  strokeOutline(cr, 3 * u);
  drawHighlight(cr, cx - 8 * u, cy - 20 * u, 6 * u, 4 * u);
  ellipsePath(cr, cx, cy + 4 * u, 46 * u, 14 * u);  // hull
  paintBody(cr, hexColor(0x9aa7c2), cy - 10 * u, cy + 18 * u, 3 * u);
  ellipsePath(cr, cx, cy + 1 * u, 40 * u, 6 * u);  // rim band
  fillFlat(cr, hexColor(0x5d6b8f));
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    // With lit 0 the lamps 0, 2 and 4 shine, with lit 1 the lamps 1 and 3, so swapping the two
    // pictures makes them blink in turn.
    bool on = (i + lit) % 2 == 0;
    // The middle lamp sits lowest, at 8 units, and the outer two at 4, following the curve of the
    // hull.
    double x = cx + (i - 2) * 17 * u, y = cy + 8 * u - std::fabs(i - 2.0) * 2 * u;
    Color light = on ? hexColor(0xffe14d) : hexColor(0xff5f8a).shade(-0.3);
    if (on) drawGlow(cr, x, y, 8 * u, light.withAlpha(0.8));
    ellipsePath(cr, x, y, 4 * u, 4 * u);
    fillFlat(cr, light);
    strokeOutline(cr, 1.6 * u);
  }
}

// Unlike the centred kinds, the cone fills the full height, widening from 36% of the width at the
// top to 96% at the bottom.
void drawBeam(cairo_t* cr, const Area& a) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.cx - a.w * 0.18, 0);
  cairo_line_to(cr, a.cx + a.w * 0.18, 0);
  cairo_line_to(cr, a.cx + a.w * 0.48, a.h);
  cairo_line_to(cr, a.cx - a.w * 0.48, a.h);
  cairo_close_path(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, a.h);
  Color c = a.color(0x9bf7ff);
  // Both stops use the same colour, so only the opacity falls. The colour's own alpha is ignored.
  cairo_pattern_add_color_stop_rgba(fade, 0, c.r, c.g, c.b, 0.85);
  cairo_pattern_add_color_stop_rgba(fade, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so ours is released here.
  cairo_pattern_destroy(fade);
}

using FxDraw = void (*)(cairo_t*, const Area&);

// The table is built on the first call and then shared. A new kind needs a painter with the FxDraw
// signature and an entry here.
const std::map<std::string, FxDraw>& fxKinds() {
  static const std::map<std::string, FxDraw> kinds = {
      {"word", drawWord},     {"banner", drawBanner}, {"ring", drawRing},   {"glow", drawSoftGlow},
      {"spark", drawTwinkle}, {"star", drawPlumpStar}, {"heart", drawHeart}, {"swirl", drawSwirl},
      {"rune", drawRune},     {"sword", drawSword},   {"orb", drawOrb},     {"rocket", drawRocket},
      {"blast", drawBlast},   {"ufo", drawSaucer},    {"beam", drawBeam},
  };
  return kinds;
}

}  // namespace

void paintBattleFx(cairo_t* cr, double width, double height, const Params& params) {
  std::string kindName = params.requiredText("kind");
  auto it = fxKinds().find(kindName);
  if (it == fxKinds().end()) throw ArtError("unknown fx kind \"" + kindName + "\"");
  Area area{width, height, width / 2, height / 2, std::fmin(width, height) / 100.0, params};
  it->second(cr, area);
}

}  // namespace art
