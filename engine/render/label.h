#pragma once
// A line or block of text in a system font. The text is drawn once into a
// texture at the content scale (so it stays crisp on the double-density
// screen) and shown as one quad; it is drawn again only when the text, font,
// size, box or alignment change. Glyphs are white and take the node's
// colour and opacity as a tint, so colour changes cost nothing.
//
// With no box the content size is the measured text. A box width wraps the
// text at that width; a box height of 0 lets the height follow the text,
// any other height fixes it and the text is placed in it by the vertical
// alignment (and cut where it does not fit). "\n" always starts a new line.

#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/core/node.h"
#include "engine/render/text_rasterizer.h"

namespace engine {

class Label : public Node {
 public:
  // fontName is a family ("Arial"), found through the system's fonts;
  // fontSize is in points.
  static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                       Size dimensions = {0, 0}, TextHAlign h = TextHAlign::Left,
                       TextVAlign v = TextVAlign::Top);
  bool init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
            TextHAlign h, TextVAlign v);

  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  void setFontName(const std::string& fontName);
  const std::string& fontName() const { return fontName_; }
  void setFontSize(float size);
  float fontSize() const { return fontSize_; }
  void setDimensions(Size dimensions);
  Size dimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlign h);
  TextHAlign horizontalAlignment() const { return hAlign_; }
  void setVerticalAlignment(TextVAlign v);
  TextVAlign verticalAlignment() const { return vAlign_; }
  // The same as setColor: the glyphs are white.
  void setTextColor(Color3B color) { setColor(color); }

  // The rendered text, or null while there is nothing to show. Each
  // re-render makes a new texture.
  Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }

  void draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) override;

 private:
  // Draws the text into the texture and sets the content size.
  void render();

  std::string text_;
  std::string fontName_;
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlign hAlign_ = TextHAlign::Left;
  TextVAlign vAlign_ = TextVAlign::Top;
  RefPtr<SpriteFrame> frame_;  // the whole rendered box
};

}  // namespace engine
