#include "engine/render/frame_quad.h"

namespace engine {

void frameTexCoords(const SpriteFrame& frame, const Rect& part, Vec2 out[4]) {
  const Rect& r = frame.rect();
  float u0 = part.minX(), u1 = part.maxX(), v0 = part.minY(), v1 = part.maxY();
  // An upright pixel (u, v) of a frame stored turned 90 degrees clockwise
  // sits at (height - v, u) inside its stored block.
  auto toSheet = [&](float u, float v) -> Vec2 {
    if (frame.isRotated()) return {r.minX() + r.size.height - v, r.minY() + u};
    return {r.minX() + u, r.minY() + v};
  };
  out[0] = toSheet(u0, v1);
  out[1] = toSheet(u1, v1);
  out[2] = toSheet(u0, v0);
  out[3] = toSheet(u1, v0);
}

void transformedCorners(const Transform& toWorld, const Rect& local, TexturedQuad& quad) {
  quad.corners[0] = toWorld.apply({local.minX(), local.minY()});
  quad.corners[1] = toWorld.apply({local.maxX(), local.minY()});
  quad.corners[2] = toWorld.apply({local.minX(), local.maxY()});
  quad.corners[3] = toWorld.apply({local.maxX(), local.maxY()});
}

}  // namespace engine
