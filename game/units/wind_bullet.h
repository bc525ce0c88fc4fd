#pragma once
// The wind conch's gust. It flies straight through every monster and every
// obstacle it destroys, and stops at the first obstacle that survives it
// (after striking whatever else it overlaps in that frame).

#include <string>
#include <vector>

#include "game/units/piercing_bullet.h"

class WindBullet : public PiercingBullet {
 public:
  static WindBullet* create(std::string name, std::vector<double> params) {
    return engine::makeAutoreleased<WindBullet>(std::move(name), std::move(params));
  }

  void setBulletAnimation() override;

 protected:
  void strikeBarrier(JBarrier* barrier, GameRunLayer* layer) override;
  void strikeMonster(JEnity* monster, GameRunLayer* layer) override;
};
