#include "game/data/visible_rect.h"

#include "engine/core/director.h"

// Read from the director on every call: the visible area changes with the
// design resolution and the window, and a copy taken early would go stale.
engine::Rect VisibleRect::getVisibleRect() {
  const engine::Director& director = engine::Director::instance();
  return {director.visibleOrigin(), director.visibleSize()};
}

engine::Vec2 VisibleRect::left() {
  engine::Rect r = getVisibleRect();
  return {r.minX(), r.midY()};
}

engine::Vec2 VisibleRect::right() {
  engine::Rect r = getVisibleRect();
  return {r.maxX(), r.midY()};
}

engine::Vec2 VisibleRect::top() {
  engine::Rect r = getVisibleRect();
  return {r.midX(), r.maxY()};
}

engine::Vec2 VisibleRect::bottom() {
  engine::Rect r = getVisibleRect();
  return {r.midX(), r.minY()};
}

engine::Vec2 VisibleRect::center() {
  engine::Rect r = getVisibleRect();
  return {r.midX(), r.midY()};
}

engine::Vec2 VisibleRect::leftTop() {
  engine::Rect r = getVisibleRect();
  return {r.minX(), r.maxY()};
}

engine::Vec2 VisibleRect::rightTop() {
  engine::Rect r = getVisibleRect();
  return {r.maxX(), r.maxY()};
}

engine::Vec2 VisibleRect::leftBottom() {
  engine::Rect r = getVisibleRect();
  return {r.minX(), r.minY()};
}

engine::Vec2 VisibleRect::rightBottom() {
  engine::Rect r = getVisibleRect();
  return {r.maxX(), r.minY()};
}
