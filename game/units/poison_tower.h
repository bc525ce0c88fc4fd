#pragma once
// The skeleton fish ("skeleton"): its bones poison what they hit; with effect
// type 10 they also break into four fragments.

#include <string>

#include "game/units/shit_tower.h"

class PoisonTower : public ShitTower {
 public:
  static constexpr int kAttackFrames = 8;

  static PoisonTower* create(std::string name) { return engine::makeAutoreleased<PoisonTower>(std::move(name)); }

  JBullet* creatBullet(GameRunLayer* layer, float angle) override;
  engine::Animation* creatAnimationStandby() override { return plainStandbyFrames(); }
  engine::Animation* creatAnimationAttack() override;
};
