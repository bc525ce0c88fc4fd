#pragma once
// Draws into memory: the device frame as RGBA8 pixels (top row first), for
// screenshots and tests in any mode, with or without a window. Coverage is
// decided at pixel centres; textures are sampled bilinearly or by nearest
// texel, tinted, and blended source-over. Clip regions become a coverage
// mask, the intersection of every pushed polygon.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class SoftwareRenderer final : public Renderer {
 public:
  // width x height device pixels; pointsToPixels is the view scale.
  SoftwareRenderer(int width, int height, float pointsToPixels);

  void beginFrame(Color4B clear) override;
  void endFrame() override {}
  void drawQuad(const Texture& texture, const TexturedQuad& quad) override;
  void fillPolygon(const Vec2* points, int count, Color4B color) override;
  void pushClip(const std::vector<Vec2>& polygon) override;
  void popClip() override;

  int width() const { return width_; }
  int height() const { return height_; }
  float pointsToPixels() const { return scale_; }
  size_t clipDepth() const { return clips_.size(); }
  // A device pixel (origin top-left), straight alpha.
  Color4B pixel(int x, int y) const;
  // The device pixel under a screen point (origin bottom-left).
  Color4B pixelAtPoint(Vec2 point) const;
  // The whole frame, straight alpha, top row first.
  std::vector<uint8_t> straightPixels() const;
  // False, with one log line naming the file, when it cannot be written.
  bool savePng(const std::string& path) const;

 private:
  // Half-open pixel rectangle [x0, x1) x [y0, y1).
  struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  struct Clip {
    std::vector<uint8_t> coverage;  // one byte per pixel, 0 or 255
    PixelBox bounds;                // nothing outside is covered
  };

  Vec2 toPixels(Vec2 point) const;
  PixelBox drawableBox() const;
  const uint8_t* clipCoverage() const { return clips_.empty() ? nullptr : clips_.back().coverage.data(); }
  // Calls span(row, xBegin, xEnd) for the pixels whose centres lie inside a
  // convex polygon (device pixels), limited to box.
  template <typename SpanFn>
  static void forEachSpan(const Vec2* points, int count, const PixelBox& box, SpanFn&& span);

  int width_, height_;
  float scale_;
  // Premultiplied RGBA8: blending needs no division.
  std::vector<uint8_t> pixels_;
  std::vector<Clip> clips_;
};

}  // namespace engine
