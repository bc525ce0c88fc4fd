#pragma once
// The wind conch (sprite prefix "wind"): one gust at a time, three fanned
// gusts while crazy; gusts pierce monsters and stop at an obstacle that
// survives them.

#include <string>

#include "game/units/j_tower.h"

class WindTower : public JTower {
 public:
  static constexpr int kAttackFrames = 6;
  static constexpr int kCrazyGusts = 3;

  static WindTower* create(std::string name) { return engine::makeAutoreleased<WindTower>(std::move(name)); }

  // Returns the last gust fired.
  JBullet* creatBullet(GameRunLayer* layer, float angle) override;
  engine::Animation* creatAnimationStandby() override { return plainStandbyFrames(); }
  engine::Animation* creatAnimationAttack() override;
};
