/*
 * Finds a layout's button by tag, gives it a localised picture and a tap handler, and returns it
 * switched off.
 */
#include "game/ui/panel_button.h"

#include "engine/platform/log.h"
#include "game/data/language_manger.h"

namespace panel_button {

engine::Button* wire(engine::Widget* in, const std::string& layout, int tag, const std::string& picture,
                     std::function<void(engine::Widget*)> onTap) {
  auto* button = in ? dynamic_cast<engine::Button*>(in->findByTag(tag)) : nullptr;
  if (!button) {
    engine::logf("%s: no button with tag %d", layout.c_str(), tag);
    return nullptr;
  }
  std::string look = LanguageManger::getInstance()->getImageString(picture);
  button->loadTextures(look, look, "");
  // The handler is attached below, but the caller has to enable touch before taps reach it.
  button->setTouchEnabled(false);
  button->addTouchUpInside(std::move(onTap));
  return button;
}

}  // namespace panel_button
