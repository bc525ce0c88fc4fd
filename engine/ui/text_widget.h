#pragma once
// A widget showing text in a system font (see Label), sized like the text.

#include "engine/render/label.h"
#include "engine/ui/widget.h"

namespace engine {

class TextWidget : public Widget {
 public:
  static TextWidget* create(const std::string& text, const std::string& fontName, float fontSize);
  bool init(const std::string& text, const std::string& fontName, float fontSize);

  void setString(const std::string& text);
  const std::string& string() const { return label_->string(); }
  void setFontName(const std::string& fontName);
  void setFontSize(float size);
  // The colour of the glyphs (the widget's own colour still tints them).
  void setTextColor(Color3B color) { label_->setTextColor(color); }
  Color3B textColor() const { return label_->color(); }
  Label* label() const { return label_.get(); }

 private:
  void fitToText() { setContentSize(label_->contentSize()); }

  RefPtr<Label> label_;
};

}  // namespace engine
