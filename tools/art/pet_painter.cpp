// Pets: the ten tower kinds, drawn facing left (the game mirrors them to face
// right). Parameters: "kind" (pop, inkfish, tortoise, wind, whale, shell,
// shark, needle, skeleton, mermaid), "level" (row 1-3 grow in size and
// ornament, row 4 is the glowing crazy form), "pose" (stand or attack),
// "frame" (1-based) and "frames" (frames in the pose's loop).

#include <cmath>
#include <map>

#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Outline width in the same units as the coordinates below; paintPet fits 80 of these units into
// the shorter side of the picture before it applies the row's size.
constexpr double kLine = 2.6;

// Everything that changes between two frames or rows of one pet. lookFor fills it once and the
// draw functions only read it. It sets either breath or lunge, so in a given frame at least one of
// them is 0 and formulas that add both follow just the current pose.
struct PetLook {
  int level = 1;
  // Set for row 4 only. The level is then stored as 3, so the draw functions never see a 4 and the
  // glow is left to paintPet.
  bool crazy = false;
  double breath = 0;  // -1..1 over the idle loop
  double lunge = 0;   // 0..1, peak of the attack in the middle frames
  Color main, accent;
};

// The base lies on topY and the points rise from it, since y grows downwards. Height follows
// width: the width of 16 used for pets gives 8.8 units, so topY has to leave that much room above
// the head.
void drawCrown(cairo_t* cr, double cx, double topY, double width) {
  double h = width * 0.55;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - width / 2, topY);
  cairo_line_to(cr, cx - width / 2, topY - h * 0.6);
  cairo_line_to(cr, cx - width / 4, topY - h * 0.25);
  cairo_line_to(cr, cx, topY - h);
  cairo_line_to(cr, cx + width / 4, topY - h * 0.25);
  cairo_line_to(cr, cx + width / 2, topY - h * 0.6);
  cairo_line_to(cr, cx + width / 2, topY);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0xffd23c), topY - h, topY, 2);
  ellipsePath(cr, cx, topY - h * 0.3, width * 0.09, width * 0.09);
  fillFlat(cr, hexColor(0xff4f7a));
  strokeOutline(cr, 1);
}

// Ornament of the upper rows: gold dots for row 2, a crown from row 3 on.
void drawOrnament(cairo_t* cr, const PetLook& look, double cx, double topY, double dotsX, double dotsY) {
  // The two tests are thresholds, not alternatives: row 3 and the crazy form get the dots as well
  // as the crown.
  if (look.level >= 2) {
    for (int i = 0; i < 3; ++i) {
      // The outer dots sit 3 units higher than the middle one, which makes a shallow V.
      ellipsePath(cr, dotsX + i * 6, dotsY - std::fabs(i - 1) * 3, 2.2, 2.2);
      fillFlat(cr, hexColor(0xffe066));
      strokeOutline(cr, 1);
    }
  }
  if (look.level >= 3) drawCrown(cr, cx, topY, 16);
}

// Fins come first so that the body covers their roots. The two tail tips move against each other:
// at breath 1 they are at y -8 and 10, at breath -1 at -12 and 14, so the tail closes and spreads.
void drawBubbleFish(cairo_t* cr, const PetLook& look) {
  drawFin(cr, 16, 2, 32, -10 + look.breath * 2, 14, look.accent, kLine);
  drawFin(cr, 16, 2, 32, 12 - look.breath * 2, 14, look.accent, kLine);
  drawFin(cr, -2, -18, 8, -30, 10, look.accent, kLine);
  blobPath(cr, 0, 0, 21, 9, 0.02, 0);
  paintBody(cr, look.main, -21, 21, kLine);
  ellipsePath(cr, 2, 8, 13, 8);
  fillFlat(cr, look.main.shade(0.55).withAlpha(0.8));
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) {
    ellipsePath(cr, 6 + i * 5, -6 + i * 4, 2.5, 2.5);
    fillFlat(cr, look.accent.shade(-0.1));
    // fillFlat keeps the path so that an outline can follow. These dots have no outline, so the
    // path is dropped here before the next shape begins.
    cairo_new_path(cr);
  }
  drawEye(cr, -8, -6, 6.5, -0.6, 0);
  double lip = 4 + look.lunge * 2.5;
  ellipsePath(cr, -21, 4, lip, lip * 0.85);
  fillFlat(cr, hexColor(0xff6f91));
  strokeOutline(cr, 2);
  drawHighlight(cr, -6, -15, 6, 3);
  // Only an attack has a lunge above 0. The bubble swells from radius 3 towards 10 while it moves
  // from x -30 to -36, away from the lips.
  if (look.lunge > 0) drawBubble(cr, -30 - look.lunge * 6, 2, 3 + look.lunge * 7, 1);
  drawOrnament(cr, look, 0, -20, -2, 14);
}

// The tentacles are painted before the mantle, which reaches down to y 10 and so hides their upper
// ends at y 6.
void drawSquid(cairo_t* cr, const PetLook& look) {
  double curl = look.lunge * 8;
  for (int i = 0; i < 5; ++i) {
    double x = -12 + i * 6;
    // The added i shifts each tentacle's phase by one radian, so they don't swing in step. In an
    // attack breath is 0, which freezes the sway at sin(i) * 3 and leaves the movement to curl.
    double sway = std::sin(look.breath * kPi + i) * 3;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2.5, 6);
    // The curl grows towards the tip: nothing at the root, once its value at the second control
    // point and 1.5 times at the end. At full lunge the tip is therefore pulled 12 units to the
    // left.
    cairo_curve_to(cr, x - 4 + sway, 16, x - 6 - curl + sway, 24, x - 8 - curl * 1.5 + sway, 30);
    cairo_curve_to(cr, x - 2 - curl + sway, 26, x + 1 + sway, 16, x + 2.5, 6);
    cairo_close_path(cr);
    paintBody(cr, look.main.shade(-0.1), 6, 30, 2);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -32);
  cairo_curve_to(cr, 14, -24, 18, 0, 14, 10);
  cairo_line_to(cr, -14, 10);
  cairo_curve_to(cr, -18, 0, -14, -24, 0, -32);
  cairo_close_path(cr);
  paintBody(cr, look.main, -32, 10, kLine);
  drawFin(cr, -10, -18, -22, -26, 10, look.accent, 2);
  drawFin(cr, 10, -18, 22, -26, 10, look.accent, 2);
  for (int i = 0; i < 3; ++i) {
    ellipsePath(cr, -4 + i * 5, -20 + i * 3, 1.8, 1.8);
    fillFlat(cr, look.accent.shade(0.3));
    cairo_new_path(cr);
  }
  drawEye(cr, -6, 0, 5.5, -0.6, 0.1);
  drawEye(cr, 6, 0, 5.0, -0.6, 0.1);
  drawHighlight(cr, -5, -24, 4, 2.5);
  if (look.lunge > 0) {
    ellipsePath(cr, -20 - look.lunge * 8, 4, 3 + look.lunge * 4, 3 + look.lunge * 3);
    fillFlat(cr, hexColor(0x2a1840));
    strokeOutline(cr, 1.5);
  }
  drawOrnament(cr, look, 0, -30, -6, -10);
}

void drawTortoise(cairo_t* cr, const PetLook& look) {
  // The widest pet: a little smaller so its lunging head stays in the frame.
  cairo_scale(cr, 0.88, 0.88);
  Color skin = look.accent;
  drawFin(cr, -14, 10, -24, 20, 9, skin, kLine);
  drawFin(cr, 12, 10, 22, 20, 9, skin, kLine);
  // The head slides from x -28 to -35 at full lunge. The neck's front edge is computed from headX
  // while its back edge stays at -16, where the shell painted later covers it, so the neck
  // stretches without a gap.
  double headX = -28 - look.lunge * 7;
  cairo_new_path(cr);
  cairo_move_to(cr, -16, 2);
  cairo_line_to(cr, headX + 6, -4);
  cairo_line_to(cr, headX + 6, 8);
  cairo_line_to(cr, -16, 10);
  cairo_close_path(cr);
  paintBody(cr, skin, -4, 10, kLine);
  ellipsePath(cr, headX, 0, 10, 9);
  paintBody(cr, skin, -9, 9, kLine);
  drawEye(cr, headX - 2, -2, 4, -0.5, 0);
  cairo_new_path(cr);
  cairo_arc(cr, headX - 3, 4, 4, 0.2 * kPi, 0.7 * kPi);
  strokeOutline(cr, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, -24, 10);
  cairo_curve_to(cr, -24, -22, 24, -22, 24, 10);
  cairo_close_path(cr);
  paintBody(cr, look.main, -18, 10, kLine);
  // Shell plates.
  double plates[][2] = {{-10, -2}, {2, -8}, {12, 0}, {-2, 4}};
  for (auto& p : plates) {
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
      double a = kPi / 3 * i;
      // After cairo_new_path there is no current point, so the first cairo_line_to acts as a move.
      // The six corners lie 60 degrees apart on an ellipse of 5.5 by 5.
      cairo_line_to(cr, p[0] + 5.5 * std::cos(a), p[1] + 5 * std::sin(a));
    }
    cairo_close_path(cr);
    fillFlat(cr, look.main.shade(0.3));
    setColor(cr, look.main.shade(-0.4));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // The rim is painted over the shell's straight lower edge at y 10 and hides the seam with the
  // neck and legs.
  roundedRectPath(cr, -26, 8, 52, 5, 2.5);
  paintBody(cr, hexColor(0xd9c27a), 8, 13, 2);
  drawHighlight(cr, -6, -12, 7, 2.5);
  drawOrnament(cr, look, 2, -13, 10, -12);
}

void drawConch(cairo_t* cr, const PetLook& look) {
  cairo_new_path(cr);
  cairo_move_to(cr, -18, 14);
  cairo_curve_to(cr, -26, -4, -8, -20, 6, -30);
  cairo_curve_to(cr, 10, -22, 24, -8, 22, 8);
  cairo_curve_to(cr, 18, 20, -6, 24, -18, 14);
  cairo_close_path(cr);
  paintBody(cr, look.main, -30, 22, kLine);
  // Spiral ridges towards the tip.
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    double y = -22 + i * 8;
    cairo_move_to(cr, -8 + i * 2, y + 6);
    cairo_curve_to(cr, 0, y, 12, y + 2, 18 - i, y + 10);
    setColor(cr, look.main.shade(-0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 4; ++i) {
    starPath(cr, -2 + i * 7, -18 + i * 7, 3.5, 1.5, 3, 0.3 * i);
    fillFlat(cr, look.main.shade(0.4));
    strokeOutline(cr, 1.2);
  }
  // The opening, where the wind comes out.
  double open = 1 + look.lunge * 0.25;
  // Both radii grow by up to a quarter, from 9 by 11 to 11.25 by 13.75. The eyes are painted
  // afterwards at fixed places, so they stay on top of the widening opening.
  ellipsePath(cr, -14, 6, 9 * open, 11 * open);
  fillRadial(cr, hexColor(0xffe3ec), look.accent, -14, 6, 11);
  strokeOutline(cr, kLine);
  drawEye(cr, -17, 3, 3.6, -0.5, 0);
  drawEye(cr, -10, 3, 3.4, -0.5, 0);
  for (int i = 0; i < 3; ++i) {
    // At rest the streaks reach between 4.5 and 7.5 units, and at full lunge 20. The end point is
    // at -26 - reach, so the strongest gust ends at x -46.
    double reach = 6 + look.lunge * 14 + look.breath * 1.5;
    cairo_new_path(cr);
    cairo_move_to(cr, -24, 0 + i * 6);
    cairo_curve_to(cr, -28 - reach * 0.5, -4 + i * 6, -30 - reach, 4 + i * 6, -26 - reach, 2 + i * 6);
    setColor(cr, hexColor(0xbff6ff).withAlpha(0.95));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  drawHighlight(cr, 6, -16, 5, 2.5);
  drawOrnament(cr, look, 6, -28, 4, 12);
}

void drawWhale(cairo_t* cr, const PetLook& look) {
  // The jet's height swings between 4 and 8 units at rest and peaks at 14 in the attack.
  double spout = 6 + look.breath * 2 + look.lunge * 8;
  for (int i = -1; i <= 1; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, -4, -18);
    // All three jets start at one point and end 12 units apart. Each climbs past its end point and
    // falls back a little, like water. The body painted later covers their foot.
    cairo_curve_to(cr, -4 + i * 4, -18 - spout, -4 + i * 10, -20 - spout, -4 + i * 12, -14 - spout);
    setColor(cr, hexColor(0xaef0ff));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  drawFin(cr, 22, -2, 32, -16, 10, look.main, kLine);
  drawFin(cr, 22, -2, 34, 2, 10, look.main, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -30, 2);
  cairo_curve_to(cr, -30, -22, 10, -24, 22, -6);
  cairo_curve_to(cr, 28, 2, 20, 18, 0, 18);
  cairo_curve_to(cr, -18, 18, -30, 14, -30, 2);
  cairo_close_path(cr);
  paintBody(cr, look.main, -20, 18, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -28, 6);
  // The second curve returns to the start on a flatter line than the first, leaving a crescent
  // along the underside.
  cairo_curve_to(cr, -20, 18, 10, 20, 18, 8);
  cairo_curve_to(cr, 8, 12, -12, 14, -28, 6);
  cairo_close_path(cr);
  fillFlat(cr, look.accent);
  strokeOutline(cr, 1.5);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, -22 + i * 8, 9 + (i == 0 ? -1 : 0));
    cairo_line_to(cr, -20 + i * 8, 14);
    setColor(cr, look.accent.shade(-0.3));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  drawFin(cr, -8, 10, -2, 20, 7, look.main.shade(-0.1), 2);
  drawEye(cr, -17, -6, 5.2, -0.5, 0);
  double mouth = look.lunge * 4;
  cairo_new_path(cr);
  cairo_move_to(cr, -30, 4);
  // The corners of the mouth stay put and only the control points drop, by up to 4 units, so the
  // smile deepens without moving.
  cairo_curve_to(cr, -24, 7 + mouth, -18, 6 + mouth, -14, 3);
  strokeOutline(cr, 1.8);
  drawHighlight(cr, -8, -14, 8, 3);
  drawOrnament(cr, look, 6, -16, 0, -8);
}

// Painted from back to front: lower shell, pearl, then the lid, so a nearly closed lid covers most
// of the pearl.
void drawClam(cairo_t* cr, const PetLook& look) {
  // How far the lid is up: 0.10 to 0.20 while breathing, 0.60 at the peak of the attack. The
  // pearl's height and the lid's angle both use it, so they move together.
  double open = 0.15 + look.breath * 0.05 + look.lunge * 0.45;
  // Bottom half.
  cairo_new_path(cr);
  cairo_move_to(cr, -26, 4);
  cairo_curve_to(cr, -26, 24, 26, 24, 26, 4);
  cairo_close_path(cr);
  paintBody(cr, look.main.shade(-0.1), 4, 22, kLine);
  // The pearl rises with the lid, from y 0.5 at an opening of 0.15 to y -4 at 0.6. The centre of
  // its shading below moves by the same amount.
  ellipsePath(cr, 0, 2 - open * 10, 8, 8);
  fillRadial(cr, {1, 1, 1, 1}, hexColor(0xd8d0f0), -2, -1 - open * 10, 8);
  strokeOutline(cr, 2);
  // Top half, hinged at the back, lifted by `open`.
  cairo_save(cr);
  // Moving the hinge at (24, 4) to the origin, turning and moving back makes that point the pivot.
  // A positive angle is clockwise on the picture, so the left edge goes up: at an opening of 0.6
  // the angle is 0.36 and the edge rises about 18 units.
  cairo_translate(cr, 24, 4);
  cairo_rotate(cr, open * 0.6);
  cairo_translate(cr, -24, -4);
  cairo_new_path(cr);
  cairo_move_to(cr, -26, 4);
  for (int i = 0; i <= 8; ++i) {
    double a = kPi + kPi * i / 8;
    // Alternating radii of 27 and 25 give the rim its scallops. Angles from pi to 2 pi have a
    // negative sine, which puts the arc above the hinge line.
    double r = (i % 2 == 0) ? 27 : 25;
    cairo_line_to(cr, r * std::cos(a), 4 + r * 0.95 * std::sin(a));
  }
  cairo_close_path(cr);
  paintBody(cr, look.main, -22, 4, kLine);
  for (int i = 1; i < 8; ++i) {
    double a = kPi + kPi * i / 8;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, 22 * std::cos(a), 4 + 21 * std::sin(a));
    setColor(cr, look.main.shade(-0.3));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // Face, highlight and ornament are drawn before the restore, so they tilt with the lid.
  drawEye(cr, -9, -6, 4, -0.5, 0);
  drawEye(cr, 1, -6, 3.8, -0.5, 0);
  drawHighlight(cr, -8, -16, 6, 2.5);
  drawOrnament(cr, look, 0, -20, 8, -14);
  cairo_restore(cr);
}

void drawShark(cairo_t* cr, const PetLook& look) {
  drawFin(cr, 22, 0, 34, -14, 9, look.main, kLine);
  drawFin(cr, 22, 0, 34, 12, 9, look.main, kLine);
  drawFin(cr, 2, -12, 10, -30, 14, look.main, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -32, 2);
  cairo_curve_to(cr, -26, -16, 10, -18, 24, -2);
  cairo_curve_to(cr, 12, 14, -20, 16, -32, 2);
  cairo_close_path(cr);
  paintBody(cr, look.main, -16, 14, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -30, 4);
  cairo_curve_to(cr, -18, 16, 8, 14, 18, 4);
  cairo_curve_to(cr, 4, 8, -16, 8, -30, 4);
  cairo_close_path(cr);
  fillFlat(cr, look.accent);
  cairo_new_path(cr);
  drawFin(cr, -6, 8, 0, 18, 7, look.main.shade(-0.15), 2);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, -4 + i * 4, -6);
    cairo_line_to(cr, -6 + i * 4, 2);
    setColor(cr, look.main.shade(-0.45));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // Grin with teeth, wider when biting.
  double bite = 2 + look.lunge * 5;
  cairo_new_path(cr);
  cairo_move_to(cr, -30, 4);
  cairo_curve_to(cr, -24, 6 + bite, -16, 6 + bite, -12, 3);
  cairo_curve_to(cr, -18, 4, -24, 4, -30, 4);
  cairo_close_path(cr);
  fillFlat(cr, hexColor(0x5a1424));
  strokeOutline(cr, 1.6);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    double x = -28 + i * 4;
    cairo_move_to(cr, x, 4.2);
    // Teeth lengthen with the mouth, from 1.1 units at rest to 3.85 at full bite. Each is 3 wide
    // in steps of 4, and the fill closes the open triangle by itself.
    cairo_line_to(cr, x + 1.5, 4.2 + bite * 0.55);
    cairo_line_to(cr, x + 3, 4.2);
    fillFlat(cr, {1, 1, 1, 1});
    cairo_new_path(cr);
  }
  drawEye(cr, -20, -5, 3.6, -0.4, 0);
  // The brow takes the same centre and radius as the eye above; change them together.
  drawAngryBrow(cr, -20, -5, 3.6, true);
  drawHighlight(cr, -6, -11, 8, 2.5);
  drawOrnament(cr, look, -14, -11, 2, -2);
}

void drawUrchin(cairo_t* cr, const PetLook& look) {
  int spines = 18;
  // Spine length beyond the body's edge: 8.8 to 11.2 while breathing and 17 at full lunge.
  double reach = 10 + look.breath * 1.2 + look.lunge * 7;
  for (int i = 0; i < spines; ++i) {
    double a = 2 * kPi * i / spines + 0.1;
    // Each spine starts at radius 16, beneath the body of radius 18 painted after the loop. Odd
    // spines are 3 units longer, which makes the outline ragged.
    double r0 = 16, r1 = 16 + reach + (i % 2) * 3;
    // A vector at right angles to the spine, half its base width long. Adding and subtracting it
    // gives the two base corners, 4.8 units apart whatever the angle.
    double px = -std::sin(a) * 2.4, py = std::cos(a) * 2.4;
    cairo_new_path(cr);
    cairo_move_to(cr, r0 * std::cos(a) + px, r0 * std::sin(a) + py);
    cairo_line_to(cr, r1 * std::cos(a), r1 * std::sin(a));
    cairo_line_to(cr, r0 * std::cos(a) - px, r0 * std::sin(a) - py);
    cairo_close_path(cr);
    fillFlat(cr, look.accent);
    strokeOutline(cr, 1.3);
  }
  blobPath(cr, 0, 0, 18, 12, 0.04, 0);
  paintBody(cr, look.main, -18, 18, kLine);
  drawEye(cr, -8, -2, 5, -0.5, 0);
  drawEye(cr, 3, -2, 4.6, -0.5, 0);
  cairo_new_path(cr);
  cairo_arc(cr, -3, 6, 4, 0.15 * kPi, 0.85 * kPi);
  strokeOutline(cr, 1.8);
  drawHighlight(cr, -4, -11, 6, 2.5);
  drawOrnament(cr, look, 0, -18, 4, 8);
}

void drawSkeletonFish(cairo_t* cr, const PetLook& look) {
  Color bone = look.accent;
  // Ghostly body behind the bones.
  cairo_new_path(cr);
  cairo_move_to(cr, -30, 0);
  cairo_curve_to(cr, -20, -20, 16, -18, 26, 0);
  cairo_curve_to(cr, 16, 18, -20, 20, -30, 0);
  cairo_close_path(cr);
  fillFlat(cr, look.main.withAlpha(0.55));
  strokeOutline(cr, 2);
  drawFin(cr, 22, 0, 34, -12, 8, bone, 2);
  drawFin(cr, 22, 0, 34, 12, 8, bone, 2);
  // Spine and ribs.
  cairo_new_path(cr);
  cairo_move_to(cr, -12, 0);
  cairo_line_to(cr, 26, 0);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 5);
  // The same path is stroked twice, dark and wide and then in bone and narrower, which leaves a
  // border of 1.2 units on each side. The first stroke must preserve the path or the second would
  // have nothing to draw.
  cairo_stroke_preserve(cr);
  setColor(cr, bone);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    double x = -4 + i * 7;
    // Ribs shrink towards the tail, with half-heights of 12, 10, 8 and 6, and all of them swell
    // and shrink by up to 1 with the breath.
    double h = 12 - i * 2 + look.breath;
    cairo_new_path(cr);
    cairo_move_to(cr, x + 3, -h);
    cairo_curve_to(cr, x - 2, -h * 0.5, x - 2, h * 0.5, x + 3, h);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 4.6);
    cairo_stroke_preserve(cr);
    setColor(cr, bone);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  // Skull.
  double jaw = look.lunge * 6;
  cairo_new_path(cr);
  cairo_move_to(cr, -12, -12);
  cairo_curve_to(cr, -24, -14, -34, -6, -32, 0);
  cairo_line_to(cr, -12, 2);
  cairo_close_path(cr);
  paintBody(cr, bone, -14, 2, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -12, 4);
  // Only the front of the jaw drops, by up to 6 units. The points at x -12 stay fixed, so the jaw
  // swings open as if hinged there.
  cairo_line_to(cr, -32, 3 + jaw);
  cairo_curve_to(cr, -26, 12 + jaw, -16, 12, -12, 8);
  cairo_close_path(cr);
  paintBody(cr, bone, 3, 12, kLine);
  ellipsePath(cr, -20, -5, 4.5, 4.5);
  fillFlat(cr, hexColor(0x1b2030));
  cairo_new_path(cr);
  // The glow has to come between the dark socket and the bright pupil: earlier the socket would
  // cover it, later it would veil the pupil.
  drawGlow(cr, -20, -5, 6, hexColor(0x7dff6a).withAlpha(0.9));
  ellipsePath(cr, -20, -5, 1.8, 1.8);
  fillFlat(cr, hexColor(0xd8ffcc));
  cairo_new_path(cr);
  drawOrnament(cr, look, -20, -12, 4, -14);
}

// The order of painting makes the layers: tail, back hair, torso, arm, head and last the fringe
// over the forehead.
void drawMermaid(cairo_t* cr, const PetLook& look) {
  Color tail = look.main, skin = hexColor(0xffd2b0), hair = look.accent;
  // Added to the x of the tail's end, both tail fins and the hair's lower end. The fins must use
  // the same value as the tail or they would come apart from it.
  double sway = look.breath * 2;
  // Tail curling to the right.
  cairo_new_path(cr);
  cairo_move_to(cr, -8, 0);
  cairo_curve_to(cr, -10, 18, 6, 26, 18 + sway, 18);
  cairo_line_to(cr, 20 + sway, 12);
  cairo_curve_to(cr, 8, 16, 4, 10, 8, 0);
  cairo_close_path(cr);
  paintBody(cr, tail, 0, 26, kLine);
  drawFin(cr, 19 + sway, 15, 32 + sway, 6, 10, tail.shade(0.15), 2);
  drawFin(cr, 19 + sway, 15, 30 + sway, 26, 10, tail.shade(0.15), 2);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, -2 + i * 5, 8 + i * 3, 3, 0, kPi);
    setColor(cr, tail.shade(0.4));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // Hair behind the head.
  cairo_new_path(cr);
  cairo_move_to(cr, -6, -30);
  cairo_curve_to(cr, 16, -34, 18 + sway, -6, 12 + sway, 2);
  cairo_curve_to(cr, 6, -4, 4, -12, -2, -16);
  cairo_close_path(cr);
  paintBody(cr, hair, -32, 2, kLine);
  // Torso and arm reaching forward when casting.
  roundedRectPath(cr, -8, -14, 15, 16, 6);
  paintBody(cr, skin, -14, 2, kLine);
  double reach = look.lunge * 8;
  cairo_new_path(cr);
  cairo_move_to(cr, -6, -10);
  // The hand moves from (-16, -6) to (-24, -10.8) at full lunge. The sparkle below uses the same
  // reach and so stays just beyond the fingertips.
  cairo_line_to(cr, -16 - reach, -6 - reach * 0.6);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 5.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, skin);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (look.lunge > 0) drawSparkle(cr, -18 - reach, -8 - reach * 0.6, 3 + look.lunge * 4, hexColor(0xff7fc8));
  ellipsePath(cr, -4, -8, 3.5, 3);
  fillFlat(cr, hexColor(0xc59dff));
  strokeOutline(cr, 1.4);
  ellipsePath(cr, 3, -8, 3.5, 3);
  fillFlat(cr, hexColor(0xc59dff));
  strokeOutline(cr, 1.4);
  ellipsePath(cr, 0, -23, 9, 9);
  paintBody(cr, skin, -32, -14, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -8, -26);
  cairo_curve_to(cr, -6, -36, 8, -36, 9, -24);
  cairo_curve_to(cr, 4, -30, -2, -30, -8, -26);
  cairo_close_path(cr);
  paintBody(cr, hair, -34, -24, 2);
  drawEye(cr, -4, -22, 2.8, -0.5, 0);
  drawEye(cr, 2, -22, 2.6, -0.5, 0);
  cairo_new_path(cr);
  cairo_arc(cr, -2, -18, 2.2, 0.2 * kPi, 0.8 * kPi);
  strokeOutline(cr, 1.3);
  ellipsePath(cr, -7, -18.5, 1.8, 1.1);
  fillFlat(cr, hexColor(0xff8aa0).withAlpha(0.8));
  cairo_new_path(cr);
  drawOrnament(cr, look, 0, -32, -2, 14);
}

// How to draw a kind, with its default colours as 0xRRGGBB; the "color" and "accent" parameters
// replace them.
struct PetKind {
  void (*draw)(cairo_t*, const PetLook&);
  unsigned main, accent;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// and iterators into it stay valid. A new kind needs a draw function and an entry here.
const std::map<std::string, PetKind>& petKinds() {
  static const std::map<std::string, PetKind> kinds = {
      {"pop", {drawBubbleFish, 0xffb43a, 0xff7a3d}},   {"inkfish", {drawSquid, 0x9b5ad6, 0xe59cff}},
      {"tortoise", {drawTortoise, 0x3da35a, 0xa8d86a}}, {"wind", {drawConch, 0xf6a88e, 0xf46f8a}},
      {"whale", {drawWhale, 0x3b78d8, 0xd6ecff}},       {"shell", {drawClam, 0xff8fbe, 0xffd1e6}},
      {"shark", {drawShark, 0x7f93ad, 0xeef2f6}},       {"needle", {drawUrchin, 0x7a2a72, 0xff9bd0}},
      {"skeleton", {drawSkeletonFish, 0x3b4270, 0xf3ecd2}}, {"mermaid", {drawMermaid, 0x18b8a6, 0xe8473f}},
  };
  return kinds;
}

PetLook lookFor(const PetKind& kind, const Params& params) {
  PetLook look;
  // Out-of-range levels are clamped: 0 becomes 1 and 9 becomes 4.
  look.level = std::max(1, std::min(4, params.integer("level", 1)));
  // This has to be read before the next line turns level 4 into 3.
  look.crazy = look.level == 4;
  if (look.crazy) look.level = 3;
  int frame = params.integer("frame", 1), frames = std::max(1, params.integer("frames", 6));
  // Dividing by frames rather than frames - 1 keeps the last frame from repeating the first. Six
  // frames give 0, 1/6 up to 5/6, and the loop runs on smoothly into 0.
  double t = frames > 1 ? double(frame - 1) / frames : 0;
  if (params.text("pose", "stand") == "attack") {
    // Sampled in the middle of each frame, so even the first and last lunge a little: six frames
    // give about 0.26, 0.71, 0.97, 0.97, 0.71 and 0.26. Any pose other than "attack" is treated as
    // standing.
    look.lunge = std::sin(kPi * (frame - 0.5) / frames);
  } else {
    look.breath = std::sin(2 * kPi * t);
  }
  look.main = params.color("color", hexColor(kind.main));
  look.accent = params.color("accent", hexColor(kind.accent));
  // Applied after the parameters are read, so colours given by a recipe are shifted too.
  if (look.crazy) {
    look.main = look.main.shade(0.12);
    look.accent = look.accent.shade(0.12);
  }
  return look;
}

}  // namespace

// Paints in layers: aura, shadow, pet, then sparkles. Only the pet is drawn in its own units,
// between save and restore; the rest uses picture coordinates. An unknown kind throws before
// anything is painted.
void paintPet(cairo_t* cr, double width, double height, const Params& params) {
  std::string kindName = params.requiredText("kind");
  auto it = petKinds().find(kindName);
  if (it == petKinds().end()) throw ArtError("unknown pet kind \"" + kindName + "\"");
  PetLook look = lookFor(it->second, params);
  double unit = std::min(width, height) / 80.0;
  double grow = look.level == 1 ? 0.76 : look.level == 2 ? 0.86 : 0.95;
  if (look.crazy) {
    Color aura = hexColor(0xffe14d);
    drawGlow(cr, width / 2, height * 0.56, width * 0.5, aura.withAlpha(0.85));
  }
  // Soft shadow on the ground.
  ellipsePath(cr, width / 2, height * 0.9, width * 0.3 * grow, height * 0.05);
  fillFlat(cr, kOutline.withAlpha(0.25));
  cairo_new_path(cr);
  cairo_save(cr);
  // The translation comes before the scale, so the lunge of 6 units and the bob of 1.2 are the
  // same for all rows. Subtracting moves the pet left, the way it faces, and up.
  cairo_translate(cr, width / 2 - look.lunge * 6 * unit, height * 0.56 - look.breath * 1.2 * unit);
  // Width and height change in opposite directions to keep the bulk: a full breath is 3% narrower
  // and 4% taller, a full lunge 5% wider and 4% flatter.
  cairo_scale(cr, unit * grow * (1 - 0.03 * look.breath + 0.05 * look.lunge),
              unit * grow * (1 + 0.04 * look.breath - 0.04 * look.lunge));
  it->second.draw(cr, look);
  // Also undoes the scale, line caps and widths that the draw function left behind.
  cairo_restore(cr);
  if (look.crazy) {
    int frame = params.integer("frame", 1);
    for (int i = 0; i < 3; ++i) {
      // Three sparkles about 120 degrees apart circle the pet, moving on 0.9 radians with each
      // frame.
      double a = frame * 0.9 + i * 2.1;
      drawSparkle(cr, width / 2 + std::cos(a) * width * 0.36, height * 0.5 + std::sin(a) * height * 0.32,
                  3.5 * unit, hexColor(0xffd23c));
    }
  }
}

}  // namespace art
