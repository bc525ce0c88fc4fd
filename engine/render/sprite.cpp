/*
 * Builds sprites and turns their current frame into one textured quad per draw. The file, texture
 * and frame-name factories lead to a sprite frame when the picture is found, and setSpriteFrame
 * stores it together with the node's content size. Drawing reads that frame with the flip and
 * filter flags, so a change to them shows at the next draw.
 */
#include "engine/render/sprite.h"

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
  // Tested before the other overload can do it, because the full-picture rectangle reads the
  // texture's size.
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
  // This replaces any size set earlier, so a caller that wants its own size must set it after the
  // frame.
  setContentSize(frame ? frame->originalSizeInPoints() : Size());
}

void Sprite::setSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
  if (!frame) {
    logLine("missing sprite frame: " + name);
    // Passing the null on would drop the current picture and reset the content size.
    return;
  }
  setSpriteFrame(frame);
}

void Sprite::draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) {
  if (!frame_) return;
  TexturedQuad quad;
  spriteFrameQuad(*frame_, nodeToWorld, {0, 0}, flippedX_, flippedY_, quad);
  quad.color = {color.r, color.g, color.b, opacity};
  quad.nearest = nearest_;
  renderer.drawQuad(*frame_->texture(), quad);
}

}  // namespace engine
