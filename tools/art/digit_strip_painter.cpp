// A character map for number labels: the characters of "chars" (default
// "0123456789") side by side in equal cells across the picture, each drawn
// like a digit picture in "color".

#include "tools/art/painters.h"

namespace art {

void paintDigitStrip(cairo_t* cr, double width, double height, const Params& params) {
  std::string chars = params.text("chars", "0123456789");
  if (chars.empty()) throw ArtError("chars must not be empty");
  double cell = width / static_cast<double>(chars.size());
  Params glyph;
  if (params.has("color")) glyph.setText("color", params.text("color", ""));
  for (size_t i = 0; i < chars.size(); ++i) {
    glyph.setText("char", chars.substr(i, 1));
    cairo_save(cr);
    cairo_rectangle(cr, i * cell, 0, cell, height);
    cairo_clip(cr);
    cairo_translate(cr, i * cell, 0);
    paintDigit(cr, cell, height, glyph);
    cairo_restore(cr);
  }
}

}  // namespace art
