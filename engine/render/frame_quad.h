#pragma once
// Turns a sprite frame's pixels into texture coordinates for a quad, hiding
// whether the frame is stored rotated in its sheet. Sprites use it for the
// whole frame; anything that cuts a frame into pieces (nine-slice images,
// progress bars) uses it for the pieces.

#include "engine/assets/sprite_frame.h"
#include "engine/render/renderer.h"

namespace engine {

// Texture coordinates, in quad corner order (bottom-left, bottom-right,
// top-left, top-right), of part of a frame. `part` is in the upright
// frame's own pixels: origin at the trimmed picture's top-left, y down.
void frameTexCoords(const SpriteFrame& frame, const Rect& part, Vec2 out[4]);

// Fills quad.corners with the rectangle `local` mapped through a transform.
void transformedCorners(const Transform& toWorld, const Rect& local, TexturedQuad& quad);

}  // namespace engine
