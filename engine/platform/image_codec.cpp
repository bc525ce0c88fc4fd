/*
 * Supplies the process-wide image codec, with a fallback whose decode and write both fail until
 * another is installed. Decode hands its reason back to the caller, while a failed write logs its
 * own line.
 */
#include "engine/platform/image_codec.h"

#include "engine/platform/installed_service.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

class NoImageCodec final : public ImageCodec {
 public:
  bool decode(const std::string&, RgbaPixels&, std::string& error) const override {
    error = "no image decoder is installed";
    return false;
  }
  bool writePng(const std::string& path, int, int, const std::vector<uint8_t>&) const override {
    logLine("cannot write image " + path + ": no image encoder is installed");
    return false;
  }
};

InstalledService<ImageCodec, NoImageCodec>& installedCodec() {
  static InstalledService<ImageCodec, NoImageCodec> codec;
  return codec;
}

}  // namespace

const ImageCodec& imageCodec() { return installedCodec().get(); }

// Replacing the codec destroys the old one, so no reference from imageCodec() may be in use across
// this call.
void setImageCodec(std::unique_ptr<ImageCodec> codec) { installedCodec().install(std::move(codec)); }

}  // namespace engine
