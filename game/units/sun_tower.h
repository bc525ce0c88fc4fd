#pragma once
// The tortoise (sprite prefix "tortoise"): each shot is a ring that grows
// from the tower to the edge of its range and strikes every monster and
// obstacle within the range once.

#include <string>

#include "game/units/j_tower.h"

class sunTower : public JTower {
 public:
  static constexpr int kAttackFrames = 11;

  static sunTower* create(std::string name) { return engine::makeAutoreleased<sunTower>(std::move(name)); }

  JBullet* creatBullet(GameRunLayer* layer, float angle) override;
  engine::Animation* creatAnimationAttack() override;
};
