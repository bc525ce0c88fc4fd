/*
 * Keeps the layer's colour, opacity and size in the inherited node properties and fills its
 * transformed rectangle from them, so a later change of content size shows at the next draw.
 */
#include "engine/render/color_layer.h"

#include "engine/core/director.h"
#include "engine/render/renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) {
  return makeAutoreleased<ColorLayer>(color, Director::instance().visibleSize());
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
  return makeAutoreleased<ColorLayer>(color, Size(width, height));
}

bool ColorLayer::init(Color4B color, Size size) {
  if (!Layer::init()) return false;
  setContentSize(size);
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

void ColorLayer::draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) {
  const Size& size = contentSize();
  // The corners go round the outline in order, so the four points form a simple quadrilateral even
  // when the transform turns the layer.
  Vec2 corners[4] = {nodeToWorld.apply({0, 0}), nodeToWorld.apply({size.width, 0}),
                     nodeToWorld.apply({size.width, size.height}), nodeToWorld.apply({0, size.height})};
  renderer.fillPolygon(corners, 4, {color.r, color.g, color.b, opacity});
}

}  // namespace engine
