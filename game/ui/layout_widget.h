#pragma once
// Finding a screen's widgets in its layout by tag, with the kind the screen
// expects. A widget that is missing or of another kind logs one line naming
// the layout and the tag and reads as null, so a damaged layout leaves that
// piece out instead of stopping the game.

#include "engine/platform/log.h"
#include "engine/ui/widget.h"

template <typename T>
T* layoutWidget(engine::Widget* parent, int tag, const char* layout) {
  auto* widget = dynamic_cast<T*>(parent ? parent->findByTag(tag) : nullptr);
  if (!widget) engine::logf("%s: no widget with tag %d of the kind the game needs", layout, tag);
  return widget;
}
