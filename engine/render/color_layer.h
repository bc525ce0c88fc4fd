#pragma once
// A solid rectangle the size of its content, in the node's colour and
// opacity: backgrounds, dimming panels behind dialogs.

#include "engine/core/scene.h"

namespace engine {

class ColorLayer : public Layer {
 public:
  // Fills the visible area.
  static ColorLayer* create(Color4B color);
  static ColorLayer* create(Color4B color, float width, float height);
  bool init(Color4B color, Size size);

  void draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) override;
};

}  // namespace engine
