#include "desktop/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"

namespace desktop {

namespace {

SDL_Color toSdl(engine::Color4B c) { return {c.r, c.g, c.b, c.a}; }

SDL_Rect boundingPixels(const std::vector<SDL_FPoint>& points) {
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const SDL_FPoint& p : points) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  // Pixels whose centres are inside, as the offscreen renderer decides.
  int left = static_cast<int>(std::ceil(x0 - 0.5f)), right = static_cast<int>(std::ceil(x1 - 0.5f));
  int top = static_cast<int>(std::ceil(y0 - 0.5f)), bottom = static_cast<int>(std::ceil(y1 - 0.5f));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::~SdlRenderer() {
  // Each release removes its texture from the set.
  while (!cached_.empty()) (*cached_.begin())->releaseBackendHandle();
}

SDL_FPoint SdlRenderer::toPixels(engine::Vec2 point) const {
  return {point.x * scale_, outputHeight_ - point.y * scale_};
}

void SdlRenderer::beginFrame(engine::Color4B clear) {
  drawCalls_ = 0;
  scale_ = engine::Director::instance().viewScale();
  // A window fits its frame through a logical size; a plain target is its own size.
  int width = 0;
  SDL_RenderGetLogicalSize(renderer_, &width, &outputHeight_);
  if (outputHeight_ == 0) SDL_GetRendererOutputSize(renderer_, &width, &outputHeight_);
  clips_.clear();
  applyClip();
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
  clips_.clear();
  applyClip();
}

SDL_Texture* SdlRenderer::deviceTexture(const engine::Texture& texture) {
  // The slot is a cache beside the pixels, not part of the picture.
  auto& slotOwner = const_cast<engine::Texture&>(texture);
  if (void* handle = texture.backendHandle(this)) return static_cast<SDL_Texture*>(handle);
  if (texture.width() == 0 || texture.height() == 0) return nullptr;
  SDL_Texture* device = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture.width(), texture.height());
  if (!device) {
    engine::logf("cannot upload texture %s: %s", texture.sourcePath().c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(device, nullptr, texture.pixels().data(), texture.width() * 4);
  SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
  slotOwner.setBackendHandle(this, device, &SdlRenderer::releaseDeviceTexture);
  cached_.insert(&slotOwner);
  return device;
}

void SdlRenderer::releaseDeviceTexture(void* owner, engine::Texture& texture, void* handle) {
  auto* self = static_cast<SdlRenderer*>(owner);
  SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
  self->cached_.erase(&texture);
}

void SdlRenderer::drawQuad(const engine::Texture& texture, const engine::TexturedQuad& quad) {
  ++drawCalls_;
  if (clippedAway()) return;
  SDL_Texture* device = deviceTexture(texture);
  if (!device) return;
  SDL_SetTextureScaleMode(device, quad.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  float invW = 1.0f / texture.width(), invH = 1.0f / texture.height();
  SDL_Color color = toSdl(quad.color);
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = {toPixels(quad.corners[i]), color,
                   {quad.texCoords[i].x * invW, quad.texCoords[i].y * invH}};
  }
  // Corners come bottom-left, bottom-right, top-left, top-right.
  static const int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(renderer_, device, vertices, 4, kQuadIndices, 6);
}

void SdlRenderer::fillPolygon(const engine::Vec2* points, int count, engine::Color4B color) {
  ++drawCalls_;
  if (count < 3 || clippedAway()) return;
  vertices_.clear();
  indices_.clear();
  SDL_Color sdlColor = toSdl(color);
  for (int i = 0; i < count; ++i) vertices_.push_back({toPixels(points[i]), sdlColor, {0, 0}});
  // A convex polygon is a fan around its first point.
  for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), count, indices_.data(),
                     static_cast<int>(indices_.size()));
}

void SdlRenderer::pushClip(const std::vector<engine::Vec2>& polygon) {
  SDL_Rect region{0, 0, 0, 0};
  if (polygon.size() >= 3) {
    std::vector<SDL_FPoint> device;
    for (const engine::Vec2& p : polygon) device.push_back(toPixels(p));
    // Exact for axis-aligned rectangles; any other convex shape is clipped
    // to its bounding rectangle, which may show a little too much.
    region = boundingPixels(device);
  }
  if (!clips_.empty()) {
    SDL_Rect outer = clips_.back();
    if (!SDL_IntersectRect(&outer, &region, &region)) region = {0, 0, 0, 0};
  }
  clips_.push_back(region);
  applyClip();
}

void SdlRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

// Some SDL 2 releases read a clip rectangle without area as "no clipping",
// so an empty clip must stop the drawing here rather than be handed to SDL.
bool SdlRenderer::clippedAway() const {
  return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace desktop
