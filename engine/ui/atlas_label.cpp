/*
 * Wraps a NumberLabel in a widget and copies the label's content size after creation and after
 * each text change, so the widget's size follows its text.
 */
#include "engine/ui/atlas_label.h"

namespace engine {

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char startChar) {
  return makeAutoreleased<AtlasLabel>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool AtlasLabel::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      char startChar) {
  if (!Widget::init()) return false;
  label_ = NumberLabel::create(text, charMapFile, itemWidth, itemHeight, startChar);
  if (!label_) return false;
  // A bottom-left anchor lines the label up with the widget's own box while it sits at the origin.
  label_->setAnchorPoint({0, 0});
  addChild(label_.get());
  setContentSize(label_->contentSize());
  return true;
}

void AtlasLabel::setString(const std::string& text) {
  label_->setString(text);
  setContentSize(label_->contentSize());
}

}  // namespace engine
