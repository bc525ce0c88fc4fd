#pragma once
// A picture shown in part, from one side, by a percentage. Children of the
// bar are cut off with the picture.

#include "engine/ui/widget.h"

namespace engine {

class LoadingBar : public Widget {
 public:
  static LoadingBar* create() { return makeAutoreleased<LoadingBar>(); }

  void loadTexture(const std::string& name, ImageSource source = ImageSource::File);
  // Clamped to 0..100.
  void setPercent(float percent);
  float percent() const { return percent_; }
  void setDirection(BarDirection direction) { direction_ = direction; }
  BarDirection direction() const { return direction_; }
  // The part of the bar that shows, in its own space.
  Rect shownRect() const;

 protected:
  void visitChildren(Renderer& renderer, const Transform& world, uint8_t opacity, Color3B color,
                     bool drawSelf) override;

 private:
  RefPtr<Sprite> picture_;
  float percent_ = 100;
  BarDirection direction_ = BarDirection::FromLeft;
};

}  // namespace engine
