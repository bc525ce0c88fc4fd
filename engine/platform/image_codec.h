#pragma once
// Picture files in and out. The engine reads and writes images only through
// this interface, which the host implements with its platform's codecs, so
// the engine links no image library of its own. Until a host installs one,
// every decode and write fails: a program without a host (a fuzz target)
// still runs, it just sees no pictures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/rgba_pixels.h"

namespace engine {

class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // Decodes a PNG or JPEG file (a full path) whatever its own pixel layout.
  // False, with the reason in error, when it is missing or cannot be
  // decoded; the caller says so. Safe to call from several threads at once,
  // so it logs nothing itself.
  virtual bool decode(const std::string& path, RgbaPixels& out, std::string& error) const = 0;
  // Writes straight RGBA8 pixels (width * height * 4 bytes) as a PNG file.
  // False, with one log line naming the file, when it cannot be written.
  virtual bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) const = 0;
  // A thread that decoded is about to end: whatever the codec keeps per
  // thread (error texts) can go.
  virtual void threadEnding() const {}
};

// The process-wide codec; one that refuses everything until the host
// installs another.
const ImageCodec& imageCodec();
// Installs a codec; null goes back to the refusing one.
void setImageCodec(std::unique_ptr<ImageCodec> codec);

}  // namespace engine
