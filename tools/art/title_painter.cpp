// Pictures of the launch, title and loading screens. "kind":
//   logo     the studio mark on the launch screen ("label" under it)
//   title    the game's name in bubbly letters ("label")
//   cover    the title screen's reef scene (its pets are pictures of their own)
//   loading  the ribbon in the loading screen's corner ("label")
//   icon     the window's icon: the wave mark on a rounded tile

#include <cmath>

#include "tools/art/painters.h"

namespace art {

namespace {

// Paints one whole picture per call out of cairo vector shapes. paintTitle reads the kind and
// hands the context to a single drawing routine; the logo and the icon share drawWaveMark. Shapes
// go down back to front, and most sizes are fractions of the given width and height. The context
// keeps its path, colour and line settings between steps, so the order of calls matters.
constexpr double kPi = 3.14159265358979323846;

void drawWaveMark(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillRadial(cr, hexColor(0x7fe3ff), hexColor(0x1f6fb8), cx - r * 0.3, cy - r * 0.3, r * 1.3);
  strokeOutline(cr, r * 0.06);
  cairo_save(cr);
  // An outline 0.06 r wide, centred on the rim, has its inner edge at 0.97 r, so this clip keeps
  // the waves off it and trims their square lower corners.
  cairo_arc(cr, cx, cy, r * 0.97, 0, 2 * kPi);
  cairo_clip(cr);
  for (int i = 0; i < 3; ++i) {
    // The bands start 0.05, 0.35 and 0.65 r below the centre and all run down to cy + r, so their
    // white builds up towards the bottom.
    double y = cy + r * (0.05 + i * 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, y);
    for (int k = 0; k <= 8; ++k) {
      double x = cx - r + 2 * r * k / 8;
      cairo_line_to(cr, x, y + std::sin(k * 1.4 + i) * r * 0.07);
    }
    cairo_line_to(cr, cx + r, cy + r);
    cairo_line_to(cr, cx - r, cy + r);
    cairo_close_path(cr);
    setColor(cr, Color{1, 1, 1, 0.25 + i * 0.15});
    cairo_fill(cr);
  }
  // Without this, whatever a caller draws next, such as the logo's label, would be cut to the
  // disc.
  cairo_restore(cr);
  drawHighlight(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16);
}

void drawIcon(cairo_t* cr, double w, double h) {
  double inset = w * 0.04;
  roundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, w * 0.22);
  fillLitFromAbove(cr, hexColor(0x1f6fb8), inset, h - inset);
  strokeOutline(cr, w * 0.05);
  drawWaveMark(cr, w / 2, h / 2, w * 0.33);
}

void drawLogo(cairo_t* cr, double w, double h, const Params& params) {
  drawWaveMark(cr, w / 2, h * 0.4, h * 0.3);
  drawLabel(cr, params.text("label", "Tidewatch Reef Works"), w / 2, h * 0.86, h * 0.12, {1, 1, 1, 1}, h * 0.02,
            w * 0.92);
}

void drawTitleText(cairo_t* cr, double w, double h, const Params& params) {
  std::string text = params.text("label", "TIDEWATCH");
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double size = h * 0.55;
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Text that is too wide shrinks to nine tenths of the width: a measured 1200 in a width of 1000
  // scales the size by 0.75. It is measured again because the extents also centre it below.
  if (extents.width > w * 0.9) {
    size *= w * 0.9 / extents.width;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &extents);
  }
  // Taking off the bearings centres the visible ink rather than the text's origin on the baseline.
  double x = w / 2 - extents.width / 2 - extents.x_bearing;
  double y = h * 0.5 - extents.height / 2 - extents.y_bearing;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  setColor(cr, kOutline);
  cairo_set_line_width(cr, size * 0.16);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The path is kept for the fill, which covers the inner half of this stroke and leaves 0.08 of
  // the font size as outline.
  cairo_stroke_preserve(cr);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y + extents.y_bearing, 0, y);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 1, 0.95, 0.55);
  cairo_pattern_add_color_stop_rgb(gradient, 0.5, 1, 0.72, 0.2);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.95, 0.4, 0.2);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
  for (int i = 0; i < 5; ++i) {
    drawBubble(cr, w * (0.1 + i * 0.2), h * (0.12 + (i % 2) * 0.7), h * (0.04 + (i % 3) * 0.02), 1);
  }
  // A wave line under the letters.
  cairo_new_path(cr);
  // After cairo_new_path the first cairo_line_to acts as a move, so no start point is needed.
  for (int k = 0; k <= 24; ++k) {
    double px = w * (0.12 + 0.76 * k / 24);
    cairo_line_to(cr, px, h * 0.9 + std::sin(k * 0.9) * h * 0.03);
  }
  setColor(cr, kOutline);
  cairo_set_line_width(cr, h * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, hexColor(0x6fe3ff));
  cairo_set_line_width(cr, h * 0.035);
  cairo_stroke(cr);
}

void drawCover(cairo_t* cr, double w, double h) {
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.45, 0.86, 0.98);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.08, 0.35, 0.7);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, water);
  cairo_fill(cr);
  cairo_pattern_destroy(water);
  for (int i = 0; i < 6; ++i) {
    double x = w * (0.05 + i * 0.18);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + w * 0.06, 0);
    cairo_line_to(cr, x + w * 0.2, h);
    cairo_line_to(cr, x + w * 0.1, h);
    cairo_close_path(cr);
    setColor(cr, Color{1, 1, 1, 0.09});
    cairo_fill(cr);
  }
  // Dunes and coral at the bottom.
  for (int layer = 0; layer < 2; ++layer) {
    // The second dune sits lower and overlaps the first. The sine lifts a crest by at most 0.03 h,
    // which is where the lighting starts.
    double base = h * (0.78 + layer * 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int k = 0; k <= 16; ++k) cairo_line_to(cr, w * k / 16, base + std::sin(k * 0.8 + layer * 2) * h * 0.03);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillLitFromAbove(cr, layer == 0 ? hexColor(0xd9b978) : hexColor(0xf2d9a0), base - h * 0.03, h);
    strokeOutline(cr, 3);
  }
  const unsigned corals[] = {0xff7a8a, 0xffb347, 0xc77dff, 0x5fd1c2};
  for (int i = 0; i < 8; ++i) {
    double x = w * (0.04 + i * 0.13), y = h * 0.86;
    Color c = hexColor(corals[i % 4]);
    for (int b = 0; b < 3; ++b) {
      // Three branches fan out around straight up, since y grows downwards: their tips lie near
      // (-22, -61), (0, -70) and (22, -61) from the root, whatever the picture's size.
      double a = -kPi / 2 + (b - 1) * 0.5;
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x, y - 30, x + std::cos(a) * 50, y + std::sin(a) * 40, x + std::cos(a) * 45,
                     y + std::sin(a) * 70);
      setColor(cr, kOutline);
      cairo_set_line_width(cr, 14);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke_preserve(cr);
      setColor(cr, c);
      cairo_set_line_width(cr, 10);
      cairo_stroke(cr);
    }
  }
  for (int i = 0; i < 16; ++i) {
    // The fixed steps scatter the bubbles without random numbers, so the picture comes out the
    // same each time. Heights wrap at 0.6: i = 2 gives 0.236 across and 0.264 down.
    double fx = std::fmod(i * 0.618, 1.0), fy = std::fmod(i * 0.382 + 0.1, 0.6);
    drawBubble(cr, w * fx, h * fy, 4 + (i % 4) * 3, 0.8);
  }
}

void drawLoading(cairo_t* cr, double w, double h, const Params& params) {
  // The ribbon is 40 wider than the picture, so its right end falls outside and it seems to run in
  // from the edge.
  roundedRectPath(cr, 4, 4, w + 40, h - 8, h * 0.4);
  fillLitFromAbove(cr, hexColor(0x1f6fb8), 4, h - 4);
  strokeOutline(cr, 4);
  for (int i = 0; i < 3; ++i) drawBubble(cr, w * (0.1 + i * 0.06), h * (0.3 + (i % 2) * 0.3), h * 0.08, 1);
  drawLabel(cr, params.text("label", "Loading..."), w * 0.58, h / 2, h * 0.36, {1, 1, 1, 1}, h * 0.06,
            w * 0.6);
}

}  // namespace

void paintTitle(cairo_t* cr, double width, double height, const Params& params) {
  std::string kind = params.requiredText("kind");
  if (kind == "logo") return drawLogo(cr, width, height, params);
  if (kind == "title") return drawTitleText(cr, width, height, params);
  if (kind == "cover") return drawCover(cr, width, height);
  if (kind == "loading") return drawLoading(cr, width, height, params);
  if (kind == "icon") return drawIcon(cr, width, height);
  throw ArtError("unknown title picture \"" + kind + "\"");
}

}  // namespace art
