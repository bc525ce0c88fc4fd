/*
 * Turns a string into RGBA pixels: the family is resolved to a font file, a face for that file and
 * pixel size is taken from the cache or opened, and SDL_ttf draws the wrapped lines in white, with
 * the glyph shapes in alpha. The surface is then converted and copied into a tightly packed
 * buffer. When a step fails, the result comes back without pixels.
 */
#include "desktop/sdl_text_rasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "desktop/font_resolver.h"
#include "engine/platform/log.h"

namespace desktop {

namespace {

int wrappedAlign(engine::TextHAlign h) {
  switch (h) {
    case engine::TextHAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case engine::TextHAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// Starts are counted by the library, so each rasterizer starts and ends its own.
bool startFontLibrary() {
  if (TTF_Init() == 0) return true;
  engine::logf("cannot start the font library: %s", TTF_GetError());
  return false;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer() : started_(startFontLibrary()) {}

SdlTextRasterizer::~SdlTextRasterizer() {
  // Faces must close while the library is still running, so TTF_Quit comes after this loop. Null
  // entries are failed opens.
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (started_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::openFont(const std::string& file, int pixelSize) {
  auto key = std::make_pair(file, pixelSize);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  TTF_Font* font = nullptr;
  if (started_ && !file.empty()) {
    font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) engine::logf("cannot open font %s: %s", file.c_str(), TTF_GetError());
  }
  // A failed open is stored as null too, so later calls neither retry it nor log again.
  fonts_.emplace(key, font);
  return font;
}

engine::RgbaPixels SdlTextRasterizer::rasterize(const std::string& family, int pixelSize, const std::string& text,
                                                int wrapPixels, engine::TextHAlign align) {
  engine::RgbaPixels out;
  TTF_Font* font = openFont(resolveFontFile(family), pixelSize);
  if (!font) return out;
  // The cached face keeps the alignment of its last use, so it is set before each drawing.
  TTF_SetFontWrappedAlign(font, wrappedAlign(align));
  SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                      static_cast<Uint32>(wrapPixels));
  if (!drawn) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return out;
  out.width = rgba->w;
  out.height = rgba->h;
  const size_t rowBytes = static_cast<size_t>(out.width) * 4;
  out.rgba.resize(rowBytes * out.height);
  for (int y = 0; y < out.height; ++y) {
    // Pitch can exceed width * 4 when rows are padded, so rows are copied one by one.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + rowBytes, out.rgba.begin() + y * rowBytes);
  }
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace desktop
