#pragma once
// The shark (sprite prefix "shark"): its fins fly straight through every
// monster and obstacle in their way, each contact with a chance of a
// shockwave.

#include <string>

#include "game/units/j_tower.h"

class FanTower : public JTower {
 public:
  static constexpr int kAttackFrames = 6;

  static FanTower* create(std::string name) { return engine::makeAutoreleased<FanTower>(std::move(name)); }

  JBullet* creatBullet(GameRunLayer* layer, float angle) override;
  engine::Animation* creatAnimationAttack() override;
};
