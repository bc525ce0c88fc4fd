/*
 * Hands the engine its SDL picture codec and text rasterizer, giving up ownership of both.
 */
#include "desktop/platform_services.h"

#include <memory>

#include "desktop/sdl_image_codec.h"
#include "desktop/sdl_text_rasterizer.h"

namespace desktop {

void installPlatformServices() {
  engine::setImageCodec(std::make_unique<SdlImageCodec>());
  engine::setTextRasterizer(std::make_unique<SdlTextRasterizer>());
}

}  // namespace desktop
