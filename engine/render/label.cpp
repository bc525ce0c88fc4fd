/*
 * Turns text into a picture when a property changes and keeps that picture for drawing. The
 * setters return early on an equal value; otherwise they store it and call render, which works in
 * pixels, fits the rasterized text to its box and sets the content size in points. draw uses the
 * finished frame_ and that size, and a null frame_ means there is nothing to show.
 */
#include "engine/render/label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/director.h"
#include "engine/render/frame_quad.h"
#include "engine/render/renderer.h"
#include "engine/render/text_rasterizer.h"

namespace engine {

namespace {

// How far along the free space a block sits: 0 at the start, 1 at the end.
float placement(TextHAlign h) { return h == TextHAlign::Left ? 0 : h == TextHAlign::Center ? 0.5f : 1; }
float placement(TextVAlign v) { return v == TextVAlign::Top ? 0 : v == TextVAlign::Center ? 0.5f : 1; }

// The result is negative when the text is larger than its box, and floor rounds it downwards:
// outer 10, inner 13 and where 0.5 give -1.5, so -2.
int alignedOffset(int outer, int inner, float where) {
  return static_cast<int>(std::floor((outer - inner) * where));
}

// Copies the text into a box of the given size at an offset, cutting what falls outside.
std::vector<uint8_t> placeInBox(const RgbaPixels& text, int boxWidth, int boxHeight, int left, int top) {
  // Starting from zeroes leaves the margin around the text fully transparent.
  std::vector<uint8_t> box(static_cast<size_t>(boxWidth) * boxHeight * 4, 0);
  for (int y = std::max(0, -top); y < text.height && y + top < boxHeight; ++y) {
    // Columns x0 up to x1 of the text are the ones that land in the box. With a box 10 wide, text
    // 13 wide and left -2, columns 2 to 11 are copied to 0 to 9.
    int x0 = std::max(0, -left), x1 = std::min(text.width, boxWidth - left);
    if (x0 >= x1) continue;
    auto from = text.rgba.begin() + (static_cast<size_t>(y) * text.width + x0) * 4;
    std::copy(from, from + (x1 - x0) * 4, box.begin() + (static_cast<size_t>(y + top) * boxWidth + x0 + left) * 4);
  }
  return box;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     TextHAlign h, TextVAlign v) {
  return makeAutoreleased<Label>(text, fontName, fontSize, dimensions, h, v);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                 TextHAlign h, TextVAlign v) {
  setAnchorPoint({0.5f, 0.5f});
  // The fields are assigned directly, because each setter could trigger a render of its own; one
  // render follows once they are all in place.
  text_ = text;
  fontName_ = fontName;
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  hAlign_ = h;
  vAlign_ = v;
  render();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  render();
}

void Label::setFontName(const std::string& fontName) {
  if (fontName == fontName_) return;
  fontName_ = fontName;
  render();
}

void Label::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  render();
}

void Label::setDimensions(Size dimensions) {
  if (dimensions == dimensions_) return;
  dimensions_ = dimensions;
  render();
}

void Label::setHorizontalAlignment(TextHAlign h) {
  if (h == hAlign_) return;
  hAlign_ = h;
  render();
}

void Label::setVerticalAlignment(TextVAlign v) {
  if (v == vAlign_) return;
  vAlign_ = v;
  render();
}

void Label::render() {
  float scale = Director::instance().contentScale();
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
  int wrapPixels = dimensions_.width > 0 ? static_cast<int>(std::lround(dimensions_.width * scale)) : 0;
  RgbaPixels text;
  if (!text_.empty()) text = textRasterizer().rasterize(fontName_, pixelSize, text_, wrapPixels, hAlign_);
  int boxWidth = wrapPixels > 0 ? wrapPixels : text.width;
  int boxHeight = dimensions_.height > 0 ? static_cast<int>(std::lround(dimensions_.height * scale)) : text.height;
  // This comes before the early return so that a label without text still gets its size. A fixed
  // dimension is kept as given, not converted back from rounded pixels: 10.3 points at scale 2
  // make 21 pixels, which would come back as 10.5.
  setContentSize({dimensions_.width > 0 ? dimensions_.width : boxWidth / scale,
                  dimensions_.height > 0 ? dimensions_.height : boxHeight / scale});
  if (text.width == 0 || boxWidth == 0 || boxHeight == 0) {
    // Without this reset, draw would go on showing the previous text.
    frame_.reset();
    return;
  }
  // Wrapped lines are already aligned inside the text's own width; this
  // places that block inside the box.
  int left = alignedOffset(boxWidth, text.width, placement(hAlign_));
  int top = alignedOffset(boxHeight, text.height, placement(vAlign_));
  Texture* texture = Texture::createWithPixels(boxWidth, boxHeight, placeInBox(text, boxWidth, boxHeight, left, top));
  frame_ = SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(boxWidth), static_cast<float>(boxHeight)));
}

void Label::draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) {
  if (!frame_) return;
  TexturedQuad quad;
  transformedCorners(nodeToWorld, Rect({0, 0}, contentSize()), quad);
  // The frame starts at (0, 0) in its texture, so its rect also serves as the part measured from
  // the frame's own corner.
  frameTexCoords(*frame_, frame_->rect(), quad.texCoords);
  quad.color = {color.r, color.g, color.b, opacity};
  renderer.drawQuad(*frame_->texture(), quad);
}

}  // namespace engine
