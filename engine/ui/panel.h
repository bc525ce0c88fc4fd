#pragma once
// A container widget: optionally filled with a colour or a picture
// stretched over its whole size, optionally clipping its children to its
// rectangle.

#include <optional>

#include "engine/ui/widget.h"

namespace engine {

class Panel : public Widget {
 public:
  static Panel* create() { return makeAutoreleased<Panel>(); }

  // Colour and alpha of the fill; nullopt for none.
  void setBackgroundColor(std::optional<Color4B> color) { background_ = color; }
  const std::optional<Color4B>& backgroundColor() const { return background_; }
  // A picture stretched to the panel's size; an empty name removes it.
  void setBackgroundImage(const std::string& name, ImageSource source = ImageSource::File);
  Sprite* backgroundImage() const { return backgroundImage_.get(); }
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }

  void setContentSize(Size size) override;
  void draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) override;

 protected:
  void visitChildren(Renderer& renderer, const Transform& world, uint8_t opacity, Color3B color,
                     bool drawSelf) override;

 private:
  void stretchBackground();

  std::optional<Color4B> background_;
  RefPtr<Sprite> backgroundImage_;
  bool clipping_ = false;
};

}  // namespace engine
