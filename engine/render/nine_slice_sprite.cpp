/*
 * Draws a picture as up to nine quads, stretched to the node's content size. The factories end in
 * init, which stores the frame and raw insets and starts the node at the picture's own size. At
 * each draw, capInsets makes the insets usable, cutAxis turns them into cell boundaries for
 * columns and rows, and the loop pairs each source cell with its target cell. A null frame passes
 * through creation and is stopped in draw.
 */
#include "engine/render/nine_slice_sprite.h"

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/render/frame_quad.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// Cell boundaries along one axis, from the picture's start: in the picture
// (`from`) and in the drawn node (`to`).
struct AxisCuts {
  float from[4];
  float to[4];
};

// For a picture of 30 with a centre of 10 starting at 10, a target of 50 gives to = 0, 10, 40, 50.
// A target of 15 is less than the two caps together, so squeeze is 0.75, the middle vanishes and
// to = 0, 7.5, 7.5, 15.
AxisCuts cutAxis(float picture, float capStart, float capLength, float target) {
  float head = capStart, tail = picture - capStart - capLength;
  float squeeze = head + tail > target && head + tail > 0 ? target / (head + tail) : 1;
  float middle = std::max(0.0f, target - (head + tail) * squeeze);
  return {{0, head, head + capLength, picture},
          {0, head * squeeze, head * squeeze + middle, target}};
}

}  // namespace

NineSliceSprite* NineSliceSprite::createWithFile(const std::string& file, Rect capInsets) {
  Texture* texture = TextureCache::instance().addImage(file);
  SpriteFrame* frame = texture ? SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                                                   static_cast<float>(texture->height())))
                               : nullptr;
  return createWithSpriteFrame(frame, capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, Rect capInsets) {
  SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
  if (!frame) logLine("missing sprite frame: " + name);
  return createWithSpriteFrame(frame, capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, Rect capInsets) {
  return makeAutoreleased<NineSliceSprite>(frame, capInsets);
}

bool NineSliceSprite::init(SpriteFrame* frame, Rect capInsets) {
  setAnchorPoint({0.5f, 0.5f});
  frame_ = frame;
  capInsets_ = capInsets;
  setContentSize(originalSize());
  return true;
}

Size NineSliceSprite::originalSize() const { return frame_ ? frame_->trimmedSizeInPoints() : Size(); }

Rect NineSliceSprite::capInsets() const {
  Size picture = originalSize();
  // The default applies when neither length is positive; if one is, both axes are taken as given.
  if (capInsets_.size.width <= 0 && capInsets_.size.height <= 0) {
    return {picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
  }
  // Keep the centre inside the picture whatever was asked for.
  float x = std::clamp(capInsets_.minX(), 0.0f, picture.width);
  // The start is clamped first and the length then limited to what remains, so cutAxis gets no
  // negative tail. In a picture 30 high, y 25 with height 10 becomes height 5.
  float y = std::clamp(capInsets_.minY(), 0.0f, picture.height);
  return {x, y, std::clamp(capInsets_.size.width, 0.0f, picture.width - x),
          std::clamp(capInsets_.size.height, 0.0f, picture.height - y)};
}

void NineSliceSprite::draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) {
  if (!frame_) return;
  Size picture = originalSize();
  Size target = contentSize();
  Rect caps = capInsets();
  // Both axes counted from the top, as the picture is stored.
  AxisCuts columns = cutAxis(picture.width, caps.minX(), caps.size.width, target.width);
  AxisCuts rows = cutAxis(picture.height, caps.minY(), caps.size.height, target.height);
  float scale = Director::instance().contentScale();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      float drawnWidth = columns.to[column + 1] - columns.to[column];
      float drawnHeight = rows.to[row + 1] - rows.to[row];
      // The cuts are in points, but frameTexCoords expects the frame's pixels, hence the content
      // scale.
      Rect part(columns.from[column] * scale, rows.from[row] * scale,
                (columns.from[column + 1] - columns.from[column]) * scale,
                (rows.from[row + 1] - rows.from[row]) * scale);
      // Cells without area are normal here, such as the middle ones of a squeezed node or a cap of
      // zero width.
      if (drawnWidth <= 0 || drawnHeight <= 0 || part.size.width <= 0 || part.size.height <= 0) continue;
      TexturedQuad quad;
      // Rows count down from the top while node space counts up from the bottom. With a target
      // height of 50 and rows.to = 0, 10, 40, 50, row 0 covers y from 40 to 50.
      transformedCorners(nodeToWorld,
                         Rect(columns.to[column], target.height - rows.to[row + 1], drawnWidth, drawnHeight), quad);
      frameTexCoords(*frame_, part, quad.texCoords);
      quad.color = {color.r, color.g, color.b, opacity};
      renderer.drawQuad(*frame_->texture(), quad);
    }
  }
}

}  // namespace engine
