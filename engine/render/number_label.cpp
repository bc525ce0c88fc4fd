/*
 * Draws a string as a row of equal cells cut from one picture, a quad per character that has a
 * cell. init loads the picture and cell size before it calls setString, which needs the cell size
 * to compute the content size. draw asks cellOf for each character's source cell and takes its
 * position from the index in the string.
 */
#include "engine/render/number_label.h"

#include "engine/core/director.h"
#include "engine/render/frame_quad.h"
#include "engine/render/renderer.h"

namespace engine {

NumberLabel* NumberLabel::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                 int itemHeight, char startChar) {
  return makeAutoreleased<NumberLabel>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool NumberLabel::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                       char startChar) {
  if (Texture* texture = TextureCache::instance().addImage(charMapFile)) {
    charMap_ = SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                                 static_cast<float>(texture->height())));
  }
  // A negative size becomes zero, which cellOf rejects before it divides by it.
  itemWidth_ = std::max(itemWidth, 0);
  itemHeight_ = std::max(itemHeight, 0);
  startChar_ = startChar;
  setString(text);
  return true;
}

void NumberLabel::setString(const std::string& text) {
  text_ = text;
  float scale = Director::instance().contentScale();
  // size() counts bytes, so a character encoded in several bytes takes up several cells.
  setContentSize({static_cast<float>(text_.size()) * itemWidth_ / scale, itemHeight_ / scale});
}

bool NumberLabel::cellOf(char c, Rect& cell) const {
  if (!charMap_ || itemWidth_ == 0 || itemHeight_ == 0) return false;
  const Size& picture = charMap_->rect().size;
  int columns = static_cast<int>(picture.width) / itemWidth_, rows = static_cast<int>(picture.height) / itemHeight_;
  // The unsigned casts keep codes above 127 in order where char is signed. With startChar '0' and
  // 4 columns, '7' has index 7: column 3, row 1.
  int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(startChar_);
  if (index < 0 || index >= columns * rows) return false;
  cell = Rect(static_cast<float>(index % columns * itemWidth_), static_cast<float>(index / columns * itemHeight_),
              static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
  return true;
}

void NumberLabel::draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) {
  float scale = Director::instance().contentScale();
  Size item{itemWidth_ / scale, itemHeight_ / scale};
  for (size_t i = 0; i < text_.size(); ++i) {
    Rect cell;
    if (!cellOf(text_[i], cell)) continue;
    TexturedQuad quad;
    transformedCorners(nodeToWorld, Rect({i * item.width, 0}, item), quad);
    frameTexCoords(*charMap_, cell, quad.texCoords);
    quad.color = {color.r, color.g, color.b, opacity};
    renderer.drawQuad(*charMap_->texture(), quad);
  }
}

}  // namespace engine
