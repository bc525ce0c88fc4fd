// Battle backgrounds, one reef theme per setting: "theme" street (sunny
// sandy reef), snow (icy reef), base (sunken station), lab (deep glowing
// lab). The ground carries a faint 80-pixel cell pattern so that open sand
// reads as buildable; the map's path and blocked tiles are drawn over it.

#include <cmath>
#include <map>

#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The colours serve more than their names say: coralA also draws the lab's seams, and shades of
// groundDark give the cell edges, speckles and rivets.
struct Theme {
  Color waterTop, waterBottom, ground, groundDark, coralA, coralB;
  double rays;  // strength of the light shafts from above
};

// The keys are the texts a recipe may give as its theme. The painters below compare the same
// texts, so an entry added only here would get the lab's seams on its floor and coral branches
// along the top.
const std::map<std::string, Theme>& themes() {
  static const std::map<std::string, Theme> all = {
      {"street", {hexColor(0x5fd3f0), hexColor(0x1f7fc4), hexColor(0xf2d9a0), hexColor(0xd6b676),
                  hexColor(0xff7a8a), hexColor(0xffb347), 0.35}},
      {"snow", {hexColor(0xc9f1ff), hexColor(0x6fb6e6), hexColor(0xeef7fb), hexColor(0xc8dcea),
                hexColor(0x9fd8ff), hexColor(0xffffff), 0.3}},
      {"base", {hexColor(0x3aa7a8), hexColor(0x15516b), hexColor(0xa7b7b0), hexColor(0x7f928c),
                hexColor(0xf2c230), hexColor(0x5fd1c2), 0.2}},
      {"lab", {hexColor(0x3a2f7a), hexColor(0x120c33), hexColor(0x5b5a86), hexColor(0x444268),
               hexColor(0x7dff6a), hexColor(0xd36bff), 0.12}},
  };
  return all;
}

// A fixed little random generator so the scenery is the same on every build.
struct Scatter {
  unsigned state;
  double next() {
    // Unsigned arithmetic wraps around on overflow, which this linear congruential step depends
    // on.
    state = state * 1664525u + 1013904223u;
    // Keeps the upper bits, as the low ones of such a generator repeat quickly. With a 32-bit
    // state the result lies in [0, 1): 0x80000000 gives 0x800000 / 0x1000000 = 0.5.
    return (state >> 8) / double(1u << 24);
  }
};

void drawWater(cairo_t* cr, double w, double h, const Theme& t) {
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(water, 0, t.waterTop.r, t.waterTop.g, t.waterTop.b);
  cairo_pattern_add_color_stop_rgb(water, 1, t.waterBottom.r, t.waterBottom.g, t.waterBottom.b);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, water);
  cairo_fill(cr);
  cairo_pattern_destroy(water);
  for (int i = 0; i < 5; ++i) {
    // The five shafts start at 10%, 31%, 52%, 73% and 94% of the width.
    double x = w * (0.1 + i * 0.21);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + w * 0.08, 0);
    // The lower end is shifted right by 0.3 of the height, which slants the shaft, and narrows
    // from 8% to 6% of the width.
    cairo_line_to(cr, x + w * 0.02 + h * 0.3, h);
    cairo_line_to(cr, x - w * 0.04 + h * 0.3, h);
    cairo_close_path(cr);
    cairo_pattern_t* ray = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, t.rays);
    cairo_pattern_add_color_stop_rgba(ray, 1, 1, 1, 1, 0);
    cairo_set_source(cr, ray);
    cairo_fill(cr);
    cairo_pattern_destroy(ray);
  }
}

void drawGround(cairo_t* cr, double w, double h, const Theme& t, Scatter& rnd) {
  // The y axis points down, so the ground covers all but roughly the top 6%: on a 640-pixel height
  // it starts near 38. Water and shafts stay visible only above that edge.
  double top = h * 0.06;
  cairo_new_path(cr);
  cairo_move_to(cr, 0, top + 10);
  // Thirteen points make a wavy edge that strays at most 6 pixels from top.
  for (int i = 0; i <= 12; ++i) cairo_line_to(cr, w * i / 12, top + 6 * std::sin(i * 1.3));
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_pattern_t* sand = cairo_pattern_create_linear(0, top, 0, h);
  cairo_pattern_add_color_stop_rgb(sand, 0, t.ground.r, t.ground.g, t.ground.b);
  cairo_pattern_add_color_stop_rgb(sand, 1, t.groundDark.r, t.groundDark.g, t.groundDark.b);
  cairo_set_source(cr, sand);
  cairo_fill(cr);
  cairo_pattern_destroy(sand);
  // Cells: soft lighter squares with rounded corners.
  for (double y = 0; y < h; y += 80) {
    for (double x = 0; x < w; x += 80) {
      // An inset of 5 on each side of the 80-pixel cell leaves 10 pixels between neighbouring
      // squares.
      roundedRectPath(cr, x + 5, y + 5, 70, 70, 14);
      setColor(cr, Color{1, 1, 1, 0.10});
      // Keeps the path so that the stroke below can outline the same square.
      cairo_fill_preserve(cr);
      setColor(cr, t.groundDark.shade(-0.2).withAlpha(0.18));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
  for (int i = 0; i < 90; ++i) {
    double x = rnd.next() * w, y = top + rnd.next() * (h - top);
    ellipsePath(cr, x, y, 2 + rnd.next() * 3, 1.5 + rnd.next() * 2);
    setColor(cr, t.groundDark.shade(-0.15).withAlpha(0.45));
    cairo_fill(cr);
  }
}

// What makes each floor its own: ripples in sand and snow, rivets on the
// station's plates, glowing seams in the lab.
void drawFloorDetail(cairo_t* cr, double w, double h, const Theme& t, const std::string& theme, Scatter& rnd) {
  if (theme == "street" || theme == "snow") {
    for (int i = 0; i < 22; ++i) {
      // Ripples start in the lower 90% of the picture and are 60 to 150 pixels long.
      double y = h * 0.1 + rnd.next() * h * 0.9, x0 = rnd.next() * w, len = 60 + rnd.next() * 90;
      cairo_new_path(cr);
      for (int k = 0; k <= 12; ++k) {
        double x = x0 + len * k / 12;
        // On an empty path the first line_to acts as a move_to, so the ripple needs no separate
        // starting point.
        cairo_line_to(cr, x, y + std::sin(k * 0.9) * 3);
      }
      setColor(cr, Color{1, 1, 1, theme == "snow" ? 0.5 : 0.28});
      cairo_set_line_width(cr, 2.5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    return;
  }
  for (double y = 0; y < h; y += 80) {
    for (double x = 0; x < w; x += 80) {
      if (theme == "base") {
        for (int corner = 0; corner < 4; ++corner) {
          // The remainder picks the column and the quotient the row. Corner 2 gives column 0, row
          // 1, so its rivet sits at x + 13, y + 67. Both offsets lie 8 pixels inside the cell's
          // square, which spans 5 to 75.
          ellipsePath(cr, x + 13 + (corner % 2) * 54, y + 13 + (corner / 2) * 54, 2.6, 2.6);
          fillFlat(cr, t.groundDark.shade(0.3));
          setColor(cr, t.groundDark.shade(-0.4));
          cairo_set_line_width(cr, 1);
          cairo_stroke(cr);
        }
      } else {
        // Draws just the top and left edges, since the neighbouring cells supply the other two.
        // Drawing all four would lay the translucent seam down twice and make it brighter.
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 80, y);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 80);
        setColor(cr, t.coralA.withAlpha(0.22));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
    }
  }
}

void drawCoralBranch(cairo_t* cr, double x, double y, double size, Color c, Scatter& rnd) {
  cairo_new_path(cr);
  for (int b = 0; b < 4; ++b) {
    // Fans the four branches around straight up, which is -90 degrees with y pointing down. The
    // outermost lean about 39 degrees to either side.
    double a = -kPi / 2 + (b - 1.5) * 0.45;
    double len = size * (0.7 + rnd.next() * 0.4);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + std::cos(a) * len * 0.3, y - len * 0.4, x + std::cos(a) * len, y + std::sin(a) * len * 0.6,
                   x + std::cos(a) * len * 0.9, y + std::sin(a) * len);
  }
  setColor(cr, kOutline);
  // The dark stroke is 3 pixels wider than the coloured one laid over it, which leaves a 1.5-pixel
  // rim. As all four branches share one path, no outline cuts across the place where they meet.
  cairo_set_line_width(cr, size * 0.2 + 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, size * 0.2);
  cairo_stroke(cr);
}

void drawSceneryStrip(cairo_t* cr, double w, double y, const Theme& t, Scatter& rnd, const std::string& theme) {
  for (int i = 0; i < 14; ++i) {
    // Each piece stays in the first 30% of its own slot, which keeps the row evenly spread. At a
    // width of 960 a slot is about 69 pixels and the shift under 21.
    double x = w * (i + 0.3 * rnd.next()) / 14;
    double size = 24 + rnd.next() * 20;
    Color c = (i % 2 == 0) ? t.coralA : t.coralB;
    if (theme == "base") {
      // Pieces stand on y and grow upwards from it, so y is their foot, not their centre.
      roundedRectPath(cr, x - size * 0.4, y - size, size * 0.8, size, 6);
      fillLitFromAbove(cr, hexColor(0x8a9ba8), y - size, y);
      strokeOutline(cr, 2.5);
      ellipsePath(cr, x, y - size * 0.6, size * 0.18, size * 0.18);
      fillFlat(cr, c);
      strokeOutline(cr, 2);
    } else if (theme == "lab") {
      roundedRectPath(cr, x - size * 0.18, y - size * 1.2, size * 0.36, size * 1.2, size * 0.18);
      fillFlat(cr, c.withAlpha(0.55));
      strokeOutline(cr, 2.5);
      drawGlow(cr, x, y - size * 0.6, size * 0.7, c.withAlpha(0.35));
    } else {
      drawCoralBranch(cr, x, y, size, c, rnd);
    }
  }
}

}  // namespace

void paintBackground(cairo_t* cr, double width, double height, const Params& params) {
  std::string theme = params.requiredText("theme");
  auto it = themes().find(theme);
  // Thrown before anything is painted. buildArt catches it and reports it under the recipe's name.
  if (it == themes().end()) throw ArtError("unknown background theme \"" + theme + "\"");
  const Theme& t = it->second;
  // One generator runs through all the steps below, so an extra draw in one of them moves
  // everything scattered after it.
  Scatter rnd{static_cast<unsigned>(params.integer("seed", 7))};
  // The order matters: the ground is opaque and would hide floor details or scenery painted before
  // it.
  drawWater(cr, width, height, t);
  drawGround(cr, width, height, t, rnd);
  drawFloorDetail(cr, width, height, t, theme, rnd);
  // At 7% of the height the feet stand just below the ground's edge at 6%, so the pieces do not
  // float in the water.
  drawSceneryStrip(cr, width, height * 0.07, t, rnd, theme);
  for (int i = 0; i < 14; ++i) {
    drawBubble(cr, rnd.next() * width, rnd.next() * height * 0.5, 3 + rnd.next() * 6, 0.8);
  }
  // A darker rim frames the field.
  cairo_pattern_t* rim = cairo_pattern_create_radial(width / 2, height / 2, height * 0.45, width / 2, height / 2,
                                                     width * 0.65);
  cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0.1, 0);
  // The tint is clear within 0.45 of the height from the centre and strongest at 0.65 of the
  // width. On 960 by 640 those radii are 288 and 624; a corner, 577 away, gets about 0.30 of the
  // possible 0.35.
  cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0.1, 0.35);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
}

}  // namespace art
