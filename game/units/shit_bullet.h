#pragma once
// The inkfish's ink blob. It homes and strikes like the pop shot and slows
// the monster it strikes (effect type 0); with effect type 1 it slows
// instead every living monster within params[3] points of the struck one,
// the struck one included.

#include <string>
#include <vector>

#include "game/units/j_bullet.h"

class ShitBullet : public JBullet {
 public:
  // The effect type that slows the whole splash.
  static constexpr int kSplashSlow = 1;

  static ShitBullet* create(std::string name, std::vector<double> params) {
    return engine::makeAutoreleased<ShitBullet>(std::move(name), std::move(params));
  }

  void doBuffs() override;
  void setBulletAnimation() override;
  engine::Animation* setBulletEffect() override;
  bool countDamate(GameRunLayer* layer) override;
};
