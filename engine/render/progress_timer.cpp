#include "engine/render/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/frame_quad.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr float kFullTurn = 2 * static_cast<float>(M_PI);

// Texture coordinates anywhere on the picture: the frame's corners give an
// affine map (rotated sheet frames included), so any point, and so any
// triangle cut out of the picture, samples the right texels.
class PictureMap {
 public:
  PictureMap(const SpriteFrame& frame, const Rect& picture) : picture_(picture) {
    frameTexCoords(frame, Rect({0, 0}, frame.rect().size), corners_);
  }
  Vec2 texCoordAt(Vec2 p) const {
    float s = (p.x - picture_.minX()) / picture_.size.width;
    float t = (p.y - picture_.minY()) / picture_.size.height;
    return corners_[0] + (corners_[1] - corners_[0]) * s + (corners_[2] - corners_[0]) * t;
  }

 private:
  Rect picture_;
  Vec2 corners_[4];
};

// One piece of the picture, corners in node space in quad order. A
// triangle passes its last corner twice.
void drawPiece(Renderer& renderer, const SpriteFrame& frame, const PictureMap& map, const Transform& toWorld,
               const Vec2 (&corners)[4], Color4B tint) {
  TexturedQuad quad;
  for (int i = 0; i < 4; ++i) {
    quad.corners[i] = toWorld.apply(corners[i]);
    quad.texCoords[i] = map.texCoordAt(corners[i]);
  }
  quad.color = tint;
  renderer.drawQuad(*frame.texture(), quad);
}

// The clockwise angle from 12 o'clock of a direction, in (0, 2π]: a point
// straight above the centre is where a sweep ends, not where it starts. A
// corner at the centre itself counts as swept at once: it only adds
// triangles of no area, and leaving it out would join its neighbours
// across the outside of the picture.
float clockwiseAngle(Vec2 d) {
  if (d.x == 0 && d.y == 0) return 0;
  float angle = std::atan2(d.x, d.y);
  return angle <= 0 ? angle + kFullTurn : angle;
}

// Where a ray from a point inside a rectangle leaves it.
Vec2 exitPoint(const Rect& r, Vec2 from, Vec2 d) {
  float t = INFINITY;
  if (d.x > 0) t = std::min(t, (r.maxX() - from.x) / d.x);
  if (d.x < 0) t = std::min(t, (r.minX() - from.x) / d.x);
  if (d.y > 0) t = std::min(t, (r.maxY() - from.y) / d.y);
  if (d.y < 0) t = std::min(t, (r.minY() - from.y) / d.y);
  return from + d * t;
}

float twiceArea(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return makeAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
  setAnchorPoint({0.5f, 0.5f});
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  setContentSize(sprite ? sprite->contentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Vec2 midpoint) {
  midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
  barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

Rect ProgressTimer::pictureRect() const {
  return sprite_->spriteFrame()->trimmedRectInPoints();
}

void ProgressTimer::draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) {
  if (!sprite_ || !sprite_->spriteFrame() || percentage_ <= 0) return;
  Rect picture = pictureRect();
  if (picture.size.width <= 0 || picture.size.height <= 0) return;
  Color3B own = sprite_->color();
  Color4B tint{static_cast<uint8_t>(color.r * own.r / 255), static_cast<uint8_t>(color.g * own.g / 255),
               static_cast<uint8_t>(color.b * own.b / 255),
               static_cast<uint8_t>(opacity * sprite_->opacity() / 255)};
  if (type_ == ProgressType::Bar) {
    drawBar(renderer, nodeToWorld, picture, tint);
  } else {
    drawRadial(renderer, nodeToWorld, picture, tint);
  }
}

void ProgressTimer::drawBar(Renderer& renderer, const Transform& nodeToWorld, const Rect& picture,
                            Color4B tint) const {
  float shown = percentage_ / 100;
  // Along each axis the visible share is the percentage where the rate is
  // 1 and everything where it is 0; it opens out of the midpoint.
  auto span = [&](float mid, float rate, float start, float length, float& from, float& to) {
    float share = 1 - rate * (1 - shown);
    from = start + length * mid * (1 - share);
    to = from + length * share;
  };
  float x0, x1, y0, y1;
  span(midpoint_.x, barChangeRate_.x, picture.minX(), picture.size.width, x0, x1);
  span(midpoint_.y, barChangeRate_.y, picture.minY(), picture.size.height, y0, y1);
  if (x1 <= x0 || y1 <= y0) return;
  const SpriteFrame& frame = *sprite_->spriteFrame();
  drawPiece(renderer, frame, PictureMap(frame, picture), nodeToWorld, {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}},
            tint);
}

void ProgressTimer::drawRadial(Renderer& renderer, const Transform& nodeToWorld, const Rect& picture,
                               Color4B tint) const {
  float sweep = kFullTurn * percentage_ / 100;
  Vec2 centre{picture.minX() + picture.size.width * midpoint_.x,
              picture.minY() + picture.size.height * midpoint_.y};
  // The outline of the swept part, walking the picture's edge clockwise
  // from straight above the centre to where the sweep stops.
  // The start, the corners passed and the end: six points at most.
  Vec2 start{centre.x, picture.maxY()};
  Vec2 outline[6] = {start};
  size_t points = 1;
  const Vec2 corners[4] = {{picture.maxX(), picture.maxY()}, {picture.maxX(), picture.minY()},
                           {picture.minX(), picture.minY()}, {picture.minX(), picture.maxY()}};
  for (Vec2 corner : corners) {
    if (clockwiseAngle(corner - centre) < sweep) outline[points++] = corner;
  }
  outline[points++] =
      percentage_ >= 100 ? start : exitPoint(picture, centre, {std::sin(sweep), std::cos(sweep)});
  // The outline can bend more than half a turn, so it goes out as a fan of
  // triangles around the centre.
  const SpriteFrame& frame = *sprite_->spriteFrame();
  PictureMap map(frame, picture);
  for (size_t i = 0; i + 1 < points; ++i) {
    Vec2 a = outline[i], b = outline[i + 1];
    if (std::fabs(twiceArea(centre, a, b)) < 1e-6f) continue;
    drawPiece(renderer, frame, map, nodeToWorld, {centre, a, b, b}, tint);
  }
}

}  // namespace engine
