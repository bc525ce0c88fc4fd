// The tutorials' own pictures. "part":
//   tip    a teaching card's illustration: a little window on the reef with
//          "scene" build, walk, upgrade, collect, props, callwave, boss,
//          boost, refill, blast or thief, drawn with the game's own pets,
//          monsters and icons so the card shows what the battle will
//   hand   the pointing hand of the spotlight, its fingertip at the top left
//   arrow  a round paging button with a chevron, "direction" left or right
//   light  the soft rays behind a new pet or prop
//   cost   a price badge: a diamond and the figure "label"

#include <cmath>
#include <functional>
#include <map>

#include "tools/art/lettering.h"
#include "tools/art/painters.h"

namespace art {

namespace {

// Draws the tutorials' small pictures, picking a routine by the "part" parameter and throwing
// ArtError for a name it doesn't know. The longest path is a tip: paintTip looks its scene up in a
// table, drawWindow paints the reef and hands back the height of the sand, and the scene's lambda
// places its actors, mostly relative to that height. Pets, monsters, effects and icons are
// borrowed from other painters through inset. Positions are fractions of the picture's size, and
// later calls paint over earlier ones.
constexpr double kPi = 3.14159265358979323846;

// Another family's picture drawn into the area (x, y, w, h) of this one.
void inset(cairo_t* cr, const char* painter, double x, double y, double w, double h,
           const std::map<std::string, std::string>& texts, const std::map<std::string, double>& numbers = {}) {
  // The borrowed painter sees just these values; nothing from the calling picture's own Params is
  // passed on, so what it requires has to be in texts or numbers.
  Params params;
  for (const auto& [key, value] : texts) params.setText(key, value);
  for (const auto& [key, value] : numbers) params.setNumber(key, value);
  // The painter draws from (0, 0), so the origin moves to the area's corner and is put back
  // afterwards. w and h are handed over as its picture size; nothing is scaled or clipped here.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  findPainter(painter)(cr, w, h, params);
  cairo_restore(cr);
}

// Centres the pet on (cx, cy): size 40 at (100, 60) gives the box from (80, 40) to (120, 80). The
// frame is pinned to 1 of 6, so the tip shows a still.
void pet(cairo_t* cr, const char* kind, double cx, double cy, double size, int level = 1) {
  inset(cr, "pet", cx - size / 2, cy - size / 2, size, size, {{"kind", kind}, {"pose", "stand"}},
        {{"level", level}, {"frame", 1}, {"frames", 6}});
}

// The crown flag travels as the number 1 or 0, since inset carries text and numbers but no
// booleans.
void monster(cairo_t* cr, const char* look, double cx, double cy, double size, int frame = 2, bool crown = false) {
  inset(cr, "monster", cx - size / 2, cy - size / 2, size, size, {{"look", look}},
        {{"frame", frame}, {"crown", crown ? 1 : 0}});
}

void fx(cairo_t* cr, const char* kind, const char* color, double cx, double cy, double size) {
  inset(cr, "fx", cx - size / 2, cy - size / 2, size, size, {{"kind", kind}, {"color", color}});
}

// Passes no "color", so the symbol comes out in the HUD painter's default for its name.
void hudIcon(cairo_t* cr, const char* icon, double cx, double cy, double size) {
  inset(cr, "hud", cx - size / 2, cy - size / 2, size, size, {{"part", "icon"}, {"icon", icon}});
}

// The hand, its fingertip at (x, y), pointing up and to the left.
void drawHand(cairo_t* cr, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Cairo's y axis points down, so the negative angle turns the upright hand anticlockwise about
  // the fingertip: the finger leans left and the wrist swings out to the lower right.
  cairo_rotate(cr, -kPi / 6);
  // The hand is ten units long, from the fingertip at 0 to the cuff's end at 8.4 + 1.6 = 10, so
  // size is its full length before the turn.
  const double u = size / 10;
  // The floor of 1.5 keeps the outline visible on small hands; it takes over at sizes under about
  // 33.
  const double line = std::max(1.5, u * 0.45);
  // The pointing finger, then the fist below it.
  roundedRectPath(cr, -u * 1.1, 0, u * 2.2, u * 5.2, u * 1.1);
  paintBody(cr, hexColor(0xffe2c4), 0.25, -0.15, line);
  // The fist starts at 3.6 units while the finger runs to 5.2, so painting it second hides the
  // finger's rounded lower end.
  roundedRectPath(cr, -u * 1.4, u * 3.6, u * 5.4, u * 5.2, u * 1.8);
  paintBody(cr, hexColor(0xffd7b0), 0.25, -0.2, line);
  for (int knuckle = 1; knuckle <= 2; ++knuckle) {
    cairo_move_to(cr, u * (0.8 + knuckle * 1.2), u * 3.9);
    cairo_line_to(cr, u * (0.8 + knuckle * 1.2), u * 5.4);
  }
  setColor(cr, kOutline.withAlpha(0.6));
  cairo_set_line_width(cr, line * 0.7);
  cairo_stroke(cr);
  // A white cuff, so the hand reads on dark water.
  roundedRectPath(cr, -u * 1.2, u * 8.4, u * 5.0, u * 1.6, u * 0.6);
  paintBody(cr, hexColor(0xf4f8ff), 0.2, -0.2, line);
  cairo_restore(cr);
}

// The reef window every tip is drawn in; returns the sand's top edge.
double drawWindow(cairo_t* cr, double w, double h) {
  // With h = 100 the rim is 4 and the sand starts at 72. paintTip's clip repeats the rim and the
  // corner radius, so change them together.
  const double rim = h * 0.04;
  roundedRectPath(cr, rim, rim, w - 2 * rim, h - 2 * rim, h * 0.1);
  fillVertical(cr, hexColor(0x3aa6d8), hexColor(0x0f4f86), rim, h - rim);
  const double sand = h * 0.72;
  // The sand is a plain rectangle over the full width and needs this clip to follow the window's
  // rounded lower corners.
  cairo_save(cr);
  roundedRectPath(cr, rim, rim, w - 2 * rim, h - 2 * rim, h * 0.1);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, sand, w, h - sand);
  fillVertical(cr, hexColor(0xf0d38a), hexColor(0xc99a4e), sand, h);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) drawBubble(cr, w * (0.1 + 0.2 * i), h * (0.18 + 0.08 * (i % 2)), h * 0.025, 0.5);
  cairo_restore(cr);
  // The outline waits until the clip is lifted, since a stroke straddles its path and the clip
  // would cut off the outer half.
  roundedRectPath(cr, rim, rim, w - 2 * rim, h - 2 * rim, h * 0.1);
  strokeOutline(cr, rim * 0.9);
  return sand;
}

// A straight sand road across the window, slightly darker than the sea bed.
void drawRoad(cairo_t* cr, double w, double y, double h) {
  // y is the road's centre line: with h = 20 at y = 72 the road reaches from 62 to 82.
  cairo_rectangle(cr, w * 0.04, y - h / 2, w * 0.92, h);
  fillVertical(cr, hexColor(0xe2b866), hexColor(0xb8873c), y - h / 2, y + h / 2);
  cairo_new_path(cr);
}

void drawUpArrow(cairo_t* cr, double cx, double cy, double size) {
  // At size 100, s is 50: the tip lies 50 above the centre, the head is 80 wide and the shaft 35.
  const double s = size / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - s);
  cairo_line_to(cr, cx + s * 0.8, cy);
  cairo_line_to(cr, cx + s * 0.35, cy);
  cairo_line_to(cr, cx + s * 0.35, cy + s);
  cairo_line_to(cr, cx - s * 0.35, cy + s);
  cairo_line_to(cr, cx - s * 0.35, cy);
  cairo_line_to(cr, cx - s * 0.8, cy);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0x5ad65a), 0.35, -0.25, size * 0.06);
}

void drawGlowingCell(cairo_t* cr, double cx, double cy, double size) {
  drawGlow(cr, cx, cy, size * 0.9, hexColor(0x8ff7ff));
  roundedRectPath(cr, cx - size / 2, cy - size / 2, size, size, size * 0.18);
  fillFlat(cr, hexColor(0x8ff7ff).withAlpha(0.45));
  // Strokes the square that was just filled, so this relies on fillFlat leaving the path in place.
  setColor(cr, hexColor(0xe8ffff));
  cairo_set_line_width(cr, size * 0.06);
  cairo_stroke(cr);
}

struct Scene {
  double w, h, sand;  // picture size and the sand's top edge
};

using SceneDraw = std::function<void(cairo_t*, const Scene&)>;

// Built once, on the first call, and kept until the program ends, so paintTip's iterator stays
// valid. The lambdas capture nothing and take their measures from Scene, which lets one table
// serve pictures of different sizes.
const std::map<std::string, SceneDraw>& scenes() {
  static const std::map<std::string, SceneDraw> all = {
      {"build",
       [](cairo_t* cr, const Scene& s) {
         // The order puts the pet over the glowing cell and the hand over both. With h = 100 the
         // pet's centre is at 72 - 12 = 60 and its box reaches from 39 to 81, across the sand's
         // edge.
         drawGlowingCell(cr, s.w * 0.42, s.sand, s.h * 0.34);
         pet(cr, "pop", s.w * 0.42, s.sand - s.h * 0.12, s.h * 0.42);
         drawHand(cr, s.w * 0.52, s.sand + s.h * 0.04, s.h * 0.36);
       }},
      {"walk",
       [](cairo_t* cr, const Scene& s) {
         drawRoad(cr, s.w, s.sand, s.h * 0.2);
         monster(cr, "crab", s.w * 0.18, s.sand - s.h * 0.08, s.h * 0.36, 1);
         monster(cr, "jelly", s.w * 0.42, s.sand - s.h * 0.1, s.h * 0.36, 4);
         fx(cr, "heart", "#ff5f8a", s.w * 0.8, s.sand - s.h * 0.1, s.h * 0.4);
       }},
      {"upgrade",
       [](cairo_t* cr, const Scene& s) {
         pet(cr, "pop", s.w * 0.36, s.sand - s.h * 0.14, s.h * 0.5, 2);
         drawUpArrow(cr, s.w * 0.66, s.sand - s.h * 0.22, s.h * 0.36);
         drawSparkle(cr, s.w * 0.78, s.h * 0.28, s.h * 0.07, hexColor(0xfff3a0));
       }},
      {"collect",
       [](cairo_t* cr, const Scene& s) {
         fx(cr, "orb", "#8ff7ff", s.w * 0.42, s.sand - s.h * 0.2, s.h * 0.42);
         drawHand(cr, s.w * 0.5, s.sand - s.h * 0.08, s.h * 0.36);
       }},
      {"props",
       [](cairo_t* cr, const Scene& s) {
         const double size = s.h * 0.3, y = s.h * 0.44;
         // Centres a row of four: first is 0.5 - 1.5 * 0.2 = 0.2 of the width, so the icons land
         // at 0.2, 0.4, 0.6 and 0.8. Another count needs another factor than 1.5.
         const double gap = s.w * 0.2, first = s.w / 2 - gap * 1.5;
         fx(cr, "sword", "#ffd23c", first, y, size);
         fx(cr, "heart", "#ff5f8a", first + gap, y, size);
         fx(cr, "blast", "#ff8a3c", first + gap * 2, y, size);
         hudIcon(cr, "mask", first + gap * 3, y, size);
       }},
      {"callwave",
       [](cairo_t* cr, const Scene& s) {
         hudIcon(cr, "clock", s.w * 0.3, s.h * 0.42, s.h * 0.44);
         monster(cr, "snail", s.w * 0.62, s.sand - s.h * 0.06, s.h * 0.32, 3);
         hudIcon(cr, "coin", s.w * 0.82, s.h * 0.3, s.h * 0.2);
       }},
      {"boss",
       [](cairo_t* cr, const Scene& s) {
         monster(cr, "kingcrab", s.w * 0.38, s.sand - s.h * 0.16, s.h * 0.6, 2, true);
         hudIcon(cr, "clock", s.w * 0.74, s.h * 0.36, s.h * 0.34);
       }},
      {"boost",
       [](cairo_t* cr, const Scene& s) {
         pet(cr, "inkfish", s.w * 0.38, s.sand - s.h * 0.14, s.h * 0.5, 2);
         fx(cr, "sword", "#ffd23c", s.w * 0.66, s.h * 0.38, s.h * 0.4);
       }},
      {"refill",
       [](cairo_t* cr, const Scene& s) {
         fx(cr, "heart", "#ff5f8a", s.w * 0.38, s.h * 0.44, s.h * 0.46);
         LetteringStyle gold{hexColor(0xfff3a0), hexColor(0xffb030), 4, 2};
         drawLettering(cr, "10", s.w * 0.66, s.h * 0.44, s.h * 0.3, gold);
       }},
      {"blast",
       [](cairo_t* cr, const Scene& s) {
         monster(cr, "crab", s.w * 0.26, s.sand - s.h * 0.06, s.h * 0.3, 1);
         monster(cr, "eel", s.w * 0.72, s.sand - s.h * 0.06, s.h * 0.3, 3);
         // Painted after the two monsters, so it covers them where they overlap.
         fx(cr, "blast", "#ff8a3c", s.w * 0.5, s.sand - s.h * 0.14, s.h * 0.46);
         fx(cr, "rocket", "#ffffff", s.w * 0.5, s.h * 0.2, s.h * 0.26);
       }},
      {"thief",
       [](cairo_t* cr, const Scene& s) {
         drawRoad(cr, s.w, s.sand, s.h * 0.2);
         monster(cr, "thief", s.w * 0.4, s.sand - s.h * 0.1, s.h * 0.42, 2);
         hudIcon(cr, "coin", s.w * 0.66, s.h * 0.3, s.h * 0.18);
         hudIcon(cr, "coin", s.w * 0.76, s.h * 0.4, s.h * 0.18);
       }},
  };
  return all;
}

void paintTip(cairo_t* cr, double w, double h, const Params& params) {
  const std::string name = params.requiredText("scene");
  auto it = scenes().find(name);
  // Checked before the window is drawn, so a misspelt scene fails with its name instead of leaving
  // an empty reef.
  if (it == scenes().end()) throw ArtError("unknown tip scene \"" + name + "\"");
  const double sand = drawWindow(cr, w, h);
  cairo_save(cr);
  // The same rounded rectangle as in drawWindow, so an actor that reaches past the frame is cut
  // off at its edge.
  roundedRectPath(cr, h * 0.04, h * 0.04, w - h * 0.08, h - h * 0.08, h * 0.1);
  cairo_clip(cr);
  cairo_new_path(cr);
  it->second(cr, {w, h, sand});
  cairo_restore(cr);
}

void paintArrow(cairo_t* cr, double w, double h, const Params& params) {
  const std::string direction = params.requiredText("direction");
  if (direction != "left" && direction != "right") throw ArtError("arrow direction must be left or right");
  const double r = std::min(w, h) * 0.44, cx = w / 2, cy = h / 2;
  ellipsePath(cr, cx, cy, r, r);
  paintBody(cr, hexColor(0x2fb5e8), 0.4, -0.3, r * 0.12);
  // The chevron as a filled band, so it takes the same dark outline as the button.
  const double side = direction == "right" ? 1 : -1, band = r * 0.22;
  cairo_move_to(cr, cx - side * (r * 0.25 + band), cy - r * 0.45);
  cairo_line_to(cr, cx - side * r * 0.25, cy - r * 0.45 - band * 0.4);
  cairo_line_to(cr, cx + side * (r * 0.3 + band * 0.5), cy);
  cairo_line_to(cr, cx - side * r * 0.25, cy + r * 0.45 + band * 0.4);
  cairo_line_to(cr, cx - side * (r * 0.25 + band), cy + r * 0.45);
  cairo_line_to(cr, cx + side * (r * 0.3 - band * 0.9), cy);
  cairo_close_path(cr);
  fillFlat(cr, hexColor(0xffffff));
  strokeOutline(cr, r * 0.1);
}

void paintLight(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    // The rays are 30 degrees apart and reach 7.5 degrees to either side of a, so a ray is 15
    // degrees wide and so is the gap to the next.
    const double a = i * 2 * kPi / kRays, spread = kPi / kRays * 0.5;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a - spread) * r, cy + std::sin(a - spread) * r);
    cairo_line_to(cr, cx + std::cos(a + spread) * r, cy + std::sin(a + spread) * r);
    cairo_close_path(cr);
  }
  // One radial pattern serves the whole set, gathered above in a single path. It fades to alpha 0
  // at r, so the rays' straight outer ends don't show.
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.97, 0.75, 0.85);
  cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.97, 0.75, 0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  // Cairo holds its own reference to a pattern set as source; this gives up ours, which would
  // otherwise leak.
  cairo_pattern_destroy(fade);
  drawGlow(cr, cx, cy, r * 0.6, hexColor(0xfff3c0));
}

void paintCost(cairo_t* cr, double w, double h, const Params& params) {
  inset(cr, "panelArt", 0, h * 0.1, h * 0.8, h * 0.8, {{"part", "icon"}, {"kind", "diamond"}});
  LetteringStyle white{hexColor(0xffffff), hexColor(0xbfe8ff), 4, 2};
  // The label is centred in what the diamond leaves free. With w = 200 and h = 100 the diamond
  // ends at 80, the label's centre is at 80 + 60 = 140, and the last argument is 115, a little
  // under the 120 left.
  drawLettering(cr, params.requiredText("label"), h * 0.8 + (w - h * 0.8) / 2, h / 2, h * 0.7, white, w - h * 0.85);
}

}  // namespace

void paintGuide(cairo_t* cr, double width, double height, const Params& params) {
  const std::string part = params.requiredText("part");
  if (part == "tip") return paintTip(cr, width, height, params);
  // On a 100 by 100 picture the tip is at (12, 6) and the hand is 90 long; after the turn its axis
  // ends near (57, 84), which leaves room on the right for the fist's width.
  if (part == "hand") return drawHand(cr, width * 0.12, height * 0.06, std::min(width, height) * 0.9);
  if (part == "arrow") return paintArrow(cr, width, height, params);
  if (part == "light") return paintLight(cr, width, height);
  if (part == "cost") return paintCost(cr, width, height, params);
  throw ArtError("unknown guide part \"" + part + "\"");
}

}  // namespace art
