/*
 * Holds the process-wide text rasterizer behind two access functions, with a fallback that returns
 * empty pixels and logs on its first use only.
 */
#include "engine/render/text_rasterizer.h"

#include "engine/platform/installed_service.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

class NoTextRasterizer final : public TextRasterizer {
 public:
  RgbaPixels rasterize(const std::string&, int, const std::string&, int, TextHAlign) override {
    if (!told_) logLine("no text renderer is installed: labels stay empty");
    told_ = true;
    return {};
  }

 private:
  bool told_ = false;
};

InstalledService<TextRasterizer, NoTextRasterizer>& installedRasterizer() {
  // Built on first call, so code running during static initialisation can already use it.
  static InstalledService<TextRasterizer, NoTextRasterizer> rasterizer;
  return rasterizer;
}

}  // namespace

TextRasterizer& textRasterizer() { return installedRasterizer().get(); }

void setTextRasterizer(std::unique_ptr<TextRasterizer> rasterizer) {
  installedRasterizer().install(std::move(rasterizer));
}

}  // namespace engine
