#include "engine/render/clipping_node.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace engine {

namespace {

// Segments for a circle whose edge strays from the true circle by at most
// a quarter of a point, with a floor so small circles stay round.
int circleSegments(float radius) {
  constexpr float kMaxError = 0.25f;
  constexpr int kFewest = 24, kMost = 360;
  if (radius <= kMaxError) return kFewest;
  float step = std::acos(1 - kMaxError / radius);
  return std::clamp(static_cast<int>(std::ceil(static_cast<float>(M_PI) / step)), kFewest, kMost);
}

// How much a transform enlarges lengths, at most (for sizing the circle).
float largestStretch(const Transform& t) {
  return std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
}

}  // namespace

void ClippingNode::setStencilRect(const Rect& rect) {
  shape_ = Shape::Rect;
  rect_ = rect;
}

void ClippingNode::setStencilCircle(Vec2 centre, float radius) {
  shape_ = Shape::Circle;
  centre_ = centre;
  radius_ = radius;
}

void ClippingNode::clearStencil() { shape_ = Shape::None; }

std::vector<Vec2> ClippingNode::stencilPolygon(const Transform& nodeToWorld) const {
  std::vector<Vec2> polygon;
  if (shape_ == Shape::Rect) {
    polygon = {{rect_.minX(), rect_.minY()}, {rect_.maxX(), rect_.minY()},
               {rect_.maxX(), rect_.maxY()}, {rect_.minX(), rect_.maxY()}};
  } else if (shape_ == Shape::Circle) {
    int segments = circleSegments(radius_ * largestStretch(nodeToWorld));
    for (int i = 0; i < segments; ++i) {
      float angle = 2 * static_cast<float>(M_PI) * i / segments;
      polygon.push_back(centre_ + Vec2(std::cos(angle), std::sin(angle)) * radius_);
    }
  }
  for (Vec2& p : polygon) p = nodeToWorld.apply(p);
  return polygon;
}

void ClippingNode::visitChildren(Renderer& renderer, const Transform& world, uint8_t opacity, Color3B color,
                                 bool drawSelf) {
  if (!hasStencil()) {
    Node::visitChildren(renderer, world, opacity, color, drawSelf);
    return;
  }
  renderer.pushClip(stencilPolygon(world));
  Node::visitChildren(renderer, world, opacity, color, drawSelf);
  renderer.popClip();
}

}  // namespace engine
