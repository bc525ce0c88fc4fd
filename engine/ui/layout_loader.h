#pragma once
// Builds the widget tree of a layout file and registers the file's named
// actions (see ui_actions.h) bound to the new widgets.
//
// Picture paths in a layout are asset paths as written
// ("UI/UI/general/general_yes.png"); frames ({"frame": name}) come from the
// sprite frame cache, so their sheets must be loaded first.

#include <memory>
#include <string>

#include "engine/assets/layout_data.h"

namespace engine {

class Widget;

class LayoutLoader {
 public:
  // The root widget (autoreleased), or null, with one log line naming the
  // file, when it is missing or malformed.
  static Widget* load(const std::string& path);
  // Builds a widget tree from parsed data (no actions are registered).
  static Widget* build(const WidgetData& data);
};

}  // namespace engine
