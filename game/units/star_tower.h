#pragma once
// The shell ("shell"): its shells burst where they strike, splashing the
// monsters or obstacles around and stunning monsters by chance.

#include <string>

#include "game/units/j_tower.h"

class StarTower : public JTower {
 public:
  static constexpr int kAttackFrames = 6;

  static StarTower* create(std::string name) { return engine::makeAutoreleased<StarTower>(std::move(name)); }

  JBullet* creatBullet(GameRunLayer* layer, float angle) override;
  engine::Animation* creatAnimationAttack() override;
};
