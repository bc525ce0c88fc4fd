// The pieces the map's scenery animations are made of. "kind":
//   crane, sign ("lang" cn, en, jp or tw), sub, light, bee, wing, flake,
//   drift, robot, arm, tv, screen ("frame" 1 or 2), pad, glow, penguin,
//   starfish, fish ("color"), fin ("color"), meteor

#include <cmath>
#include <map>
#include <string>

#include "tools/art/lettering.h"
#include "tools/art/world_map_art.h"

namespace art::world_map_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// What a piece function needs for one call. It holds params by reference, so a Canvas must not
// outlive the paintScenery call that made it.
struct Canvas {
  cairo_t* cr;
  double w, h;
  const Params& params;
  // The outline width follows the shorter side but never drops below 2, so small pieces keep a
  // visible edge: 100 by 100 gives 6, while 20 by 60 would give 1.2 and gets 2.
  double line() const { return std::fmax(2, std::fmin(w, h) * 0.06); }
};

void crane(const Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, c.w * 0.42, c.h * 0.15, c.w * 0.16, c.h * 0.8);
  paintBody(cr, hexColor(0xffc12e), 0, c.h, c.line());
  // Each brace falls 0.12 h across the mast and the next starts 0.14 h lower, which leaves a small
  // gap between them.
  for (double y = 0.2; y < 0.9; y += 0.14) {
    cairo_move_to(cr, c.w * 0.42, c.h * y);
    cairo_line_to(cr, c.w * 0.58, c.h * (y + 0.12));
    strokeOutline(cr, c.line() * 0.5);
  }
  // The base is painted after the mast because it covers the mast's foot, which ends at 0.95 h
  // inside it.
  roundedRectPath(cr, c.w * 0.25, c.h * 0.88, c.w * 0.5, c.h * 0.1, c.line());
  paintBody(cr, hexColor(0x6f7f8a), c.h * 0.88, c.h, c.line());
}

// The building site's board: words in English, a hazard board elsewhere.
void sign(const Canvas& c) {
  cairo_t* cr = c.cr;
  std::string lang = c.params.requiredText("lang");
  static const std::map<std::string, unsigned> boards = {
      {"cn", 0xff8a2e}, {"en", 0xffc12e}, {"jp", 0xff6f7e}, {"tw", 0xffa94d}};
  auto board = boards.find(lang);
  // The language is checked before drawing, and its board colour comes from the same table, so a
  // new language needs a row there. Without a branch of its own it gets the hazard stripes.
  if (board == boards.end()) throw ArtError("sign lang must be cn, en, jp or tw");
  roundedRectPath(cr, c.w * 0.04, c.h * 0.08, c.w * 0.92, c.h * 0.84, c.h * 0.16);
  paintBody(cr, hexColor(board->second), 0, c.h, c.line());
  if (lang == "en") {
    LetteringStyle style{{1, 1, 1, 1}, {1, 0.95, 0.85, 1}, c.h * 0.08, 0};
    drawLettering(cr, "COMING SOON", c.w / 2, c.h / 2, c.h * 0.36, style, c.w * 0.84);
    return;
  }
  // A clip can only be narrowed, not widened again, so the save and restore pair keeps it from
  // cutting whatever is drawn on this context next.
  cairo_save(cr);
  roundedRectPath(cr, c.w * 0.1, c.h * 0.2, c.w * 0.8, c.h * 0.6, c.h * 0.1);
  // cairo_clip also consumes the rectangle's path, so the first stripe starts from an empty one.
  cairo_clip(cr);
  // Stripes are 0.2 h wide and repeat every 0.4 h, so dark and board colour take equal shares.
  // They lean 0.6 h to the right on the way up, and starting at -h lets them fill the top left
  // corner. With h = 100 the stripe at x = -60 meets the top edge from 0 to 20.
  for (double x = -c.h; x < c.w + c.h; x += c.h * 0.4) {
    cairo_move_to(cr, x, c.h);
    cairo_line_to(cr, x + c.h * 0.2, c.h);
    cairo_line_to(cr, x + c.h * 0.8, 0);
    cairo_line_to(cr, x + c.h * 0.6, 0);
    cairo_close_path(cr);
    setColor(cr, kOutline);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void sub(const Canvas& c) {
  cairo_t* cr = c.cr;
  ellipsePath(cr, c.w * 0.45, c.h * 0.6, c.w * 0.4, c.h * 0.32);
  paintBody(cr, hexColor(0xffd23c), c.h * 0.28, c.h * 0.92, c.line());
  // The tower reaches down to 0.35 h, past the hull's top at 0.28 h, and is painted over it so
  // that no gap shows.
  roundedRectPath(cr, c.w * 0.35, c.h * 0.1, c.w * 0.2, c.h * 0.25, c.line());
  paintBody(cr, hexColor(0xffb52e), c.h * 0.1, c.h * 0.35, c.line());
  for (double x : {0.3, 0.5, 0.7}) {
    // Both radii come from the height, which keeps the portholes round whatever the width.
    ellipsePath(cr, c.w * x, c.h * 0.58, c.h * 0.1, c.h * 0.1);
    paintBody(cr, hexColor(0x7fdcff), c.h * 0.48, c.h * 0.68, c.line() * 0.6);
  }
  drawFin(cr, c.w * 0.85, c.h * 0.6, c.w * 0.98, c.h * 0.4, c.h * 0.25, hexColor(0xff8a2e), c.line() * 0.6);
}

void light(const Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, c.w * 0.42, c.h * 0.45, c.w * 0.16, c.h * 0.53);
  paintBody(cr, hexColor(0x6f7f8a), 0, c.h, c.line());
  // The housing ends at 0.47 h, a little below the pole's top at 0.45 h, and is painted second to
  // hide the joint.
  roundedRectPath(cr, c.w * 0.15, c.h * 0.02, c.w * 0.7, c.h * 0.45, c.w * 0.2);
  paintBody(cr, hexColor(0x2b3345), 0, c.h * 0.5, c.line());
  const unsigned lamps[] = {0xff4a4a, 0xffd23c, 0x4aff7a};
  for (int i = 0; i < 3; ++i) {
    // Lamp centres are at 0.1, 0.23 and 0.36 of the height, but the radius follows the width. The
    // lamps stay apart while 0.36 w is less than 0.13 h, so the canvas has to be tall and narrow.
    ellipsePath(cr, c.w / 2, c.h * (0.1 + i * 0.13), c.w * 0.18, c.w * 0.18);
    fillFlat(cr, hexColor(lamps[i]));
    cairo_new_path(cr);
  }
}

void bee(const Canvas& c) {
  cairo_t* cr = c.cr;
  ellipsePath(cr, c.w / 2, c.h / 2, c.w * 0.42, c.h * 0.36);
  paintBody(cr, hexColor(0xffd23c), c.h * 0.14, c.h * 0.86, c.line());
  for (double x : {0.4, 0.6}) {
    // The stripes need no clip. Their outer edges are 0.15 w from the centre, where the body still
    // reaches about 0.336 h up and down, and the stripes reach 0.32 h.
    cairo_rectangle(cr, c.w * x - c.w * 0.05, c.h * 0.18, c.w * 0.1, c.h * 0.64);
    fillFlat(cr, kOutline);
    cairo_new_path(cr);
  }
  drawEye(cr, c.w * 0.78, c.h * 0.42, c.h * 0.12, 1, 0);
}

void wing(const Canvas& c) {
  ellipsePath(c.cr, c.w / 2, c.h / 2, c.w * 0.44, c.h * 0.4);
  fillFlat(c.cr, Color{0.85, 0.97, 1, 0.75});
  strokeOutline(c.cr, c.line() * 0.6);
}

void flake(const Canvas& c) {
  cairo_t* cr = c.cr;
  // Three lines through the centre at 0, 60 and 120 degrees make six arms. They are gathered into
  // one path and stroked once, so the slightly transparent white doesn't build up where they
  // cross.
  for (int i = 0; i < 3; ++i) {
    double a = i * kPi / 3;
    cairo_move_to(cr, c.w / 2 - std::cos(a) * c.w * 0.42, c.h / 2 - std::sin(a) * c.h * 0.42);
    cairo_line_to(cr, c.w / 2 + std::cos(a) * c.w * 0.42, c.h / 2 + std::sin(a) * c.h * 0.42);
  }
  // On a square canvas an arm ends 0.42 w from the centre and its round cap adds 0.07 w, which
  // keeps the tips just inside the edge.
  cairo_set_line_width(cr, c.w * 0.14);
  setColor(cr, Color{1, 1, 1, 0.95});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void drift(const Canvas& c) {
  blobPath(c.cr, c.w / 2, c.h * 0.75, c.w * 0.45, 5, 0.1, 1);
  paintBody(c.cr, hexColor(0xf4fbff), c.h * 0.4, c.h, c.line());
}

void robot(const Canvas& c) {
  cairo_t* cr = c.cr;
  roundedRectPath(cr, c.w * 0.2, c.h * 0.35, c.w * 0.6, c.h * 0.55, c.w * 0.1);
  paintBody(cr, hexColor(0x9fb3bd), c.h * 0.35, c.h * 0.9, c.line());
  // The head's lower edge at 0.36 h overlaps the body's top at 0.35 h, so the two join without a
  // gap.
  roundedRectPath(cr, c.w * 0.28, c.h * 0.06, c.w * 0.44, c.h * 0.3, c.w * 0.1);
  paintBody(cr, hexColor(0xb9c9d1), c.h * 0.06, c.h * 0.36, c.line());
  drawEye(cr, c.w * 0.4, c.h * 0.2, c.w * 0.06, 0, 0);
  drawEye(cr, c.w * 0.6, c.h * 0.2, c.w * 0.06, 0, 0);
  ellipsePath(cr, c.w / 2, c.h * 0.6, c.w * 0.1, c.w * 0.1);
  fillFlat(cr, hexColor(0x4aff7a));
  strokeOutline(cr, c.line() * 0.5);
}

void arm(const Canvas& c) {
  // The corner radius is half the arm's height, which rounds both ends fully.
  roundedRectPath(c.cr, c.w * 0.04, c.h * 0.2, c.w * 0.92, c.h * 0.6, c.h * 0.3);
  paintBody(c.cr, hexColor(0x7d8e99), 0, c.h, c.line());
}

void tv(const Canvas& c) {
  cairo_t* cr = c.cr;
  roundedRectPath(cr, c.w * 0.04, c.h * 0.1, c.w * 0.92, c.h * 0.8, c.h * 0.12);
  paintBody(cr, hexColor(0x5a4f8a), c.h * 0.1, c.h * 0.9, c.line());
  // The two antennas are separate open lines in one path, hence the second move, and a single
  // stroke draws both. They start on the cabinet's top edge and end at the canvas edge.
  cairo_move_to(cr, c.w * 0.35, c.h * 0.1);
  cairo_line_to(cr, c.w * 0.25, 0);
  cairo_move_to(cr, c.w * 0.65, c.h * 0.1);
  cairo_line_to(cr, c.w * 0.75, 0);
  strokeOutline(cr, c.line() * 0.6);
}

void screen(const Canvas& c) {
  cairo_t* cr = c.cr;
  // Any "frame" other than 2 draws the first picture. The second changes the colours and moves the
  // sparkle from 0.35 to 0.65 of the width, so alternating the two makes the screen flicker.
  bool second = c.params.integer("frame", 1) == 2;
  // The picture fills the canvas with no margin or outline, unlike the tv cabinet, which is a
  // piece of its own.
  roundedRectPath(cr, 0, 0, c.w, c.h, c.h * 0.12);
  fillRadial(cr, second ? hexColor(0xff9ff2) : hexColor(0x9ff7ff), hexColor(0x1c2a55), c.w / 2, c.h / 2, c.w * 0.6);
  cairo_new_path(cr);
  drawSparkle(cr, c.w * (second ? 0.65 : 0.35), c.h * 0.45, c.h * 0.3, hexColor(second ? 0xff6fd8 : 0x6fe8ff));
}

void pad(const Canvas& c) {
  cairo_t* cr = c.cr;
  roundedRectPath(cr, c.w * 0.08, c.h * 0.04, c.w * 0.84, c.h * 0.92, c.w * 0.12);
  paintBody(cr, hexColor(0x2b3345), 0, c.h, c.line());
  // The lit area ends at 0.78 h while the case runs to 0.96 h, which leaves a wider border at the
  // bottom than at the top.
  roundedRectPath(cr, c.w * 0.18, c.h * 0.12, c.w * 0.64, c.h * 0.66, c.w * 0.06);
  fillRadial(cr, hexColor(0x7ff0ff), hexColor(0x3a5fb0), c.w / 2, c.h * 0.4, c.w * 0.5);
  cairo_new_path(cr);
}

void glow(const Canvas& c) { drawGlow(c.cr, c.w / 2, c.h / 2, c.w / 2, Color{0.6, 1, 1, 0.9}); }

void penguin(const Canvas& c) {
  cairo_t* cr = c.cr;
  ellipsePath(cr, c.w / 2, c.h * 0.55, c.w * 0.4, c.h * 0.42);
  paintBody(cr, hexColor(0x2b3345), c.h * 0.13, c.h * 0.97, c.line());
  // The belly is filled without an outline, and the eyes and beak follow it because they lie over
  // its upper part or close to it.
  ellipsePath(cr, c.w / 2, c.h * 0.62, c.w * 0.26, c.h * 0.3);
  fillFlat(cr, hexColor(0xf4fbff));
  cairo_new_path(cr);
  drawEye(cr, c.w * 0.4, c.h * 0.32, c.w * 0.07, 0, 0);
  drawEye(cr, c.w * 0.6, c.h * 0.32, c.w * 0.07, 0, 0);
  cairo_move_to(cr, c.w * 0.44, c.h * 0.42);
  cairo_line_to(cr, c.w * 0.56, c.h * 0.42);
  cairo_line_to(cr, c.w * 0.5, c.h * 0.5);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0xffa42e), c.h * 0.42, c.h * 0.5, c.line() * 0.5);
}

void starfish(const Canvas& c) {
  starPath(c.cr, c.w / 2, c.h / 2, c.w * 0.46, c.w * 0.2, 5, 0);
  paintBody(c.cr, hexColor(0xff8a5f), 0, c.h, c.line());
  drawEye(c.cr, c.w * 0.43, c.h * 0.48, c.w * 0.05, 0, 0);
  drawEye(c.cr, c.w * 0.57, c.h * 0.48, c.w * 0.05, 0, 0);
}

void fish(const Canvas& c) {
  cairo_t* cr = c.cr;
  // fin has the same default colour, so a fish and a fin drawn without "color" still match. When
  // one is given a colour, the other needs the same one.
  Color body = c.params.color("color", hexColor(0xffd23c));
  ellipsePath(cr, c.w * 0.45, c.h / 2, c.w * 0.38, c.h * 0.42);
  paintBody(cr, body, c.h * 0.08, c.h * 0.92, c.line());
  // The white band is painted before the tail and the eye so that it can't cover them. The head is
  // at the left, with the eye at 0.22 w.
  cairo_rectangle(cr, c.w * 0.38, c.h * 0.12, c.w * 0.1, c.h * 0.76);
  fillFlat(cr, Color{1, 1, 1, 0.8});
  cairo_new_path(cr);
  drawFin(cr, c.w * 0.8, c.h / 2, c.w * 0.98, c.h * 0.2, c.h * 0.35, body.shade(-0.2), c.line() * 0.6);
  drawEye(cr, c.w * 0.22, c.h * 0.42, c.h * 0.1, -1, 0);
}

void fin(const Canvas& c) {
  Color body = c.params.color("color", hexColor(0xffd23c));
  cairo_move_to(c.cr, c.w * 0.1, c.h * 0.9);
  cairo_curve_to(c.cr, c.w * 0.1, c.h * 0.2, c.w * 0.7, c.h * 0.05, c.w * 0.9, c.h * 0.2);
  cairo_curve_to(c.cr, c.w * 0.8, c.h * 0.6, c.w * 0.5, c.h * 0.9, c.w * 0.1, c.h * 0.9);
  cairo_close_path(c.cr);
  paintBody(c.cr, body.shade(0.2), 0, c.h, c.line() * 0.7);
}

void meteor(const Canvas& c) {
  cairo_t* cr = c.cr;
  // The tail fades in from nothing at the left. The gradient spans the full width but the shape
  // stops at 0.8 w, so its opacity there is 0.8 x 0.9 = 0.72.
  cairo_pattern_t* tail = cairo_pattern_create_linear(0, 0, c.w, 0);
  cairo_pattern_add_color_stop_rgba(tail, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(tail, 1, 1, 0.95, 0.6, 0.9);
  cairo_move_to(cr, 0, c.h * 0.45);
  cairo_line_to(cr, c.w * 0.8, c.h * 0.2);
  cairo_line_to(cr, c.w * 0.8, c.h * 0.8);
  cairo_close_path(cr);
  cairo_set_source(cr, tail);
  cairo_fill(cr);
  // The context keeps its own reference to the pattern while it is the source, so this only gives
  // up ours. Without it each meteor would leak a pattern.
  cairo_pattern_destroy(tail);
  // The star comes last and covers the tail's blunt right end.
  drawSparkle(cr, c.w * 0.82, c.h / 2, c.h * 0.45, hexColor(0xffe14a));
}

}  // namespace

void paintScenery(cairo_t* cr, double width, double height, const Params& params) {
  using Piece = void (*)(const Canvas&);
  // Built on the first call and kept. A new piece needs its function and a row here; the key is
  // the "kind" written in recipes.
  static const std::map<std::string, Piece> pieces = {
      {"crane", crane},     {"sign", sign},     {"sub", sub},       {"light", light},       {"bee", bee},
      {"wing", wing},       {"flake", flake},   {"drift", drift},   {"robot", robot},       {"arm", arm},
      {"tv", tv},           {"screen", screen}, {"pad", pad},       {"glow", glow},         {"penguin", penguin},
      {"starfish", starfish}, {"fish", fish},   {"fin", fin},       {"meteor", meteor},
  };
  std::string kind = params.requiredText("kind");
  auto piece = pieces.find(kind);
  if (piece == pieces.end()) throw ArtError("unknown scenery kind \"" + kind + "\"");
  // The temporary Canvas lives until the piece returns. Pieces read their own extra parameters
  // through it, so a missing "lang", for instance, is found inside sign and not here.
  piece->second(Canvas{cr, width, height, params});
}

}  // namespace art::world_map_art
