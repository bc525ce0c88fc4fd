#pragma once
// The window backend: draws through an SDL_Renderer. Transformed quads and
// polygons go through SDL_RenderGeometry; each engine texture gets one SDL
// texture, uploaded on first use and kept in the texture's backend slot
// until the texture (or this renderer) goes away or its pixels change.
//
// Clipping: axis-aligned rectangles clip exactly through the renderer's clip
// rectangle, intersected down the stack. Other convex regions (a rotated
// clip node) are clipped to their bounding rectangle; the offscreen
// renderer clips them exactly.

#include <SDL.h>

#include <unordered_set>
#include <vector>

#include "engine/render/renderer.h"

namespace desktop {

class SdlRenderer final : public engine::Renderer {
 public:
  // Does not take ownership of the SDL renderer, which must outlive this.
  // Points map to pixels by the director's view scale, read every frame.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void beginFrame(engine::Color4B clear) override;
  // The host presents the frame.
  void endFrame() override;
  void drawQuad(const engine::Texture& texture, const engine::TexturedQuad& quad) override;
  void fillPolygon(const engine::Vec2* points, int count, engine::Color4B color) override;
  void pushClip(const std::vector<engine::Vec2>& polygon) override;
  void popClip() override;

  size_t cachedTextureCount() const { return cached_.size(); }

 private:
  SDL_FPoint toPixels(engine::Vec2 point) const;
  SDL_Texture* deviceTexture(const engine::Texture& texture);
  static void releaseDeviceTexture(void* owner, engine::Texture& texture, void* handle);
  void applyClip();
  // The innermost clip covers no pixel, so nothing may be drawn.
  bool clippedAway() const;

  SDL_Renderer* renderer_;
  float scale_ = 1;
  int outputHeight_ = 0;
  // Each clip level is the intersection of everything pushed so far.
  std::vector<SDL_Rect> clips_;
  // Textures whose backend slot holds one of our SDL textures.
  std::unordered_set<engine::Texture*> cached_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace desktop
