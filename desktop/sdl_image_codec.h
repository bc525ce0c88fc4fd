#pragma once
// The engine's picture files through SDL_image: PNG and JPEG in, PNG out.

#include "engine/platform/image_codec.h"

namespace desktop {

class SdlImageCodec final : public engine::ImageCodec {
 public:
  // Starts the decoders once, so that threads decoding side by side find them ready.
  SdlImageCodec();
  bool decode(const std::string& path, engine::RgbaPixels& out, std::string& error) const override;
  bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) const override;
  void threadEnding() const override;
};

}  // namespace desktop
