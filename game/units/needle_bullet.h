#pragma once
// One of the sea urchin's eight needles. It flies straight, never homing,
// and in the frame it first touches anything it strikes every standing
// obstacle and every monster it overlaps, then leaves the battle.

#include <string>
#include <vector>

#include "game/units/j_bullet.h"

class NeedleBullet : public JBullet {
 public:
  static NeedleBullet* create(std::string name, std::vector<double> params) {
    return engine::makeAutoreleased<NeedleBullet>(std::move(name), std::move(params));
  }

  void setBulletAnimation() override;
  engine::Animation* setBulletEffect() override;
  bool doAction(float dt, int speedFactor, GameRunLayer* layer) override;
  // Its own targets are not read: whatever it overlaps is struck.
  bool countDamate(GameRunLayer* layer) override;

 private:
  // Made once for everything the needle strikes.
  engine::Animation* hitAnimation();
  bool strikeBarriers(GameRunLayer* layer);
  bool strikeMonsters(GameRunLayer* layer);
};
