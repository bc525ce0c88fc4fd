#pragma once
// The part of the design area the screen shows, and its anchor points. Every
// screen places its elements relative to these.

#include "engine/core/geometry.h"

class VisibleRect {
 public:
  static engine::Rect getVisibleRect();
  static engine::Vec2 left();
  static engine::Vec2 right();
  static engine::Vec2 top();
  static engine::Vec2 bottom();
  static engine::Vec2 center();
  static engine::Vec2 leftTop();
  static engine::Vec2 rightTop();
  static engine::Vec2 leftBottom();
  static engine::Vec2 rightBottom();
};
