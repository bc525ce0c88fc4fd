#pragma once
// The mermaid ("mermaid"): her hearts stun the monster they hit by chance.

#include <string>

#include "game/units/shit_tower.h"

class FaintTower : public ShitTower {
 public:
  static constexpr int kAttackFrames = 5;

  static FaintTower* create(std::string name) { return engine::makeAutoreleased<FaintTower>(std::move(name)); }

  JBullet* creatBullet(GameRunLayer* layer, float angle) override;
  engine::Animation* creatAnimationStandby() override { return plainStandbyFrames(); }
  engine::Animation* creatAnimationAttack() override;
};
