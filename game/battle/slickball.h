#pragma once
// A gift ball lying on the map. A tap on its cell shows its open button;
// opening it costs 200 gold and gives what its assembly row draws: gold, an
// energy orb or a free tower, after which the ball bursts and is gone.

#include "engine/render/sprite.h"

class GameRunLayer;
class btnUpgrade;

class slickball : public engine::Sprite {
 public:
  static constexpr int kOpenPrice = 200;
  // What a ball can hold; any other content is a tower kind.
  static constexpr int kGoldContent = 1, kDropContent = 2;

  static slickball* create(int giftId) { return engine::makeAutoreleased<slickball>(giftId); }
  bool init(int giftId_);

  // Its looks (one of the two ball pictures, at even odds) and its hidden
  // open button.
  void setSlickBallInfo();
  // While the button shows, its picture says whether 200 gold is at hand.
  void updateSlickOpenSttus();
  // A tap on the ball's cell: shows the button and lifts the ball over its neighbours.
  void doballPress();
  // Any other tap: the button hides and the ball goes back to its depth.
  void hideBallBtn();
  void doballBtnClick();
  // The burst, then the content at the ball's place, then the ball leaves the map.
  void doDeath();

  bool isOpening() const { return opening; }

  GameRunLayer* runLayer = nullptr;  // not owned
  int giftId = 0;
  int content = 0;
  int gold = 0;
  int dropItem = 0;
  btnUpgrade* openButton = nullptr;  // child of the ball

 private:
  void giveContent();
  // The ball's z: its map row's depth, raised above everything around it
  // while the button shows.
  int depth(bool raised) const;

  bool opening = false;
};
