#pragma once
// Turns a sprite frame's pixels into texture coordinates for a quad, hiding
// whether the frame is stored rotated in its sheet. Sprites use it for the
// whole frame; anything that cuts a frame into pieces (nine-slice images,
// progress bars) uses it for the pieces; whatever draws whole frames
// without a sprite of its own (a batch of hit pictures) uses the sprite's
// own quad.

#include "engine/assets/sprite_frame.h"
#include "engine/render/renderer.h"

namespace engine {

// Texture coordinates, in quad corner order (bottom-left, bottom-right,
// top-left, top-right), of part of a frame. `part` is in the upright
// frame's own pixels: origin at the trimmed picture's top-left, y down.
void frameTexCoords(const SpriteFrame& frame, const Rect& part, Vec2 out[4]);

// Fills quad.corners with the rectangle `local` mapped through a transform.
void transformedCorners(const Transform& toWorld, const Rect& local, TexturedQuad& quad);

// Fills the corners and texture coordinates of a whole frame drawn the way a
// sprite draws it: the trimmed picture at its place inside the untrimmed
// rectangle whose bottom-left corner is `origin`, mirrored inside it by the
// flips.
void spriteFrameQuad(const SpriteFrame& frame, const Transform& toWorld, Vec2 origin, bool flippedX,
                     bool flippedY, TexturedQuad& quad);

}  // namespace engine
