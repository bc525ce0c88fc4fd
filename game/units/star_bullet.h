#pragma once
// The shell's shell. It homes like the pop shot and bursts where it
// strikes: the struck monster or obstacle takes the full damage, and every
// other one of the same sort within the splash radius takes the splash
// damage. Monsters it reaches may be stunned. The burst plays where the
// shell struck, and the projectile leaves the battle when it has played.
//
// params: [0] splash damage, [1] splash radius in points, [2] stun chance
// in 1/10000, [3] stun seconds (effect type 3 only).

#include <string>
#include <vector>

#include "game/units/j_bullet.h"

class StarBullet : public JBullet {
 public:
  static constexpr int kStunEffect = 3;

  static StarBullet* create(std::string name, std::vector<double> params) {
    return engine::makeAutoreleased<StarBullet>(std::move(name), std::move(params));
  }

  void setBulletAnimation() override;
  bool countDamate(GameRunLayer* layer) override;
  // The stun roll; nothing unless the effect type is 3.
  void addBufToEnity(JEnity* monster) override;

 private:
  bool burstOnBarrier(GameRunLayer* layer);
  bool burstOnMonster(GameRunLayer* layer);
  // Shows the burst at the point of impact and finishes the flight.
  void explode(engine::Vec2 impact);
  int splashDamage() const;
  int splashRadius() const;
};
