#pragma once
// The skeleton fish's spinning bone. It homes and strikes like the pop shot
// and poisons what it strikes, monster or obstacle: params[0] hit points a
// second for params[1] seconds. With effect type 10 it also breaks into four
// fragments at the point of impact, flying up, right, down and left, which
// spare what it struck.

#include <string>
#include <vector>

#include "game/units/shit_bullet.h"

class PoisonBullet : public ShitBullet {
 public:
  static constexpr int kSplittingPoison = 10;
  // Depth of the poison picture on an obstacle, inside the play field.
  static constexpr int kBarrierPoisonZ = 5;

  static PoisonBullet* create(std::string name, std::vector<double> params) {
    return engine::makeAutoreleased<PoisonBullet>(std::move(name), std::move(params));
  }

  void doBuffs() override;
  void doBarrierBuffs(GameRunLayer* layer) override;
  void setBulletAnimation() override;
  engine::Animation* setBulletEffect() override;
  bool countDamate(GameRunLayer* layer) override;
  // One fragment flying off at `degrees`.
  void creatBullet2(GameRunLayer* layer, float degrees);

  // The bone's flight and hit, shared with its fragments.
  static engine::Sprite* boneSprite();
  static engine::Animation* boneHit();
};
