#pragma once
// A node whose children show only inside a stencil shape: a rectangle or a
// circle in the node's own space, moved, scaled and turned with the node.
// Clipping nodes inside clipping nodes show the intersection of their
// stencils; once an inner one has drawn its children the outer region is
// back in force for whatever is drawn next. With no stencil set the
// children are drawn unclipped.

#include <vector>

#include "engine/core/node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create() { return makeAutoreleased<ClippingNode>(); }

  void setStencilRect(const Rect& rect);
  void setStencilCircle(Vec2 centre, float radius);
  void clearStencil();
  bool hasStencil() const { return shape_ != Shape::None; }

  // The stencil as a convex polygon in world (screen) points.
  std::vector<Vec2> stencilPolygon(const Transform& nodeToWorld) const;

 protected:
  void visitChildren(Renderer& renderer, const Transform& world, uint8_t opacity, Color3B color,
                     bool drawSelf) override;

 private:
  enum class Shape { None, Rect, Circle };
  Shape shape_ = Shape::None;
  engine::Rect rect_;
  Vec2 centre_;
  float radius_ = 0;
};

}  // namespace engine
