#pragma once
// A widget button with a picture per state. While a touch is held over it
// it shows its pressed picture, or its normal picture slightly enlarged
// when it has none; disabled (or not bright) it shows its disabled picture,
// or the normal one when it has none. It acts on touch-up-inside
// (Widget::addTouchUpInside). Touch is on from creation.

#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
 public:
  // How much the normal picture grows while held, without a pressed picture.
  static constexpr float kPressedZoom = 1.1f;

  static Button* create() { return makeAutoreleased<Button>(); }
  bool init() override;

  // Empty names leave that state without a picture of its own. The button
  // takes the normal picture's size.
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    ImageSource source = ImageSource::File);
  void loadTextureNormal(const std::string& name, ImageSource source = ImageSource::File);
  void loadTexturePressed(const std::string& name, ImageSource source = ImageSource::File);
  void loadTextureDisabled(const std::string& name, ImageSource source = ImageSource::File);
  // Not bright shows the disabled look without changing whether it is enabled.
  void setBright(bool bright);
  bool isBright() const { return bright_; }

  Sprite* normalPicture() const { return normal_.get(); }
  Sprite* pressedPicture() const { return pressed_.get(); }
  Sprite* disabledPicture() const { return disabled_.get(); }

 protected:
  void lookChanged() override;

 private:
  RefPtr<Sprite> normal_, pressed_, disabled_;
  bool bright_ = true;
};

}  // namespace engine
