#pragma once
// The drawing interface every backend implements. Coordinates are screen
// points of the design area (origin bottom-left); a backend maps them to its
// own pixels.

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Texture;

// One textured quad: four corners in screen points (bottom-left,
// bottom-right, top-left, top-right) and the matching texture coordinates in
// texture pixels (origin top-left, as images are stored).
struct TexturedQuad {
  Vec2 corners[4];
  Vec2 texCoords[4];
  Color4B color;          // tint and opacity, not premultiplied
  bool nearest = false;   // nearest-neighbour sampling instead of bilinear
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame(Color4B clear) = 0;
  virtual void endFrame() = 0;

  virtual void drawQuad(const Texture& texture, const TexturedQuad& quad) = 0;
  // A convex polygon filled with one colour (rectangles, fans, circles).
  virtual void fillPolygon(const Vec2* points, int count, Color4B color) = 0;

  // Clipping: drawing is restricted to the intersection of every pushed
  // region. A region is a convex polygon in screen points.
  virtual void pushClip(const std::vector<Vec2>& polygon) = 0;
  virtual void popClip() = 0;

  // Number of draw calls issued since beginFrame (for benches and tests).
  uint64_t drawCalls() const { return drawCalls_; }

 protected:
  uint64_t drawCalls_ = 0;
};

// Discards everything; used by headless frames that nobody looks at.
class NullRenderer final : public Renderer {
 public:
  void beginFrame(Color4B) override { drawCalls_ = 0; }
  void endFrame() override {}
  void drawQuad(const Texture&, const TexturedQuad&) override { ++drawCalls_; }
  void fillPolygon(const Vec2*, int, Color4B) override { ++drawCalls_; }
  void pushClip(const std::vector<Vec2>&) override {}
  void popClip() override {}
};

}  // namespace engine
