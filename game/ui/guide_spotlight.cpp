/*
 * Darkens a layer around a convex hole. setHole turns the polygon into quads stored in strips_,
 * and draw only transforms and fills them, so a new hole or layer size needs another setHole call.
 * holeContains tests points against the same polygon.
 */
#include "game/ui/guide_spotlight.h"

#include <algorithm>

#include "engine/render/renderer.h"

bool GuideSpotlight::init(engine::Color4B color, engine::Size size) {
  if (!Layer::init()) return false;
  setContentSize(size);
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  setAnchorPoint({0, 0});
  // Comes after setContentSize because setHole reads the size; the empty hole darkens the whole
  // layer.
  setHole({});
  return true;
}

void GuideSpotlight::addQuad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d) {
  strips_.insert(strips_.end(), {a, b, c, d});
}

void GuideSpotlight::setHole(const std::vector<engine::Vec2>& polygon) {
  hole_ = polygon;
  strips_.clear();
  const float width = contentSize().width, height = contentSize().height;
  if (polygon.size() < 3) {
    addQuad({0, 0}, {width, 0}, {width, height}, {0, height});
    return;
  }
  auto [low, high] = std::minmax_element(polygon.begin(), polygon.end(),
                                         [](engine::Vec2 p, engine::Vec2 q) { return p.y < q.y; });
  const float bottom = low->y, top = high->y;
  // Full-width strips below and above the hole; the loop further down fills the sides between
  // them.
  addQuad({0, 0}, {width, 0}, {width, bottom}, {0, bottom});
  addQuad({0, top}, {width, top}, {width, height}, {0, height});
  float centreX = 0;
  for (engine::Vec2 p : polygon) centreX += p.x;
  centreX /= static_cast<float>(polygon.size());
  // Between the hole's bottom and top each edge closes off the band on its
  // own side, from the edge out to the layer's border.
  for (size_t i = 0; i < polygon.size(); ++i) {
    engine::Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    // A level edge spans no height, so its quad would be empty.
    if (a.y == b.y) continue;
    // For the hole (100,50), (150,100), (100,150), (50,100) the centre is x = 100. The edge from
    // (100,150) to (50,100) has its middle at 75, so its quad runs left to x = 0.
    if ((a.x + b.x) * 0.5f < centreX) {
      addQuad({0, a.y}, a, b, {0, b.y});
    } else {
      addQuad(a, {width, a.y}, {width, b.y}, b);
    }
  }
}

bool GuideSpotlight::holeContains(engine::Vec2 point) const {
  if (hole_.size() < 3) return false;
  // Inside a convex polygon every edge turns the same way towards the point.
  int sign = 0;
  for (size_t i = 0; i < hole_.size(); ++i) {
    engine::Vec2 a = hole_[i], b = hole_[(i + 1) % hole_.size()];
    float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    // The point lies on this edge's line, which decides nothing; a point on the hole's border
    // therefore counts as inside.
    if (cross == 0) continue;
    int side = cross > 0 ? 1 : -1;
    if (sign != 0 && side != sign) return false;
    sign = side;
  }
  return true;
}

void GuideSpotlight::draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld, uint8_t opacity,
                          engine::Color3B color) {
  for (size_t i = 0; i + 3 < strips_.size(); i += 4) {
    for (size_t k = 0; k < 4; ++k) worldQuad_[k] = nodeToWorld.apply(strips_[i + k]);
    renderer.fillPolygon(worldQuad_.data(), 4, {color.r, color.g, color.b, opacity});
  }
}
