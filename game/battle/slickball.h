#pragma once
// A gift ball lying on the map. For now it only lies there.

#include "engine/render/sprite.h"

class GameRunLayer;

class slickball : public engine::Sprite {
 public:
  static slickball* create(int giftId, GameRunLayer* layer) {
    return engine::makeAutoreleased<slickball>(giftId, layer);
  }
  bool init(int giftId_, GameRunLayer* layer) {
    giftId = giftId_;
    runLayer = layer;
    return engine::Sprite::init();
  }
  void updateSlickOpenSttus() {}
  // A tap on the ball and the closing of its buttons; filled in by its own class.
  void doballPress() {}
  void hideBallBtn() {}

  GameRunLayer* runLayer = nullptr;
  int giftId = 0;
};
