/*
 * Holds up to three pictures and shows at most one, chosen from whether the widget is enabled,
 * bright and highlighted. Loading a picture or changing brightness ends in lookChanged, which
 * works out the whole look afresh from the current state.
 */
#include "engine/ui/button.h"

#include "engine/render/sprite.h"

namespace engine {

bool Button::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ImageSource source) {
  loadTextureNormal(normal, source);
  loadTexturePressed(pressed, source);
  loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, ImageSource source) {
  replacePicture(normal_, makePicture(name, source));
  adoptSizeOf(normal_.get());
  lookChanged();
}

void Button::loadTexturePressed(const std::string& name, ImageSource source) {
  replacePicture(pressed_, makePicture(name, source));
  lookChanged();
}

void Button::loadTextureDisabled(const std::string& name, ImageSource source) {
  replacePicture(disabled_, makePicture(name, source));
  lookChanged();
}

void Button::setBright(bool bright) {
  bright_ = bright;
  lookChanged();
}

void Button::lookChanged() {
  Sprite* shown = normal_.get();
  bool dimmed = !isEnabled() || !bright_;
  // Dimming outranks a held touch: a disabled button that is still highlighted shows the disabled
  // picture, or the normal one at its plain size.
  if (dimmed && disabled_) shown = disabled_.get();
  if (!dimmed && isHighlighted() && pressed_) shown = pressed_.get();
  for (Sprite* picture : {normal_.get(), pressed_.get(), disabled_.get()}) {
    if (picture) picture->setVisible(picture == shown);
  }
  // The scale is written on every call, so the normal picture returns to 1.0 once the hold ends.
  bool zoomed = !dimmed && isHighlighted() && !pressed_;
  if (normal_) normal_->setScale(zoomed ? kPressedZoom : 1.0f);
}

}  // namespace engine
