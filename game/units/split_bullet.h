#pragma once
// A fragment of a splitting skeleton bone. It flies straight from the point
// of impact and strikes the first monster, else the first standing
// obstacle, it touches, except the ones its bone struck, with the bone's
// damage and poison. Fragments never split again.

#include <string>
#include <vector>

#include "game/units/j_bullet.h"

class SplitBullet : public JBullet {
 public:
  // Depth of the poison picture on an obstacle, inside the play field.
  static constexpr int kBarrierPoisonZ = 0;

  static SplitBullet* create(std::string name, std::vector<double> params) {
    return engine::makeAutoreleased<SplitBullet>(std::move(name), std::move(params));
  }

  void doBuffs() override;
  void doBarrierBuffs(GameRunLayer* layer) override;
  void setBulletAnimation() override;
  engine::Animation* setBulletEffect() override;
  bool doAction(float dt, int speedFactor, GameRunLayer* layer) override;

  // What the bone struck.
  engine::WeakPtr<JEnity> ignoredMonster;
  engine::WeakPtr<JBarrier> ignoredObstacle;

 private:
  JEnity* monsterTouched(GameRunLayer* layer) const;
  JBarrier* barrierTouched(GameRunLayer* layer) const;
};
