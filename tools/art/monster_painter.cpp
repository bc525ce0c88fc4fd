// Monsters, drawn facing right (the game mirrors them to walk left).
// Parameters: "look" (jelly, crab, starfish, eel, ray, snail, seahorse,
// puffer, lobster, thief, angler, octopus, kingcrab, hermit, sawfish,
// seadragon, leviathan, and the special walks rock and naughty), optional
// "color" and "accent", "scale" (1 fills the frame; small kinds less),
// "frame": 1-6 walk, 7-14 the skill pose, and "crown" (true for bosses).
// The frame size sets the scale, so a boss drawn at 160 x 160 is simply
// twice as big.

#include <cmath>
#include <map>

#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Outline width of the main body shapes, in the monster's own units, so it grows with the frame;
// smaller parts pass thinner widths.
constexpr double kLine = 2.6;

// What a draw function knows about the current frame. In walk frames paintMonster sets step and
// leaves pulse at 0; in skill frames step is 0 and pulse is above 0, so walking swings rest while
// the skill shows.
struct MonsterLook {
  Color main, accent;
  double step = 0;  // walk cycle, radians
  double pulse = 0; // 0..1 while the skill is shown
};

// Strokes the current path in the outline colour and again in fill, leaving a rim of 1.2 units on
// each side whatever the width. The path is gone afterwards, so a caller that wants to draw over
// the same line must lay it again, as drawEel does.
void strokeBoth(cairo_t* cr, Color fill, double width) {
  setColor(cr, kOutline);
  cairo_set_line_width(cr, width + 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void drawLegs(cairo_t* cr, const MonsterLook& m, int count, double spread, double y, double length) {
  for (int i = 0; i < count; ++i) {
    // Spaces the legs evenly across the spread: 4 legs over 28 stand at -14, -4.7, 4.7 and 14. The
    // max keeps a single leg from dividing by zero.
    double x = -spread / 2 + spread * i / std::max(1, count - 1);
    // The 1.7 radian offset puts neighbouring legs out of step. Only the foot swings, by up to 4
    // units; the top stays fixed under the body.
    double swing = std::sin(m.step + i * 1.7) * 4;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + swing, y + length);
    strokeBoth(cr, m.main.shade(-0.15), 2.6);
  }
}

void drawJelly(cairo_t* cr, const MonsterLook& m) {
  for (int i = 0; i < 5; ++i) {
    double x = -14 + i * 7;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 4);
    // The two control points swing in opposite directions, which bends the tentacle into an S
    // while both its ends stay still.
    cairo_curve_to(cr, x + std::sin(m.step + i) * 5, 14, x - std::sin(m.step + i) * 5, 20, x + 2, 28);
    strokeBoth(cr, m.accent, 2.4);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -20, 6);
  cairo_curve_to(cr, -24, -26, 24, -26, 20, 6);
  // The control points at y 2 pull the hem up to y 3 in the middle, while its corners stay at 6.
  // The bell is drawn after the tentacles to cover their tops.
  cairo_curve_to(cr, 10, 2, -10, 2, -20, 6);
  cairo_close_path(cr);
  fillFlat(cr, m.main.withAlpha(0.92));
  strokeOutline(cr, kLine);
  drawEye(cr, -4, -6, 4, 0.5, 0);
  drawEye(cr, 7, -6, 3.8, 0.5, 0);
  drawHighlight(cr, -8, -16, 6, 3);
}

void drawCrab(cairo_t* cr, const MonsterLook& m) {
  drawLegs(cr, m, 4, 28, 6, 12);
  // Lifts both claws by up to 8 units in the skill pose. Arm, claw, notch and the claw's shading
  // range all subtract it, so they have to change together.
  double raise = m.pulse * 8;
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 14, -2);
    cairo_line_to(cr, side * 22, -12 - raise);
    strokeBoth(cr, m.main.shade(-0.1), 3);
    ellipsePath(cr, side * 24, -18 - raise, 7, 6);
    // The two y values are the top and bottom of the shape being painted: an ellipse at -18 with a
    // radius of 6 spans -24 to -12, here moved by raise.
    paintBody(cr, m.main, -24 - raise, -12 - raise, kLine);
    cairo_new_path(cr);
    cairo_move_to(cr, side * 24, -18 - raise);
    cairo_line_to(cr, side * 30, -24 - raise);
    strokeOutline(cr, 2);
  }
  ellipsePath(cr, 0, 2, 20, 12);
  paintBody(cr, m.main, -10, 14, kLine);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 5, -8);
    cairo_line_to(cr, side * 6, -16);
    strokeOutline(cr, 2.4);
    // The extra 1 shifts both eyes to the right of their stalks, the way the crab faces.
    drawEye(cr, side * 6 + 1, -18, 3.6, 0.5, 0);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 2, 4, 4, 0.1 * kPi, 0.9 * kPi);
  strokeOutline(cr, 1.6);
  drawHighlight(cr, -6, -4, 6, 2.5);
}

void drawStarfish(cairo_t* cr, const MonsterLook& m) {
  cairo_save(cr);
  // Rocks the body and its spots by up to 0.15 radians. The face is drawn after the restore and so
  // stays level.
  cairo_rotate(cr, std::sin(m.step) * 0.15);
  starPath(cr, 0, 0, 26, 11, 5, 0);
  paintBody(cr, m.main, -26, 24, kLine);
  for (int i = 0; i < 5; ++i) {
    // Spots follow the five arms, starting straight up and going round in steps of 72 degrees, at
    // 8 and 16 units from the centre.
    double a = -kPi / 2 + 2 * kPi * i / 5;
    for (int k = 1; k <= 2; ++k) {
      ellipsePath(cr, std::cos(a) * 8 * k, std::sin(a) * 8 * k, 1.8, 1.8);
      fillFlat(cr, m.accent);
      // The fill leaves its path in place, so it is cleared here before the next shape is laid.
      cairo_new_path(cr);
    }
  }
  cairo_restore(cr);
  drawEye(cr, -4, -2, 3.6, 0.5, 0);
  drawEye(cr, 5, -2, 3.6, 0.5, 0);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 4, 3, 0.1 * kPi, 0.9 * kPi);
  strokeOutline(cr, 1.5);
}

void drawEel(cairo_t* cr, const MonsterLook& m) {
  cairo_new_path(cr);
  cairo_move_to(cr, -28, 8 + std::sin(m.step) * 4);
  // Phases one radian apart make a wave run along the body from the tail. The front end stays at
  // (12, 0), where the head drawn later covers the joint.
  cairo_curve_to(cr, -16, -6 + std::sin(m.step + 1) * 5, -2, 18 + std::sin(m.step + 2) * 5, 12, 0);
  strokeBoth(cr, m.main, 11);
  cairo_new_path(cr);
  cairo_move_to(cr, -28, 8 + std::sin(m.step) * 4);
  // Repeats the curve above because strokeBoth consumed it; both copies must stay identical or the
  // dashed stripe drifts off the body.
  cairo_curve_to(cr, -16, -6 + std::sin(m.step + 1) * 5, -2, 18 + std::sin(m.step + 2) * 5, 12, 0);
  setColor(cr, m.accent);
  cairo_set_line_width(cr, 2.5);
  const double dashes[] = {3, 4};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_stroke(cr);
  // The dash pattern belongs to the context, so without this reset the head's outline and
  // everything after it would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  ellipsePath(cr, 17, -2, 12, 9);
  paintBody(cr, m.main, -11, 7, kLine);
  drawEye(cr, 20, -5, 3.5, 0.6, 0);
  drawAngryBrow(cr, 20, -5, 3.5, false);
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 3);
  cairo_line_to(cr, 29, 2);
  strokeOutline(cr, 1.8);
}

void drawRay(cairo_t* cr, const MonsterLook& m) {
  // Added to one wing tip and subtracted from the other, so both wings open and close together:
  // each tip moves between 8 and 20 units from the midline.
  double flap = std::sin(m.step) * 6;
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 0);
  cairo_curve_to(cr, 10, -8, -4, -22 - flap, -22, -14 - flap);
  cairo_curve_to(cr, -12, -4, -12, 4, -22, 14 + flap);
  cairo_curve_to(cr, -4, 22 + flap, 10, 8, 22, 0);
  cairo_close_path(cr);
  paintBody(cr, m.main, -22, 22, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -14, 0);
  cairo_line_to(cr, -30, 4 + std::sin(m.step) * 3);
  strokeBoth(cr, m.main.shade(-0.2), 2);
  drawEye(cr, 12, -5, 3.2, 0.6, 0);
  drawEye(cr, 12, 5, 3.2, 0.6, 0);
  for (int i = 0; i < 3; ++i) {
    ellipsePath(cr, -2 - i * 5, -8 + i * 8, 2.2, 2.2);
    fillFlat(cr, m.accent);
    cairo_new_path(cr);
  }
}

void drawSnail(cairo_t* cr, const MonsterLook& m) {
  // Moves only the front of the foot and the eye stalks, by up to 2 units. The tail end and the
  // shell stay put, which makes the snail seem to creep.
  double stretch = std::sin(m.step) * 2;
  cairo_new_path(cr);
  cairo_move_to(cr, -24, 14);
  cairo_line_to(cr, 24 + stretch, 14);
  cairo_curve_to(cr, 28 + stretch, 14, 28 + stretch, -2, 20 + stretch, -2);
  cairo_line_to(cr, -20, 6);
  cairo_close_path(cr);
  paintBody(cr, m.accent, -2, 14, kLine);
  for (int side = 0; side < 2; ++side) {
    cairo_new_path(cr);
    cairo_move_to(cr, 20 + stretch + side * 3, -2);
    cairo_line_to(cr, 22 + stretch + side * 6, -14);
    strokeOutline(cr, 2);
    drawEye(cr, 22 + stretch + side * 6, -16, 2.8, 0.5, 0);
  }
  ellipsePath(cr, -4, -4, 17, 16);
  paintBody(cr, m.main, -20, 12, kLine);
  cairo_new_path(cr);
  // The spiral winds a little over two turns inwards, from radius 13 to 1.3. After cairo_new_path
  // the first cairo_line_to acts as a move, so no separate starting point is needed.
  for (int i = 0; i < 40; ++i) {
    double a = i * 0.35, r = 13 - i * 0.3;
    cairo_line_to(cr, -4 + r * std::cos(a), -4 + r * std::sin(a));
  }
  setColor(cr, m.main.shade(-0.4));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  drawHighlight(cr, -9, -13, 5, 2.5);
}

void drawSeahorse(cairo_t* cr, const MonsterLook& m) {
  // Applied to the head, snout and eye but not to the belly or tail, so the neck stretches a
  // little instead of the whole figure shifting.
  double bob = std::sin(m.step) * 2;
  cairo_new_path(cr);
  cairo_move_to(cr, -2, -18 + bob);
  cairo_curve_to(cr, 14, -16 + bob, 12, 6, 0, 12);
  cairo_curve_to(cr, -8, 16, -6, 26, 4, 24);
  cairo_curve_to(cr, -14, 30, -16, 12, -6, 6);
  cairo_curve_to(cr, -12, -2, -12, -16 + bob, -2, -18 + bob);
  cairo_close_path(cr);
  paintBody(cr, m.main, -20, 28, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, 4, -18 + bob);
  cairo_line_to(cr, 18, -16 + bob);
  cairo_line_to(cr, 18, -10 + bob);
  cairo_line_to(cr, 6, -10 + bob);
  cairo_close_path(cr);
  paintBody(cr, m.main, -18, -10, 2);
  drawFin(cr, -8, 0, -18, -6 + bob, 8, m.accent, 2);
  drawEye(cr, 3, -15 + bob, 3.4, 0.6, 0);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, -4 + i, -8 + i * 5);
    // Ribs lose one unit at each end as they go down, from 9 units wide to 3, following the
    // narrowing belly.
    cairo_line_to(cr, 5 - i, -8 + i * 5);
    setColor(cr, m.main.shade(-0.35));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

void drawPuffer(cairo_t* cr, const MonsterLook& m) {
  // Body and spines share this factor, so the spines stay on the rim as the fish grows by up to a
  // quarter. They are drawn first, and the body hides their inner ends.
  double swell = 1 + m.pulse * 0.25;
  for (int i = 0; i < 12; ++i) {
    double a = 2 * kPi * i / 12;
    starPath(cr, std::cos(a) * 18 * swell, std::sin(a) * 18 * swell, 4, 1.5, 3, a);
    fillFlat(cr, m.accent);
    strokeOutline(cr, 1.2);
  }
  ellipsePath(cr, 0, 0, 19 * swell, 17 * swell);
  paintBody(cr, m.main, -17, 17, kLine);
  drawFin(cr, -17, 0, -28, -6 + std::sin(m.step) * 4, 9, m.accent, 2);
  drawEye(cr, 8, -5, 4.2, 0.6, 0);
  drawAngryBrow(cr, 8, -5, 4.2, false);
  ellipsePath(cr, 17, 4, 3, 2.5);
  fillFlat(cr, hexColor(0x5a2030));
  strokeOutline(cr, 1.5);
}

void drawLobster(cairo_t* cr, const MonsterLook& m) {
  drawLegs(cr, m, 3, 20, 6, 10);
  for (int i = 0; i < 3; ++i) {
    // Tail segments shrink towards the back, from 6 to 4 units in half-width, and bob one radian
    // apart so the tail ripples.
    ellipsePath(cr, -12 - i * 6, 4 + std::sin(m.step + i) * 1.5, 6 - i, 5 - i * 0.8);
    paintBody(cr, m.main.shade(-0.05 * i), -2, 10, 2);
  }
  drawFin(cr, -27, 4, -33, -2, 9, m.main, 2);
  ellipsePath(cr, 4, 0, 15, 10);
  paintBody(cr, m.main, -10, 10, kLine);
  // Half-opening of the pincer: 1.5 to 4.5 units while walking and close to 7 at the height of the
  // skill.
  double open = 3 + m.pulse * 4 + std::sin(m.step) * 1.5;
  cairo_new_path(cr);
  cairo_move_to(cr, 14, -2);
  cairo_line_to(cr, 24, -12);
  strokeBoth(cr, m.main, 3);
  ellipsePath(cr, 26, -14, 7, 5);
  paintBody(cr, m.main, -19, -9, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, 28, -16);
  cairo_line_to(cr, 33, -16 - open);
  // Starts a second line in the same path, so a single strokeBoth draws both pincer fingers.
  cairo_move_to(cr, 28, -12);
  cairo_line_to(cr, 33, -12 + open);
  strokeBoth(cr, m.main, 2.4);
  cairo_new_path(cr);
  cairo_move_to(cr, 12, -6);
  cairo_curve_to(cr, 18, -22, 24, -26, 30, -30);
  strokeOutline(cr, 1.4);
  drawEye(cr, 11, -6, 3.2, 0.6, 0);
}

// A dark band of width w around (cx, cy), with two loose ends trailing 6 units behind it on the
// left. It is opaque, so the eyes have to be drawn after it.
void drawMask(cairo_t* cr, double cx, double cy, double w) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, cy - 3);
  cairo_curve_to(cr, cx - w / 4, cy - 10, cx + w / 4, cy - 10, cx + w / 2, cy - 3);
  cairo_curve_to(cr, cx + w / 2, cy + 9, cx - w / 2, cy + 9, cx - w / 2, cy - 3);
  cairo_close_path(cr);
  fillFlat(cr, hexColor(0x15151f));
  strokeOutline(cr, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, cy - 1);
  cairo_line_to(cr, cx - w / 2 - 6, cy - 4);
  cairo_move_to(cr, cx - w / 2, cy + 1);
  cairo_line_to(cr, cx - w / 2 - 6, cy + 3);
  setColor(cr, hexColor(0x15151f));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Works from back to front: the sack goes first and the fish overlaps its right side. Sack and
// mask have fixed colours, so the colour parameters change only the fish and its fins.
void drawThief(cairo_t* cr, const MonsterLook& m) {
  // A masked fish hauling a sack of loot.
  ellipsePath(cr, -16, -4 + std::sin(m.step) * 1.5, 11, 12);
  paintBody(cr, hexColor(0xc9a56b), -16, 8, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -20, -15);
  cairo_line_to(cr, -14, -20);
  cairo_line_to(cr, -10, -14);
  strokeOutline(cr, 2);
  starPath(cr, -16, -3, 4, 1.8, 5, 0);
  fillFlat(cr, hexColor(0xffd23c));
  strokeOutline(cr, 1);
  drawFin(cr, -8, 2, -26, 12 + std::sin(m.step) * 4, 10, m.accent, 2);
  ellipsePath(cr, 4, 2, 18, 13);
  paintBody(cr, m.main, -11, 15, kLine);
  drawFin(cr, 4, -10, 0, -22, 9, m.accent, 2);
  drawMask(cr, 12, -3, 22);
  drawEye(cr, 10, -3, 3.2, 0.6, 0);
  drawEye(cr, 17, -3, 2.8, 0.6, 0);
  cairo_new_path(cr);
  cairo_arc(cr, 14, 7, 3.5, 0.1 * kPi, 0.9 * kPi);
  strokeOutline(cr, 1.5);
}

void drawAngler(cairo_t* cr, const MonsterLook& m) {
  // Swings the lure and the tip of its stalk together; the root at (2, -16) is fixed to the body.
  double sway = std::sin(m.step) * 3;
  cairo_new_path(cr);
  cairo_move_to(cr, 2, -16);
  cairo_curve_to(cr, 8, -34, 24 + sway, -34, 26 + sway, -22);
  strokeBoth(cr, m.main.shade(-0.2), 1.8);
  // The glow goes under the lure's bright dot and widens from 10 to nearly 16 units during the
  // skill.
  drawGlow(cr, 26 + sway, -20, 10 + m.pulse * 6, hexColor(0xfff28a).withAlpha(0.9));
  ellipsePath(cr, 26 + sway, -20, 3.5, 3.5);
  fillFlat(cr, hexColor(0xfffbd0));
  strokeOutline(cr, 1.4);
  drawFin(cr, -18, 0, -32, -12, 12, m.main, kLine);
  drawFin(cr, -18, 0, -32, 12, 12, m.main, kLine);
  blobPath(cr, 0, 0, 22, 7, 0.03, 0.5);
  paintBody(cr, m.main, -22, 22, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, 4, 6);
  cairo_curve_to(cr, 12, 16, 20, 14, 22, 4);
  cairo_close_path(cr);
  fillFlat(cr, hexColor(0x2a0a18));
  strokeOutline(cr, 1.8);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    double x = 8 + i * 3.6;
    // Each tooth starts 0.6 lower than the one before, while all the tips end at y 11, so they get
    // shorter towards the front.
    cairo_move_to(cr, x, 7 + i * 0.6);
    cairo_line_to(cr, x + 1.5, 11);
    cairo_line_to(cr, x + 3, 7 + i * 0.6);
    fillFlat(cr, {1, 1, 1, 1});
    cairo_new_path(cr);
  }
  drawEye(cr, 8, -8, 5, 0.6, 0);
  drawAngryBrow(cr, 8, -8, 5, false);
  for (int i = 0; i < 4; ++i) {
    ellipsePath(cr, -10 + i * 4, -12 + (i % 2) * 18, 2, 2);
    fillFlat(cr, m.accent);
    cairo_new_path(cr);
  }
}

void drawOctopus(cairo_t* cr, const MonsterLook& m) {
  for (int i = 0; i < 6; ++i) {
    double x = -15 + i * 6;
    double wave = std::sin(m.step + i * 1.1) * 5;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 4);
    // The (i - 2.5) * 3 term splays the arms evenly: the outer ones start at 15 units from the
    // middle and end at 22.5, before the wave is added. The body covers their tops.
    cairo_curve_to(cr, x - 4 + wave, 14, x + 6 + wave, 20, x + (i - 2.5) * 3 + wave, 28);
    strokeBoth(cr, m.main.shade(-0.1), 5);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -20, 8);
  cairo_curve_to(cr, -26, -30, 26, -30, 20, 8);
  cairo_close_path(cr);
  paintBody(cr, m.main, -24, 8, kLine);
  for (int i = 0; i < 4; ++i) {
    ellipsePath(cr, -10 + i * 6, -16 + (i % 2) * 4, 2.4, 2.4);
    fillFlat(cr, m.accent);
    cairo_new_path(cr);
  }
  drawEye(cr, -6, -4, 5, 0.5, 0.2);
  drawEye(cr, 7, -4, 5, 0.5, 0.2);
  drawAngryBrow(cr, -6, -4, 5, true);
  drawAngryBrow(cr, 7, -4, 5, false);
  drawHighlight(cr, -6, -20, 6, 3);
}

// Reuses the whole crab, then sets five spikes on its shell. The middle spike sits at y -8 and the
// outer ones at -5, following the shell's curve.
void drawKingCrab(cairo_t* cr, const MonsterLook& m) {
  drawCrab(cr, m);
  for (int i = 0; i < 5; ++i) {
    double x = -14 + i * 7;
    starPath(cr, x, -8 + std::fabs(i - 2) * 1.5, 3.5, 1.2, 3, kPi);
    fillFlat(cr, m.accent);
    strokeOutline(cr, 1);
  }
}

// Special walk: the monster hides inside a rock that shuffles along.
void drawRock(cairo_t* cr, const MonsterLook& m) {
  // The legs are drawn before the rotation, so the feet stay on the ground while the rock tilts.
  // They alone take the monster's main colour; the rock's greys are fixed.
  drawLegs(cr, m, 4, 24, 6, 8);
  cairo_save(cr);
  cairo_rotate(cr, std::sin(m.step) * 0.06);
  cairo_new_path(cr);
  cairo_move_to(cr, -22, 10);
  cairo_line_to(cr, -20, -8);
  cairo_line_to(cr, -8, -18);
  cairo_line_to(cr, 10, -16);
  cairo_line_to(cr, 22, -4);
  cairo_line_to(cr, 20, 10);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0x8c8f9e), -18, 10, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -8, -18);
  cairo_line_to(cr, -2, -2);
  cairo_line_to(cr, 12, 2);
  setColor(cr, hexColor(0x5e6170));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  ellipsePath(cr, 12, -8, 3, 2);
  fillFlat(cr, hexColor(0x6fbf73));
  cairo_new_path(cr);
  cairo_restore(cr);
  drawEye(cr, 16, 4, 2.8, 0.6, 0);
}

// Special walk of a naughty monster: a grinning imp ball bouncing along.
void drawNaughty(cairo_t* cr, const MonsterLook& m) {
  // Halving step gives one hop per six-frame cycle: 0 on frame 1 and the full 8 units up on frame
  // 4. The shadow stays on the ground and narrows from 14 to 10 as the ball rises.
  double hop = -std::fabs(std::sin(m.step / 2)) * 8;
  ellipsePath(cr, 0, 22, 14 + hop * 0.5, 3);
  fillFlat(cr, kOutline.withAlpha(0.25));
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, hop);
  // Only the ball rolls. Horns, eyes and grin are drawn after the restore with hop added by hand,
  // so the face stays upright.
  cairo_rotate(cr, m.step / 3);
  blobPath(cr, 0, 4, 16, 6, 0.05, 0);
  paintBody(cr, m.main, -12, 20, kLine);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -8, -8 + hop);
  cairo_line_to(cr, -12, -18 + hop);
  cairo_line_to(cr, -3, -11 + hop);
  cairo_move_to(cr, 8, -8 + hop);
  cairo_line_to(cr, 12, -18 + hop);
  cairo_line_to(cr, 3, -11 + hop);
  setColor(cr, m.accent);
  // Filling closes each horn by itself, but the outline follows the open path and leaves the base
  // unmarked where it meets the ball.
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.6);
  drawEye(cr, -5, 0 + hop, 3.4, 0.4, 0);
  drawEye(cr, 6, 0 + hop, 3.4, 0.4, 0);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 7 + hop, 6, 0.05 * kPi, 0.95 * kPi);
  strokeOutline(cr, 1.8);
}

// A hermit crab carrying a spiral shell on its back.
void drawHermit(cairo_t* cr, const MonsterLook& m) {
  drawLegs(cr, m, 3, 18, 8, 10);
  ellipsePath(cr, -6, -4, 18, 16);
  paintBody(cr, m.accent, -20, 12, kLine);
  cairo_new_path(cr);
  for (int i = 0; i < 40; ++i) {
    // The negative angle winds this spiral the opposite way to the snail's; the radius still ends
    // above zero, at about 1.5.
    double a = -i * 0.35, r = 14 - i * 0.32;
    cairo_line_to(cr, -6 + r * std::cos(a), -4 + r * std::sin(a));
  }
  setColor(cr, m.accent.shade(-0.45));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    starPath(cr, -14 + i * 8, -16 + (i % 2) * 3, 3, 1.2, 3, i);
    fillFlat(cr, m.accent.shade(0.35));
    strokeOutline(cr, 1);
  }
  ellipsePath(cr, 12, 4, 9, 8);
  paintBody(cr, m.main, -4, 12, kLine);
  double raise = m.pulse * 6;
  cairo_new_path(cr);
  cairo_move_to(cr, 16, 6);
  cairo_line_to(cr, 24, -2 - raise);
  strokeBoth(cr, m.main, 2.6);
  ellipsePath(cr, 26, -5 - raise, 6, 5);
  // The shading range moves with raise to match the lifted claw, which spans 5 units either side
  // of its centre.
  paintBody(cr, m.main, -10 - raise, 0 - raise, 2);
  for (int k = 0; k < 2; ++k) {
    cairo_new_path(cr);
    cairo_move_to(cr, 12 + k * 4, -2);
    cairo_line_to(cr, 13 + k * 5, -10);
    strokeOutline(cr, 2);
    drawEye(cr, 13 + k * 5, -12, 2.8, 0.5, 0);
  }
}

// A long fish with a toothed saw for a snout.
void drawSawfish(cairo_t* cr, const MonsterLook& m) {
  // The two tail fins take the same sine with opposite signs, so they spread and close as a
  // mirrored pair.
  drawFin(cr, -20, 0, -32, -10 + std::sin(m.step) * 3, 10, m.main, kLine);
  drawFin(cr, -20, 0, -32, 10 - std::sin(m.step) * 3, 10, m.main, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, 14, -3);
  cairo_line_to(cr, 32, -2);
  cairo_line_to(cr, 32, 2);
  cairo_line_to(cr, 14, 3);
  cairo_close_path(cr);
  paintBody(cr, m.accent, -3, 3, 2);
  for (int i = 0; i < 4; ++i) {
    // Teeth are 3 units wide and 4 apart, so the last one runs from 29 to 32 and ends flush with
    // the saw's tip.
    double x = 17 + i * 4;
    for (int side = -1; side <= 1; side += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, side * 2.5);
      cairo_line_to(cr, x + 1.5, side * 6);
      cairo_line_to(cr, x + 3, side * 2.5);
      fillFlat(cr, {1, 1, 1, 1});
      strokeOutline(cr, 1);
    }
  }
  // The body comes after the saw and reaches x 16, hiding the saw's root at 14.
  cairo_new_path(cr);
  cairo_move_to(cr, -24, 0);
  cairo_curve_to(cr, -16, -14, 8, -14, 16, 0);
  cairo_curve_to(cr, 8, 12, -16, 12, -24, 0);
  cairo_close_path(cr);
  paintBody(cr, m.main, -11, 10, kLine);
  drawFin(cr, -4, -9, -10, -20, 9, m.main.shade(-0.1), 2);
  drawEye(cr, 8, -4, 3.2, 0.6, 0);
  drawAngryBrow(cr, 8, -4, 3.2, false);
}

// Boss: a horned sea dragon coiling as it swims.
void drawSeaDragon(cairo_t* cr, const MonsterLook& m) {
  // Not restored here: paintMonster saves the context before the call and restores it after the
  // crown, so the crown is shrunk too and its offsets in the table are in these smaller units.
  cairo_scale(cr, 0.86, 0.86);  // long enough to need room for its tail and breath
  cairo_new_path(cr);
  cairo_move_to(cr, -30, 10 + std::sin(m.step) * 4);
  cairo_curve_to(cr, -20, -8 + std::sin(m.step + 1) * 5, -6, 24 + std::sin(m.step + 2) * 4, 8, 2);
  strokeBoth(cr, m.main, 13);
  for (int i = 0; i < 5; ++i) {
    double t = i / 4.0;
    // Spikes run from x -28 to 6 and ride a sine of their own that roughly follows the back; the
    // head drawn next covers part of the last one.
    double x = -28 + t * 34, y = 4 + std::sin(m.step + t * 2) * 5 - 7;
    starPath(cr, x, y, 4, 1.5, 3, kPi);
    fillFlat(cr, m.accent);
    strokeOutline(cr, 1.2);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 4, -4);
  cairo_curve_to(cr, 8, -16, 26, -14, 30, -4);
  cairo_line_to(cr, 32, 2);
  cairo_curve_to(cr, 24, 8, 10, 10, 4, 6);
  cairo_close_path(cr);
  paintBody(cr, m.main, -16, 10, kLine);
  for (int side = 0; side < 2; ++side) {
    cairo_new_path(cr);
    cairo_move_to(cr, 10 + side * 6, -12);
    cairo_curve_to(cr, 6 + side * 6, -20, 2 + side * 6, -24, -2 + side * 6, -26);
    strokeBoth(cr, m.accent, 2.6);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 4);
  cairo_line_to(cr, 32, 2);
  strokeOutline(cr, 1.8);
  drawEye(cr, 18, -6, 3.8, 0.6, 0);
  drawAngryBrow(cr, 18, -6, 3.8, false);
  // Breath at the mouth, shown only in the skill pose, where pulse is above 0.
  if (m.pulse > 0) drawGlow(cr, 34, 1, 6 + 8 * m.pulse, hexColor(0xff9b3d).withAlpha(0.9));
}

// Boss: a great deep-sea beast, all jaw and glowing eyes.
void drawLeviathan(cairo_t* cr, const MonsterLook& m) {
  // As with the sea dragon, this scale also applies to the crown that paintMonster adds.
  cairo_scale(cr, 0.92, 0.92);
  drawFin(cr, -22, -4, -34, -16 + std::sin(m.step) * 3, 12, m.main, kLine);
  drawFin(cr, -22, 0, -34, 12 - std::sin(m.step) * 3, 12, m.main, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, -26, -2);
  cairo_curve_to(cr, -20, -26, 22, -26, 30, -6);
  cairo_line_to(cr, 30, 2);
  cairo_curve_to(cr, 22, 20, -20, 22, -26, -2);
  cairo_close_path(cr);
  paintBody(cr, m.main, -22, 18, kLine);
  // Lowers only the bottom edge of the mouth, by 2 to 4 units while walking and almost 8 at the
  // height of the skill. The teeth are 0.6 of it long, so they stretch with the opening.
  double jaw = 3 + m.pulse * 5 + std::sin(m.step) * 1;
  cairo_new_path(cr);
  cairo_move_to(cr, 30, -2);
  cairo_curve_to(cr, 20, 4 + jaw, 8, 6 + jaw, 2, 2);
  cairo_curve_to(cr, 10, 2, 20, 0, 30, -2);
  cairo_close_path(cr);
  fillFlat(cr, hexColor(0x2a0a18));
  strokeOutline(cr, 1.8);
  for (int i = 0; i < 5; ++i) {
    double x = 6 + i * 4.5;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 1.5 - i * 0.5);
    cairo_line_to(cr, x + 1.8, 1.5 - i * 0.5 + jaw * 0.6);
    cairo_line_to(cr, x + 3.6, 1.5 - i * 0.5);
    fillFlat(cr, {1, 1, 1, 1});
    cairo_new_path(cr);
  }
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, -12 + i * 7, -2, 6, 0.3 * kPi, 0.7 * kPi);
    setColor(cr, m.main.shade(-0.4));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  drawGlow(cr, 16, -10, 7, m.accent.withAlpha(0.9));
  ellipsePath(cr, 16, -10, 3.6, 3);
  fillFlat(cr, m.accent.shade(0.5));
  strokeOutline(cr, 1.5);
  drawAngryBrow(cr, 16, -10, 3.6, false);
}

// One row of the table below: the draw function, default colours as 0xRRGGBB and the middle of the
// crown's base in the monster's own units. Rows that leave out the last two get a crown at (0,
// -24).
struct MonsterKind {
  void (*draw)(cairo_t*, const MonsterLook&);
  unsigned main, accent;
  double crownX = 0, crownY = -24;  // where a boss wears its crown
};

const std::map<std::string, MonsterKind>& monsterKinds() {
  static const std::map<std::string, MonsterKind> kinds = {
      {"jelly", {drawJelly, 0xff86c8, 0xffc6e6}},       {"crab", {drawCrab, 0xe2463b, 0xffb199}},
      {"starfish", {drawStarfish, 0xff9a2e, 0xffe2a0}}, {"eel", {drawEel, 0x5f9b3a, 0xd7f08a}},
      {"ray", {drawRay, 0x35508f, 0x9ec4ff}},           {"snail", {drawSnail, 0xc77b3a, 0xe9c9a0}},
      {"seahorse", {drawSeahorse, 0xf2c230, 0xff8c4a}}, {"puffer", {drawPuffer, 0xb8c25a, 0x6f7a2a}},
      {"lobster", {drawLobster, 0xc0304a, 0xff8f9e}},   {"thief", {drawThief, 0x6b6f86, 0x9ea3bd}},
      {"angler", {drawAngler, 0x4a2f6b, 0xb98cff, 2, -20}},     {"octopus", {drawOctopus, 0xd1495b, 0xffc2c8, 0, -21}},
      {"kingcrab", {drawKingCrab, 0x7b3fbf, 0xffd23c, 0, -9}}, {"rock", {drawRock, 0x8c8f9e, 0x5e6170}},
      {"naughty", {drawNaughty, 0xa35be0, 0xffd23c}},   {"hermit", {drawHermit, 0xff8a5c, 0xd9b27a}},
      {"sawfish", {drawSawfish, 0x8aa0b8, 0xe9e2d0}},   {"seadragon", {drawSeaDragon, 0x2f9e6e, 0xffd23c, 18, -12}},
      {"leviathan", {drawLeviathan, 0x23405e, 0x9dff6a, 6, -19}},
  };
  return kinds;
}

}  // namespace

// Turns the frame number into a pose, paints shadow and glow in pixels, then moves the origin to
// the monster's middle and scales to its units for the draw function and crown. An unknown look
// throws before anything is painted.
void paintMonster(cairo_t* cr, double width, double height, const Params& params) {
  std::string lookName = params.requiredText("look");
  auto it = monsterKinds().find(lookName);
  if (it == monsterKinds().end()) throw ArtError("unknown monster look \"" + lookName + "\"");
  MonsterLook look;
  look.main = params.color("color", hexColor(it->second.main));
  look.accent = params.color("accent", hexColor(it->second.accent));
  int frame = std::max(1, params.integer("frame", 1));
  bool skill = frame >= 7;
  // Frames 1 to 6 give 0 to 300 degrees in steps of 60, so the walk loops back to frame 1 without
  // a jump.
  look.step = 2 * kPi * ((frame - 1) % 6) / 6.0;
  if (skill) {
    look.step = 0;
    // The half-frame offset makes the pose rise and fall evenly over frames 7 to 14: about 0.2 at
    // both ends and 0.98 on frames 10 and 11.
    look.pulse = std::sin(kPi * (frame - 6.5) / 8);
  }
  double unit = std::min(width, height) / 80.0;
  // Laid before the transform, so the shadow neither bobs with the body nor shrinks with "scale".
  ellipsePath(cr, width / 2, height * 0.88, width * 0.26, height * 0.05);
  fillFlat(cr, kOutline.withAlpha(0.25));
  cairo_new_path(cr);
  if (skill) drawGlow(cr, width / 2, height * 0.55, width * (0.35 + 0.12 * look.pulse), look.accent.withAlpha(0.8));
  cairo_save(cr);
  // The walk rises twice per cycle, with frames 1 and 4 at ground level and the others about 1.7
  // units up; the skill lifts the body by up to 3.
  double bob = skill ? -look.pulse * 3 : -std::fabs(std::sin(look.step)) * 2;
  // The translation comes before the scaling and is in pixels, hence bob * unit.
  cairo_translate(cr, width / 2, height * 0.55 + bob * unit);
  double scale = unit * 1.12 * params.number("scale", 1);
  cairo_scale(cr, scale, scale);
  it->second.draw(cr, look);
  // Drawn inside the same saved transform, so the crown follows the bob, the scale and any extra
  // scaling the draw function left behind.
  if (params.integer("crown", 0)) {
    cairo_new_path(cr);
    double top = it->second.crownY, x = it->second.crownX;
    cairo_move_to(cr, x - 10, top);
    cairo_line_to(cr, x - 10, top - 8);
    cairo_line_to(cr, x - 5, top - 4);
    cairo_line_to(cr, x, top - 11);
    cairo_line_to(cr, x + 5, top - 4);
    cairo_line_to(cr, x + 10, top - 8);
    cairo_line_to(cr, x + 10, top);
    cairo_close_path(cr);
    paintBody(cr, hexColor(0xffd23c), top - 11, top, 2);
  }
  cairo_restore(cr);
}

}  // namespace art
