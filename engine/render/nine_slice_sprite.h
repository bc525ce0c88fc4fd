#pragma once
// A picture cut into a 3 x 3 grid by its cap insets, so it can be drawn at
// any size: the corners keep their size, the edges stretch along their
// length and the centre stretches both ways. Buttons and panels use it for
// backgrounds that fit their content.
//
// Cap insets are the centre cell of the grid, in the picture's points
// measured from its top-left corner (as an image editor shows them); an
// empty rectangle means the middle third each way. A size smaller than the
// two corners together shrinks the corners to fit.

#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/core/node.h"

namespace engine {

class NineSliceSprite : public Node {
 public:
  // An image file (asset path); a missing one logs one line and gives an
  // empty node that draws nothing.
  static NineSliceSprite* createWithFile(const std::string& file, Rect capInsets = {});
  // A frame from the sprite frame cache; a missing one logs
  // "missing sprite frame: <name>" and gives an empty node.
  static NineSliceSprite* createWithSpriteFrameName(const std::string& name, Rect capInsets = {});
  static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, Rect capInsets = {});
  bool init(SpriteFrame* frame, Rect capInsets);

  // The size it is drawn at (the same as the content size).
  void setPreferredSize(Size size) { setContentSize(size); }
  Size preferredSize() const { return contentSize(); }
  // The picture's own size in points.
  Size originalSize() const;
  // The insets in use, with the default already filled in.
  Rect capInsets() const;
  SpriteFrame* spriteFrame() const { return frame_.get(); }

  void draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) override;

 private:
  RefPtr<SpriteFrame> frame_;
  Rect capInsets_;
};

}  // namespace engine
