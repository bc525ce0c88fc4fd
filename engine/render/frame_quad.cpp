/*
 * Builds textured quads from sprite frames, working out positions and texture coordinates
 * separately and pairing them by corner index. Positions are in points and pass through the
 * transform; texture coordinates stay in sheet pixels. The quad's colour is left for the caller to
 * set.
 */
#include "engine/render/frame_quad.h"

#include <utility>

namespace engine {

void frameTexCoords(const SpriteFrame& frame, const Rect& part, Vec2 out[4]) {
  const Rect& r = frame.rect();
  float u0 = part.minX(), u1 = part.maxX(), v0 = part.minY(), v1 = part.maxY();
  // An upright pixel (u, v) of a frame stored turned 90 degrees clockwise
  // sits at (height - v, u) inside its stored block.
  auto toSheet = [&](float u, float v) -> Vec2 {
    // The rect keeps its upright size even when rotated: for a 30 x 10 frame stored at (100, 50),
    // upright (0, 0) lands at (110, 50).
    if (frame.isRotated()) return {r.minX() + r.size.height - v, r.minY() + u};
    return {r.minX() + u, r.minY() + v};
  };
  // Pixel y runs down, so the bottom corners take v1.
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

void spriteFrameQuad(const SpriteFrame& frame, const Transform& toWorld, Vec2 origin, bool flippedX,
                     bool flippedY, TexturedQuad& quad) {
  const Size whole = frame.originalSizeInPoints();
  Rect picture = frame.trimmedRectInPoints();
  // A flip mirrors the picture inside the whole rectangle, trim included.
  if (flippedX) picture.origin.x = whole.width - picture.origin.x - picture.size.width;
  // With height 100, a picture 20 tall at y 10 moves to 70.
  if (flippedY) picture.origin.y = whole.height - picture.origin.y - picture.size.height;
  // Added after the flips, whose mirroring assumes a rectangle starting at zero.
  picture.origin = picture.origin + origin;
  transformedCorners(toWorld, picture, quad);
  frameTexCoords(frame, Rect({0, 0}, frame.rect().size), quad.texCoords);
  // Corners keep their order, so swapping texture coordinates alone mirrors the pixels, for
  // rotated frames too.
  if (flippedX) {
    std::swap(quad.texCoords[0], quad.texCoords[1]);
    std::swap(quad.texCoords[2], quad.texCoords[3]);
  }
  if (flippedY) {
    std::swap(quad.texCoords[0], quad.texCoords[2]);
    std::swap(quad.texCoords[1], quad.texCoords[3]);
  }
}

}  // namespace engine
