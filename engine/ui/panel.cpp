/*
 * Fills its rectangle with a colour in draw and keeps an optional background picture scaled to the
 * same rectangle. The scale depends on both the picture and the panel's size, so changing either
 * one recomputes it. Clipping wraps the visit of the children.
 */
#include "engine/ui/panel.h"

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

void Panel::setBackgroundImage(const std::string& name, ImageSource source) {
  // Behind every child the layout or the game adds.
  replacePicture(backgroundImage_, makePicture(name, source), -1000);
  stretchBackground();
}

void Panel::setContentSize(Size size) {
  Widget::setContentSize(size);
  stretchBackground();
}

void Panel::stretchBackground() {
  if (!backgroundImage_) return;
  Size picture = backgroundImage_->contentSize();
  // An empty picture would mean dividing by zero below. Otherwise a 100x50 picture in a 300x100
  // panel gets the scales 3 and 2.
  if (picture.width <= 0 || picture.height <= 0) return;
  backgroundImage_->setScale(contentSize().width / picture.width, contentSize().height / picture.height);
}

void Panel::draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) {
  if (!background_) return;
  const Size& size = contentSize();
  // The corners are transformed one by one, in order around the edge, so a rotated panel is filled
  // as a rotated shape.
  Vec2 corners[4] = {nodeToWorld.apply({0, 0}), nodeToWorld.apply({size.width, 0}),
                     nodeToWorld.apply({size.width, size.height}), nodeToWorld.apply({0, size.height})};
  // Colour is scaled by the tint and alpha by the opacity, with integer division: a red of 200
  // under a tint of 128 gives 100.
  Color4B fill{static_cast<uint8_t>(background_->r * color.r / 255), static_cast<uint8_t>(background_->g * color.g / 255),
               static_cast<uint8_t>(background_->b * color.b / 255),
               static_cast<uint8_t>(background_->a * opacity / 255)};
  renderer.fillPolygon(corners, 4, fill);
}

void Panel::visitChildren(Renderer& renderer, const Transform& world, uint8_t opacity, Color3B color,
                          bool drawSelf) {
  if (!clipping_) {
    Widget::visitChildren(renderer, world, opacity, color, drawSelf);
    return;
  }
  pushLocalClip(renderer, world, Rect(Vec2(), contentSize()));
  Widget::visitChildren(renderer, world, opacity, color, drawSelf);
  renderer.popClip();
}

}  // namespace engine
