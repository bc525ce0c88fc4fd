#pragma once
// The mermaid's heart. It homes and strikes like the inkfish's ink; the
// monster it strikes is stunned with a chance of params[0] in 10000 for
// params[1] seconds (a stun already there is only ever lengthened).

#include <string>
#include <vector>

#include "game/units/shit_bullet.h"

class FaintBullet : public ShitBullet {
 public:
  static FaintBullet* create(std::string name, std::vector<double> params) {
    return engine::makeAutoreleased<FaintBullet>(std::move(name), std::move(params));
  }

  void doBuffs() override;
  void setBulletAnimation() override;
  engine::Animation* setBulletEffect() override;
};
