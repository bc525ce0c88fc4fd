#pragma once
// The round picture buttons of the title screen and the pause menu: a push
// button whose background is a picture at its own size, gently squashing
// and stretching for ever.

#include <functional>
#include <string>

#include "engine/actions/action.h"
#include "engine/ui/push_button.h"

namespace breathing_button {

// A new breathing button named `name`, showing `picture`, placed by its
// `anchor` at `position`, running `onTap` on each tap. The caller adds it.
engine::PushButton* create(const char* name, const std::string& picture, engine::Vec2 anchor,
                           engine::Vec2 position, std::function<void()> onTap);
// The endless squash and stretch.
engine::Action* makeBreathing();
// Shows `picture` as the button's background, at the picture's own size.
void setPicture(engine::PushButton* button, const std::string& picture);

}  // namespace breathing_button
