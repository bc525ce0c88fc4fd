#pragma once
// The engine's text through SDL_ttf, in the system's fonts found through
// fontconfig. Open faces are kept by file and pixel size for the
// rasterizer's lifetime: a screen uses a handful of sizes, and opening a
// face is the slow part.

#include <map>
#include <string>
#include <utility>

#include "engine/render/text_rasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

class SdlTextRasterizer final : public engine::TextRasterizer {
 public:
  SdlTextRasterizer();
  ~SdlTextRasterizer() override;

  engine::RgbaPixels rasterize(const std::string& family, int pixelSize, const std::string& text, int wrapPixels,
                               engine::TextHAlign align) override;

 private:
  // Null (said once per face and size) when the face cannot be opened.
  TTF_Font* openFont(const std::string& file, int pixelSize);

  bool started_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace desktop
