#pragma once
// A block of straight (not premultiplied) RGBA8 pixels, row-major with the
// top row first, as picture files store them.

#include <cstdint>
#include <vector>

namespace engine {

struct RgbaPixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace engine
