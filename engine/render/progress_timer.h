#pragma once
// Shows part of a sprite's picture as a percentage: a bar that grows from a
// midpoint, or a radial sweep that turns clockwise from 12 o'clock around
// the midpoint (cool-downs, wave timers). The sprite is not a child: the
// timer draws the visible part of its frame itself, tinted by both the
// sprite's and the timer's colour and opacity.
//
// The midpoint is in the picture's unit square, (0, 0) its bottom-left.
// A bar's change rate says how much each axis follows the percentage:
// (1, 0) grows horizontally out of the midpoint and always shows the full
// height, (0, 1) grows vertically, (1, 1) both ways.

#include "engine/core/node.h"
#include "engine/render/sprite.h"

namespace engine {

enum class ProgressType { Radial, Bar };

class ProgressTimer : public Node {
 public:
  // A null sprite gives a timer that draws nothing until it gets one.
  static ProgressTimer* create(Sprite* sprite);
  bool init(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* sprite() const { return sprite_.get(); }
  void setType(ProgressType type) { type_ = type; }
  ProgressType type() const { return type_; }
  // Clamped to 0..100.
  void setPercentage(float percentage);
  float percentage() const { return percentage_; }
  void setMidpoint(Vec2 midpoint);
  Vec2 midpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 rate);
  Vec2 barChangeRate() const { return barChangeRate_; }

  void draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) override;

 private:
  // Where the sprite's stored pixels sit in the content rectangle, in points.
  Rect pictureRect() const;
  void drawBar(Renderer& renderer, const Transform& nodeToWorld, const Rect& picture, Color4B tint) const;
  void drawRadial(Renderer& renderer, const Transform& nodeToWorld, const Rect& picture, Color4B tint) const;

  RefPtr<Sprite> sprite_;
  ProgressType type_ = ProgressType::Radial;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
