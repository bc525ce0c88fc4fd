#pragma once
// The tutorial's darkening: a dim layer drawn everywhere except inside one
// convex hole (the circle around the control to touch next). The renderers
// only clip to a region, never away from one, so the layer draws the dark
// part itself as strips running from the hole's edge to the layer's sides.

#include <vector>

#include "engine/core/scene.h"

class GuideSpotlight : public engine::Layer {
 public:
  static GuideSpotlight* create(engine::Color4B color, engine::Size size) {
    return engine::makeAutoreleased<GuideSpotlight>(color, size);
  }
  bool init(engine::Color4B color, engine::Size size);

  // The hole: a convex polygon in this layer's space, as round as a circle
  // (each edge is either on its left or its right side). The dark strips
  // are rebuilt here, not every frame.
  void setHole(const std::vector<engine::Vec2>& polygon);
  const std::vector<engine::Vec2>& hole() const { return hole_; }
  // Whether `point` (in this layer's space) falls inside the hole.
  bool holeContains(engine::Vec2 point) const;

  void draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld, uint8_t opacity,
            engine::Color3B color) override;

 private:
  void addQuad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d);

  std::vector<engine::Vec2> hole_;
  // Quads (four points each) that together cover the layer minus the hole.
  std::vector<engine::Vec2> strips_;
  std::vector<engine::Vec2> worldQuad_ = std::vector<engine::Vec2>(4);
};
