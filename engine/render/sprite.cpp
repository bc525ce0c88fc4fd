/*
 * Creates sprites from files, textures, frames or cached frame names, and draws the current frame
 * as one textured quad. Textures are first wrapped in a SpriteFrame, so drawing knows a single
 * kind of source. setSpriteFrame keeps frame and content size together, and draw combines the
 * frame's trim, the flips and the node's transform on every call, so changes show at the next
 * draw.
 */
#include "engine/render/sprite.h"

#include <utility>

#include "engine/render/frame_quad.h"
#include "engine/render/renderer.h"
#include "engine/platform/log.h"

namespace engine {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  Texture* texture = TextureCache::instance().addImage(file);
  return texture ? createWithTexture(texture) : create();
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  if (!texture) return create();
  return createWithTexture(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                         static_cast<float>(texture->height())));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
  if (!texture) return create();
  return createWithSpriteFrame(SpriteFrame::create(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return makeAutoreleased<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
  if (!frame) logLine("missing sprite frame: " + name);
  // A null frame may be passed on, because setSpriteFrame accepts it and sets an empty size.
  return createWithSpriteFrame(frame);
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::init(SpriteFrame* frame) {
  init();
  setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  frame_ = frame;
  setContentSize(frame ? frame->originalSizeInPoints() : Size());
}

void Sprite::setSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
  if (!frame) {
    logLine("missing sprite frame: " + name);
    return;
  }
  setSpriteFrame(frame);
}

// Needs a frame; draw checks for one first. In a picture 100 points wide, a trimmed part at x = 10
// with width 30 moves to 100 - 10 - 30 = 60 when flipped.
Rect Sprite::trimmedRect() const {
  Size whole = frame_->originalSizeInPoints();
  Rect r = frame_->trimmedRectInPoints();
  // A flip mirrors the picture inside the content rectangle, trim included.
  if (flippedX_) r.origin.x = whole.width - r.origin.x - r.size.width;
  if (flippedY_) r.origin.y = whole.height - r.origin.y - r.size.height;
  return r;
}

void Sprite::draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) {
  if (!frame_) return;
  TexturedQuad quad;
  transformedCorners(nodeToWorld, trimmedRect(), quad);
  frameTexCoords(*frame_, Rect({0, 0}, frame_->rect().size), quad.texCoords);
  // Swaps texture coordinates between left and right corners, leaving the quad's shape alone.
  // trimmedRect has already mirrored the position; both are needed for a trimmed frame to flip
  // correctly. With both flips set, the coordinates end up in reverse order, a half turn.
  if (flippedX_) {
    std::swap(quad.texCoords[0], quad.texCoords[1]);
    std::swap(quad.texCoords[2], quad.texCoords[3]);
  }
  if (flippedY_) {
    std::swap(quad.texCoords[0], quad.texCoords[2]);
    std::swap(quad.texCoords[1], quad.texCoords[3]);
  }
  quad.color = {color.r, color.g, color.b, opacity};
  quad.nearest = nearest_;
  renderer.drawQuad(*frame_->texture(), quad);
}

}  // namespace engine
