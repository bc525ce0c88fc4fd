#pragma once
// Turns text into pixels. Labels draw their text only through this
// interface, which the host implements with its platform's fonts, so the
// engine links no font library of its own. Until a host installs one, text
// comes out empty (labels have no size) and the log says so once.

#include <memory>
#include <string>

#include "engine/core/rgba_pixels.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // Draws text in the regular face of a font family (a name such as
  // "Arial"; a family that is not installed gives a look-alike or the
  // default face) at a size in pixels. "\n" starts a new line; with
  // wrapPixels > 0 lines are also broken at that width. Lines are aligned
  // inside the block by align. The glyphs are white with their coverage in
  // alpha; empty pixels when nothing can be drawn.
  virtual RgbaPixels rasterize(const std::string& family, int pixelSize, const std::string& text, int wrapPixels,
                               TextHAlign align) = 0;
};

// The process-wide rasterizer; one that draws nothing until the host
// installs another.
TextRasterizer& textRasterizer();
// Installs a rasterizer; null goes back to the one that draws nothing.
void setTextRasterizer(std::unique_ptr<TextRasterizer> rasterizer);

}  // namespace engine
