#pragma once
// The sea urchin (sprite prefix "needle"): whenever it has a target and its
// timer runs out it sprays eight needles to the eight compass points,
// wherever the target stands.

#include <string>

#include "game/units/j_tower.h"

class NeedleTower : public JTower {
 public:
  static constexpr int kAttackFrames = 7;
  static constexpr int kNeedles = 8;

  static NeedleTower* create(std::string name) { return engine::makeAutoreleased<NeedleTower>(std::move(name)); }

  // Returns the last needle fired.
  JBullet* creatBullet(GameRunLayer* layer, float angle) override;
  engine::Animation* creatAnimationAttack() override;
};
