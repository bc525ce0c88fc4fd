#pragma once
// A result panel's button: found by tag in its layout, showing its picture
// in the current language, off until the panel opens its buttons.

#include <functional>
#include <string>

#include "engine/ui/button.h"

namespace panel_button {

// Null, with one log line naming the layout and the tag, when `in` holds no
// button with that tag.
engine::Button* wire(engine::Widget* in, const std::string& layout, int tag, const std::string& picture,
                     std::function<void(engine::Widget*)> onTap);

}  // namespace panel_button
