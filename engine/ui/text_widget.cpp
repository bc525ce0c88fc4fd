/*
 * Sizes a widget to its label, measuring again after each change of text, font or size so that the
 * touch area follows the glyphs.
 */
#include "engine/ui/text_widget.h"

namespace engine {

TextWidget* TextWidget::create(const std::string& text, const std::string& fontName, float fontSize) {
  return makeAutoreleased<TextWidget>(text, fontName, fontSize);
}

bool TextWidget::init(const std::string& text, const std::string& fontName, float fontSize) {
  if (!Widget::init()) return false;
  label_ = Label::create(text, fontName, fontSize);
  if (!label_) return false;
  // Anchored at its lower left corner, the label fills the widget's rectangle instead of being
  // centred on its origin.
  label_->setAnchorPoint({0, 0});
  addChild(label_.get());
  fitToText();
  return true;
}

void TextWidget::setString(const std::string& text) {
  label_->setString(text);
  fitToText();
}

void TextWidget::setFontName(const std::string& fontName) {
  label_->setFontName(fontName);
  fitToText();
}

void TextWidget::setFontSize(float size) {
  label_->setFontSize(size);
  fitToText();
}

}  // namespace engine
