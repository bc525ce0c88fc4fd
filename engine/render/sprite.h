#pragma once
// A node that draws one sprite frame. Its content size is the frame's
// original (untrimmed) size in points; trimmed pixels are drawn at their
// place inside it and rotated sheet frames come out upright. Colour and
// opacity come from the node and tint the picture.
//
// A sprite whose picture cannot be found is still created, empty: it draws
// nothing, so a missing asset shows as a gap and a log line, not a crash.

#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/core/node.h"

namespace engine {

class Sprite : public Node {
 public:
  static Sprite* create();
  // A whole image file (asset path).
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture* texture);
  // A region of a texture, in texture pixels.
  static Sprite* createWithTexture(Texture* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // A frame from the sprite frame cache; a missing one logs
  // "missing sprite frame: <name>" and gives an empty sprite.
  static Sprite* createWithSpriteFrameName(const std::string& name);
  bool init() override;
  bool init(SpriteFrame* frame);

  SpriteFrame* spriteFrame() const { return frame_.get(); }
  // Null for an empty sprite.
  void setSpriteFrame(SpriteFrame* frame);
  // A missing name logs one line and keeps the current frame.
  void setSpriteFrameName(const std::string& name);
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
  Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }
  // Nearest-neighbour sampling, for pixel-exact tiles that must not bleed.
  void setNearestFilter(bool nearest) { nearest_ = nearest; }
  bool isNearestFilter() const { return nearest_; }

  void draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) override;

 private:
  RefPtr<SpriteFrame> frame_;
  bool flippedX_ = false, flippedY_ = false;
  bool nearest_ = false;
};

}  // namespace engine
