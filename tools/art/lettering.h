#pragma once
// Words drawn into pictures in the game's interface face: the family the
// game asks for as "Arial", which fontconfig resolves to the installed
// metric-compatible sans (the same face the running game's labels use).
// A word is a bold outline text path filled with a top-to-bottom gradient
// over a dark rim, with an optional soft drop shadow so it stays legible
// on busy ground.

#include <cairo.h>

#include <string>

#include "tools/art/paint_kit.h"

namespace art {

struct LetteringStyle {
  Color top{1, 1, 1, 1};     // fill colour at the top of the letters
  Color bottom{1, 1, 1, 1};  // and at the baseline
  double rim = 4;            // width of the dark outline, pixels
  double shadow = 0;         // drop-shadow offset downwards, pixels (0: none)
};

// Centres `text` on (cx, cy) at `size` pixels, shrunk to fit maxWidth
// (outline included) when that is above 0.
void drawLettering(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                   const LetteringStyle& style, double maxWidth = 0);

}  // namespace art
