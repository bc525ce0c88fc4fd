/*
 * Draws a piece of bold text centred on a point, as an optional translucent shadow, then a dark
 * rim, then a vertical gradient on top. textPath leaves the fitted, centred letters as the current
 * path and drawLettering strokes and fills it. The final fill of each pass consumes the path, so
 * it is laid once for the shadow and again for the face.
 */
#include "tools/art/lettering.h"

namespace art {

namespace {

// The family the game's labels ask for; fontconfig picks the face.
constexpr const char* kInterfaceFamily = "Arial";

// Lays the text's path centred on (cx, cy) at the size that fits.
void textPath(cairo_t* cr, const std::string& text, double cx, double cy, double size, double rim,
              double maxWidth) {
  cairo_select_font_face(cr, kInterfaceFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  double wide = extents.width + rim;
  if (maxWidth > 0 && wide > maxWidth) {
    cairo_set_font_size(cr, size * maxWidth / wide);
    cairo_text_extents(cr, text.c_str(), &extents);
  }
  cairo_new_path(cr);
  // Centres the ink, not the pen position: with height 20, y_bearing -20 and cy 50, the baseline
  // lands at 60.
  cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
  cairo_text_path(cr, text.c_str());
}

}  // namespace

void drawLettering(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                   const LetteringStyle& style, double maxWidth) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (style.shadow > 0) {
    textPath(cr, text, cx, cy + style.shadow, size, style.rim, maxWidth);
    setColor(cr, kOutline.withAlpha(0.35));
    cairo_set_line_width(cr, style.rim);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  textPath(cr, text, cx, cy, size, style.rim, maxWidth);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, style.rim);
  cairo_stroke_preserve(cr);
  double x1, y1, x2, y2;
  // Needs the path that the stroke preserved. The fill then covers the rim's inner half.
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y1, 0, y2);
  cairo_pattern_add_color_stop_rgba(fill, 0, style.top.r, style.top.g, style.top.b, style.top.a);
  cairo_pattern_add_color_stop_rgba(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b, style.bottom.a);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

}  // namespace art
