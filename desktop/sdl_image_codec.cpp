#include "desktop/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/platform/log.h"

namespace desktop {

SdlImageCodec::SdlImageCodec() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

// Converts to byte-order RGBA whatever the file's own layout (palette,
// grey, RGB without alpha). SDL keeps its error text per thread.
bool SdlImageCodec::decode(const std::string& path, engine::RgbaPixels& out, std::string& error) const {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return false;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) {
    error = std::string("cannot convert its pixels: ") + SDL_GetError();
    return false;
  }
  out.width = converted->w;
  out.height = converted->h;
  const size_t rowBytes = static_cast<size_t>(out.width) * 4;
  out.rgba.resize(rowBytes * out.height);
  SDL_LockSurface(converted);
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.rgba.data() + y * rowBytes,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch, rowBytes);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return true;
}

// SDL keeps an error text per thread, freed only when told.
void SdlImageCodec::threadEnding() const { SDL_TLSCleanup(); }

bool SdlImageCodec::writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) const {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    engine::logLine("cannot write image " + path + ": the pixels do not match the size");
    return false;
  }
  // SDL only reads the pixels it wraps here, whatever the pointer's constness.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) engine::logf("cannot write image %s: %s", path.c_str(), SDL_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace desktop
