#include "engine/render/software_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// A premultiplied colour, channels in 0..255.
struct Premultiplied {
  float r, g, b, a;
};

Premultiplied premultiply(Color4B c) {
  float alpha = c.a / 255.0f;
  return {c.r * alpha, c.g * alpha, c.b * alpha, static_cast<float>(c.a)};
}

// Source-over onto one premultiplied RGBA8 pixel; `cover` (0..1) scales the source.
inline void blendPixel(uint8_t* dst, const Premultiplied& src, float cover) {
  float keep = 1.0f - src.a * cover / 255.0f;
  dst[0] = static_cast<uint8_t>(src.r * cover + dst[0] * keep + 0.5f);
  dst[1] = static_cast<uint8_t>(src.g * cover + dst[1] * keep + 0.5f);
  dst[2] = static_cast<uint8_t>(src.b * cover + dst[2] * keep + 0.5f);
  dst[3] = static_cast<uint8_t>(src.a * cover + dst[3] * keep + 0.5f);
}

// Reads a texture inside the texel rectangle a quad uses, so that bilinear
// filtering never pulls in the neighbouring frames of a sprite sheet.
class TexelReader {
 public:
  TexelReader(const Texture& texture, const Vec2* texCoords) : texture_(texture) {
    float u0 = texCoords[0].x, u1 = u0, v0 = texCoords[0].y, v1 = v0;
    for (int i = 1; i < 4; ++i) {
      u0 = std::min(u0, texCoords[i].x); u1 = std::max(u1, texCoords[i].x);
      v0 = std::min(v0, texCoords[i].y); v1 = std::max(v1, texCoords[i].y);
    }
    minX_ = std::clamp(static_cast<int>(std::floor(u0)), 0, texture.width() - 1);
    minY_ = std::clamp(static_cast<int>(std::floor(v0)), 0, texture.height() - 1);
    maxX_ = std::clamp(static_cast<int>(std::ceil(u1)) - 1, minX_, texture.width() - 1);
    maxY_ = std::clamp(static_cast<int>(std::ceil(v1)) - 1, minY_, texture.height() - 1);
  }

  Premultiplied nearest(float u, float v) const {
    return premultiplied(clampX(static_cast<int>(std::floor(u))), clampY(static_cast<int>(std::floor(v))));
  }

  // Weights in premultiplied space: transparent texels add no colour.
  Premultiplied bilinear(float u, float v) const {
    float fu = u - 0.5f, fv = v - 0.5f;
    float bu = std::floor(fu), bv = std::floor(fv);
    float wx = fu - bu, wy = fv - bv;
    int x0 = clampX(static_cast<int>(bu)), x1 = clampX(static_cast<int>(bu) + 1);
    int y0 = clampY(static_cast<int>(bv)), y1 = clampY(static_cast<int>(bv) + 1);
    Premultiplied p00 = premultiplied(x0, y0), p10 = premultiplied(x1, y0);
    Premultiplied p01 = premultiplied(x0, y1), p11 = premultiplied(x1, y1);
    auto mix = [&](float a00, float a10, float a01, float a11) {
      return (a00 * (1 - wx) + a10 * wx) * (1 - wy) + (a01 * (1 - wx) + a11 * wx) * wy;
    };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
            mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
  }

 private:
  int clampX(int x) const { return std::clamp(x, minX_, maxX_); }
  int clampY(int y) const { return std::clamp(y, minY_, maxY_); }
  Premultiplied premultiplied(int x, int y) const {
    const uint8_t* p = texture_.pixels().data() + (static_cast<size_t>(y) * texture_.width() + x) * 4;
    return premultiply({p[0], p[1], p[2], p[3]});
  }

  const Texture& texture_;
  int minX_, minY_, maxX_, maxY_;
};

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height, float pointsToPixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), scale_(pointsToPixels),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

SoftwareRenderer SoftwareRenderer::forDirectorView() {
  const Director& director = Director::instance();
  Size frame = director.frameSize();
  return SoftwareRenderer(static_cast<int>(frame.width), static_cast<int>(frame.height), director.viewScale());
}

Vec2 SoftwareRenderer::toPixels(Vec2 point) const {
  return {point.x * scale_, height_ - point.y * scale_};
}

SoftwareRenderer::PixelBox SoftwareRenderer::drawableBox() const {
  return clips_.empty() ? PixelBox{0, 0, width_, height_} : clips_.back().bounds;
}

template <typename SpanFn>
void SoftwareRenderer::forEachSpan(const Vec2* points, int count, const PixelBox& box, SpanFn&& span) {
  if (count < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  int row0 = std::max(box.y0, static_cast<int>(std::ceil(top - 0.5f)));
  int row1 = std::min(box.y1, static_cast<int>(std::ceil(bottom - 0.5f)));
  for (int row = row0; row < row1; ++row) {
    float y = row + 0.5f;
    float left = INFINITY, right = -INFINITY;
    // A convex outline crosses each row at most twice; each edge counts on
    // the half-open range [upper, lower) so shared vertices are not doubled.
    for (int i = 0; i < count; ++i) {
      Vec2 p = points[i], q = points[(i + 1) % count];
      if (p.y == q.y) continue;
      float y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
      if (y < y0 || y >= y1) continue;
      float x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left > right) continue;
    int x0 = std::max(box.x0, static_cast<int>(std::ceil(left - 0.5f)));
    int x1 = std::min(box.x1, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 < x1) span(row, x0, x1);
  }
}

void SoftwareRenderer::beginFrame(Color4B clear) {
  drawCalls_ = 0;
  clips_.clear();
  Premultiplied c = premultiply(clear);
  const uint8_t value[4] = {static_cast<uint8_t>(c.r + 0.5f), static_cast<uint8_t>(c.g + 0.5f),
                            static_cast<uint8_t>(c.b + 0.5f), clear.a};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(value, value + 4, pixels_.begin() + i);
}

void SoftwareRenderer::fillPolygon(const Vec2* points, int count, Color4B color) {
  ++drawCalls_;
  if (count < 3 || color.a == 0) return;
  std::vector<Vec2> device(points, points + count);
  for (Vec2& p : device) p = toPixels(p);
  Premultiplied src = premultiply(color);
  const uint8_t* mask = clipCoverage();
  forEachSpan(device.data(), count, drawableBox(), [&](int row, int x0, int x1) {
    size_t base = static_cast<size_t>(row) * width_;
    for (int x = x0; x < x1; ++x) {
      float cover = mask ? mask[base + x] / 255.0f : 1.0f;
      if (cover > 0) blendPixel(&pixels_[(base + x) * 4], src, cover);
    }
  });
}

void SoftwareRenderer::drawQuad(const Texture& texture, const TexturedQuad& quad) {
  ++drawCalls_;
  if (texture.width() == 0 || texture.height() == 0 || quad.color.a == 0) return;
  Vec2 p0 = toPixels(quad.corners[0]), p1 = toPixels(quad.corners[1]), p2 = toPixels(quad.corners[2]);
  Vec2 outline[4] = {p0, p1, toPixels(quad.corners[3]), p2};
  // Device pixel -> quad parameters (s along bottom edge, t up the left
  // edge) -> texel position: one affine map, stepped along each span.
  Vec2 e1 = p1 - p0, e2 = p2 - p0;
  float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-9f) return;
  Transform deviceToQuad = Transform{e1.x, e1.y, e2.x, e2.y, p0.x, p0.y}.inverse();
  const Vec2* tc = quad.texCoords;
  Transform quadToTexel{tc[1].x - tc[0].x, tc[1].y - tc[0].y, tc[2].x - tc[0].x, tc[2].y - tc[0].y,
                        tc[0].x, tc[0].y};
  Transform deviceToTexel = quadToTexel * deviceToQuad;

  TexelReader reader(texture, tc);
  const float tint[3] = {quad.color.r / 255.0f, quad.color.g / 255.0f, quad.color.b / 255.0f};
  const float opacity = quad.color.a / 255.0f;
  const uint8_t* mask = clipCoverage();
  const bool nearest = quad.nearest;
  forEachSpan(outline, 4, drawableBox(), [&](int row, int x0, int x1) {
    size_t base = static_cast<size_t>(row) * width_;
    Vec2 texel = deviceToTexel.apply({x0 + 0.5f, row + 0.5f});
    for (int x = x0; x < x1; ++x, texel.x += deviceToTexel.a, texel.y += deviceToTexel.b) {
      float cover = opacity * (mask ? mask[base + x] / 255.0f : 1.0f);
      if (cover <= 0) continue;
      Premultiplied s = nearest ? reader.nearest(texel.x, texel.y) : reader.bilinear(texel.x, texel.y);
      if (s.a <= 0) continue;
      s.r *= tint[0];
      s.g *= tint[1];
      s.b *= tint[2];
      blendPixel(&pixels_[(base + x) * 4], s, cover);
    }
  });
}

void SoftwareRenderer::pushClip(const std::vector<Vec2>& polygon) {
  std::vector<Vec2> device(polygon);
  for (Vec2& p : device) p = toPixels(p);
  const uint8_t* outer = clipCoverage();
  PixelBox outerBox = drawableBox();
  Clip clip;
  clip.coverage.assign(static_cast<size_t>(width_) * height_, 0);
  clip.bounds = {width_, height_, 0, 0};
  forEachSpan(device.data(), static_cast<int>(device.size()), outerBox, [&](int row, int x0, int x1) {
    size_t base = static_cast<size_t>(row) * width_;
    for (int x = x0; x < x1; ++x) clip.coverage[base + x] = outer ? outer[base + x] : 255;
    clip.bounds = {std::min(clip.bounds.x0, x0), std::min(clip.bounds.y0, row),
                   std::max(clip.bounds.x1, x1), std::max(clip.bounds.y1, row + 1)};
  });
  clips_.push_back(std::move(clip));
}

void SoftwareRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

Color4B SoftwareRenderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  if (p[3] == 0) return {0, 0, 0, 0};
  auto unmultiply = [&](uint8_t c) {
    return static_cast<uint8_t>(std::min(255.0f, c * 255.0f / p[3] + 0.5f));
  };
  return {unmultiply(p[0]), unmultiply(p[1]), unmultiply(p[2]), p[3]};
}

Color4B SoftwareRenderer::pixelAtPoint(Vec2 point) const {
  Vec2 device = toPixels(point);
  return pixel(static_cast<int>(std::floor(device.x)), static_cast<int>(std::floor(device.y)));
}

std::vector<uint8_t> SoftwareRenderer::straightPixels() const {
  std::vector<uint8_t> out(pixels_.size());
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Color4B c = pixel(x, y);
      uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
      o[0] = c.r; o[1] = c.g; o[2] = c.b; o[3] = c.a;
    }
  }
  return out;
}

bool SoftwareRenderer::savePng(const std::string& path) const {
  std::vector<uint8_t> straight = straightPixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), width_, height_, 32, width_ * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) logf("cannot write screenshot %s: %s", path.c_str(), SDL_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine
