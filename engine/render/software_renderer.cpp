/*
 * Rasterises quads and convex polygons into a premultiplied RGBA8 frame held in memory. Both draw
 * calls convert their corners with toPixels, get runs of pixels from forEachSpan and blend them
 * over what is already there, so call order decides what ends up on top. The top entry of clips_
 * limits both: its bounds cut the spans and its coverage scales the pixels. pushClip builds that
 * entry from the one below, so a draw looks at one mask however deep the stack is. beginFrame
 * resets pixels, clip stack and counter, and therefore comes before a frame's draws; reading back
 * divides the alpha out again.
 */
#include "engine/render/software_renderer.h"

#include <cmath>

#include "engine/assets/texture.h"
#include "engine/platform/image_codec.h"

namespace engine {

namespace {

// x / 255, rounded, for x in 0..65025.
inline uint32_t div255(uint32_t x) {
  // Adding the high byte back in turns the division by 256 into one by 255. For x = 255 * 128 =
  // 32640 the first sum is 32768, then 32768 + 128 = 32896, and the shift gives 128.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// A premultiplied colour, channels in 0..255.
struct Premultiplied {
  uint32_t r, g, b, a;
};

inline Premultiplied premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return {div255(r * a), div255(g * a), div255(b * a), a};
}

// Source-over onto one premultiplied RGBA8 pixel.
inline void blendPixel(uint8_t* dst, const Premultiplied& src) {
  if (src.a == 255) {
    dst[0] = static_cast<uint8_t>(src.r);
    dst[1] = static_cast<uint8_t>(src.g);
    dst[2] = static_cast<uint8_t>(src.b);
    dst[3] = 255;
    return;
  }
  // A premultiplied channel is never above its alpha, so these sums stay within 255 and the casts
  // lose nothing. Half-opaque red (128, 0, 0, 128) over white: keep is 127, so red becomes 128 +
  // 127 = 255 and green and blue become 127.
  uint32_t keep = 255 - src.a;
  dst[0] = static_cast<uint8_t>(src.r + div255(dst[0] * keep));
  dst[1] = static_cast<uint8_t>(src.g + div255(dst[1] * keep));
  dst[2] = static_cast<uint8_t>(src.b + div255(dst[2] * keep));
  dst[3] = static_cast<uint8_t>(src.a + div255(dst[3] * keep));
}

// Scales a premultiplied colour by a tint (per channel) and a coverage, all 0..255.
inline Premultiplied tinted(const Premultiplied& c, const uint32_t tint[3], uint32_t cover) {
  // Alpha takes the coverage but not the tint. Since both factors are at most 255, channels stay
  // at or below alpha, as blendPixel needs.
  return {div255(div255(c.r * tint[0]) * cover), div255(div255(c.g * tint[1]) * cover),
          div255(div255(c.b * tint[2]) * cover), div255(c.a * cover)};
}

// Texel positions in 16.16 fixed point, so a span steps with additions.
constexpr int kFixedOne = 1 << 16;
inline int32_t toFixed(float v) { return static_cast<int32_t>(std::lround(v * kFixedOne)); }

// Reads a texture inside the texel rectangle a quad uses, so that bilinear
// filtering never pulls in the neighbouring frames of a sprite sheet.
class TexelReader {
 public:
  // Flips and rotated frames reorder the corners, so the range is found by minimum and maximum.
  // Coordinates 16 to 32 give texels 16..31, the end being exclusive. The upper limits are clamped
  // from the lower ones, so a region of zero width still names one texel. The texture must be at
  // least one texel wide and high, or the clamp ranges would be reversed.
  TexelReader(const Texture& texture, const Vec2* texCoords)
      : pixels_(texture.pixels().data()), stride_(texture.width()) {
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

  Premultiplied nearest(int32_t u, int32_t v) const {
    return premultiplied(clampX(u >> 16), clampY(v >> 16));
  }

  // Weighted in premultiplied space (each texel's weight times its alpha),
  // so transparent texels add no colour.
  Premultiplied bilinear(int32_t u, int32_t v) const {
    // Weights have 1/256 texel steps; rounding to them also absorbs the
    // float error of the pixel-to-texel map.
    int32_t fu = u - kFixedOne / 2 + 128, fv = v - kFixedOne / 2 + 128;
    // Texel centres lie at half positions, hence the half texel taken off above. u = 10.75 gives x
    // = 10 and wx = 64, so texel 11 gets a quarter of the weight; u = 10.5 gives x = 10 and wx =
    // 0.
    int x = fu >> 16, y = fv >> 16;
    uint32_t wx = (fu >> 8) & 255, wy = (fv >> 8) & 255;
    // Art drawn one texel per pixel samples texel centres: nothing to blend.
    if (wx == 0 && wy == 0) return premultiplied(clampX(x), clampY(y));
    // Each neighbour is clamped on its own, so at the border of the region both become the same
    // texel and the edge colour repeats.
    int x0 = clampX(x), x1 = clampX(x + 1), y0 = clampY(y), y1 = clampY(y + 1);
    const uint8_t* texels[4] = {texel(x0, y0), texel(x1, y0), texel(x0, y1), texel(x1, y1)};
    const uint32_t weights[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
    uint64_t r = 0, g = 0, b = 0;
    uint32_t a = 0;
    for (int i = 0; i < 4; ++i) {
      uint32_t wa = weights[i] * texels[i][3];  // weights sum to 65536
      a += wa;
      r += static_cast<uint64_t>(wa) * texels[i][0];
      g += static_cast<uint64_t>(wa) * texels[i][1];
      b += static_cast<uint64_t>(wa) * texels[i][2];
    }
    // The shift removes the weights and div255 the factor 255 of the alpha. A sum is at most 65536
    // * 255 * 255, which leaves at most 65025, the top of div255's range. Halfway between an
    // opaque red texel and a transparent one the result is (128, 0, 0, 128).
    auto channel = [](uint64_t sum) { return div255(static_cast<uint32_t>((sum + (1 << 15)) >> 16)); };
    return {channel(r), channel(g), channel(b), (a + (1 << 15)) >> 16};
  }

 private:
  int clampX(int x) const { return std::clamp(x, minX_, maxX_); }
  int clampY(int y) const { return std::clamp(y, minY_, maxY_); }
  const uint8_t* texel(int x, int y) const { return pixels_ + (static_cast<size_t>(y) * stride_ + x) * 4; }
  Premultiplied premultiplied(int x, int y) const {
    const uint8_t* p = texel(x, y);
    return premultiply(p[0], p[1], p[2], p[3]);
  }

  const uint8_t* pixels_;
  int stride_;
  int minX_, minY_, maxX_, maxY_;
};

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height, float pointsToPixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), scale_(pointsToPixels),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

// Flips y, because rows count down from the top. With a height of 100 pixels and a scale of 2,
// point (10, 10) becomes pixel position (20, 80).
Vec2 SoftwareRenderer::toPixels(Vec2 point) const {
  return {point.x * scale_, height_ - point.y * scale_};
}

SoftwareRenderer::PixelBox SoftwareRenderer::drawableBox() const {
  return clips_.empty() ? PixelBox{0, 0, width_, height_} : clips_.back().bounds;
}

// Keeps just the leftmost and rightmost crossing of a row, so winding does not matter, but a
// concave outline would be filled across its gaps.
template <typename SpanFn>
void SoftwareRenderer::forEachSpan(const Vec2* points, int count, const PixelBox& box, SpanFn&& span) {
  if (count < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  // Gives the first row whose centre is at or below the edge; the end row is exclusive. A top of
  // 1.2 and a bottom of 3.5 give rows 1 and 2, while row 3, centred exactly on 3.5, is left to a
  // polygon starting there. Columns follow the same rule.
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
    // No edge crossed this row, so both limits are still infinite and must not reach the integer
    // casts.
    if (left > right) continue;
    int x0 = std::max(box.x0, static_cast<int>(std::ceil(left - 0.5f)));
    int x1 = std::min(box.x1, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 < x1) span(row, x0, x1);
  }
}

// Overwrites the pixels instead of blending, so a translucent clear colour leaves a translucent
// frame. Clips left over from the previous frame are dropped.
void SoftwareRenderer::beginFrame(Color4B clear) {
  drawCalls_ = 0;
  clips_.clear();
  Premultiplied c = premultiply(clear.r, clear.g, clear.b, clear.a);
  const uint8_t value[4] = {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
                            clear.a};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(value, value + 4, pixels_.begin() + i);
}

void SoftwareRenderer::fillPolygon(const Vec2* points, int count, Color4B color) {
  ++drawCalls_;
  // The call has been counted already, so drawCalls includes calls that paint nothing.
  if (count < 3 || color.a == 0) return;
  std::vector<Vec2> device(points, points + count);
  for (Vec2& p : device) p = toPixels(p);
  Premultiplied src = premultiply(color.r, color.g, color.b, color.a);
  const uint32_t noTint[3] = {255, 255, 255};
  const uint8_t* mask = clipCoverage();
  forEachSpan(device.data(), count, drawableBox(), [&](int row, int x0, int x1) {
    size_t base = static_cast<size_t>(row) * width_;
    for (int x = x0; x < x1; ++x) {
      if (!mask) {
        blendPixel(&pixels_[(base + x) * 4], src);
      } else if (mask[base + x]) {
        blendPixel(&pixels_[(base + x) * 4], tinted(src, noTint, mask[base + x]));
      }
    }
  });
}

void SoftwareRenderer::drawQuad(const Texture& texture, const TexturedQuad& quad) {
  ++drawCalls_;
  if (texture.width() == 0 || texture.height() == 0 || quad.color.a == 0) return;
  Vec2 p0 = toPixels(quad.corners[0]), p1 = toPixels(quad.corners[1]), p2 = toPixels(quad.corners[2]);
  // Corners are stored row by row, but an outline has to run around the shape, so the top-right
  // corner goes before the top-left one.
  Vec2 outline[4] = {p0, p1, toPixels(quad.corners[3]), p2};
  // Device pixel -> quad parameters (s along bottom edge, t up the left
  // edge) -> texel position: one affine map, stepped along each span.
  Vec2 e1 = p1 - p0, e2 = p2 - p0;
  // The signed area of the quad in pixels; near zero, the map below has no inverse. The map uses
  // three corners, so the texture is laid out as on a parallelogram, and the fourth corner affects
  // the outline alone.
  float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-9f) return;
  Transform deviceToQuad = Transform{e1.x, e1.y, e2.x, e2.y, p0.x, p0.y}.inverse();
  const Vec2* tc = quad.texCoords;
  Transform quadToTexel{tc[1].x - tc[0].x, tc[1].y - tc[0].y, tc[2].x - tc[0].x, tc[2].y - tc[0].y,
                        tc[0].x, tc[0].y};
  Transform deviceToTexel = quadToTexel * deviceToQuad;

  TexelReader reader(texture, tc);
  const uint32_t tint[3] = {quad.color.r, quad.color.g, quad.color.b};
  const uint32_t opacity = quad.color.a;
  // Most sprites are drawn white and opaque: their texels need no scaling.
  const bool untinted = tint[0] == 255 && tint[1] == 255 && tint[2] == 255;
  const uint8_t* mask = clipCoverage();
  const bool nearest = quad.nearest;
  // The texel movement for one pixel to the right. An upright quad showing 16 texels across 32
  // pixels has stepU = 0.5 texel, or 32768.
  const int32_t stepU = toFixed(deviceToTexel.a), stepV = toFixed(deviceToTexel.b);
  forEachSpan(outline, 4, drawableBox(), [&](int row, int x0, int x1) {
    size_t base = static_cast<size_t>(row) * width_;
    // Starting afresh at the first pixel centre of each span keeps the rounding error of the steps
    // from carrying over between rows, and gives the right texel when a clip has moved x0.
    Vec2 start = deviceToTexel.apply({x0 + 0.5f, row + 0.5f});
    int32_t u = toFixed(start.x), v = toFixed(start.y);
    for (int x = x0; x < x1; ++x, u += stepU, v += stepV) {
      uint32_t cover = mask ? div255(opacity * mask[base + x]) : opacity;
      if (cover == 0) continue;
      Premultiplied s = nearest ? reader.nearest(u, v) : reader.bilinear(u, v);
      if (s.a == 0) continue;
      blendPixel(&pixels_[(base + x) * 4], untinted && cover == 255 ? s : tinted(s, tint, cover));
    }
  });
}

// Intersects the polygon with the current clip. Fewer than three points cover nothing, so drawing
// stays blocked until the matching popClip.
void SoftwareRenderer::pushClip(const std::vector<Vec2>& polygon) {
  std::vector<Vec2> device(polygon);
  for (Vec2& p : device) p = toPixels(p);
  // Points into the current top entry, so the new clip is pushed only after the spans have been
  // copied; growing clips_ earlier could move that entry.
  const uint8_t* outer = clipCoverage();
  PixelBox outerBox = drawableBox();
  Clip clip;
  clip.coverage.assign(static_cast<size_t>(width_) * height_, 0);
  // Starts inside out so that the first span sets all four sides. If no span comes, the box stays
  // empty and later draws find no rows.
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

// Positions outside the frame read as fully transparent.
Color4B SoftwareRenderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Without alpha there is no colour to recover, and the division below would be by zero.
  // Otherwise a stored 64 at alpha 128 reads back as 128.
  if (p[3] == 0) return {0, 0, 0, 0};
  auto unmultiply = [&](uint8_t c) {
    return static_cast<uint8_t>(std::min(255.0f, c * 255.0f / p[3] + 0.5f));
  };
  return {unmultiply(p[0]), unmultiply(p[1]), unmultiply(p[2]), p[3]};
}

Color4B SoftwareRenderer::pixelAtPoint(Vec2 point) const {
  Vec2 device = toPixels(point);
  // Rounding down keeps a position such as -0.3 outside the frame; a plain cast would turn it into
  // column 0.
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
  // PNG stores straight alpha, so the premultiplied buffer cannot be written as it is.
  return imageCodec().writePng(path, width_, height_, straightPixels());
}

}  // namespace engine
