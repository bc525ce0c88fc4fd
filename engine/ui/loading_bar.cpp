/*
 * Draws its children inside a clip rectangle that covers the given percentage of the widget's
 * size, so changing the percentage or direction moves the clip and leaves the picture's scale
 * alone.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

void LoadingBar::loadTexture(const std::string& name, ImageSource source) {
  replacePicture(picture_, makePicture(name, source));
  adoptSizeOf(picture_.get());
}

void LoadingBar::setPercent(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

Rect LoadingBar::shownRect() const {
  const Size& size = contentSize();
  // At 30 percent of a width of 200, the strip is 60 wide and starts at 0 from the left, or at 140
  // otherwise.
  float width = size.width * percent_ / 100;
  float x = direction_ == BarDirection::FromLeft ? 0 : size.width - width;
  return {x, 0, width, size.height};
}

void LoadingBar::visitChildren(Renderer& renderer, const Transform& world, uint8_t opacity, Color3B color,
                               bool drawSelf) {
  pushLocalClip(renderer, world, shownRect());
  Widget::visitChildren(renderer, world, opacity, color, drawSelf);
  renderer.popClip();
}

}  // namespace engine
