#pragma once
// The inkfish ("inkfish"): its ink slows the monster it hits, or, with
// effect type 1, every monster around the hit.

#include <string>

#include "game/units/j_tower.h"

class ShitTower : public JTower {
 public:
  static constexpr int kAttackFrames = 10;

  static ShitTower* create(std::string name) { return engine::makeAutoreleased<ShitTower>(std::move(name)); }

  JBullet* creatBullet(GameRunLayer* layer, float angle) override;
  engine::Animation* creatAnimationAttack() override;
};
