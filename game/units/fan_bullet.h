#pragma once
// The shark's fin. It flies straight through everything until it leaves the
// window, striking each monster and obstacle once with the full damage.
// Each contact has a chance of params[0] in 10000 of a shockwave of radius
// params[2] around the struck unit: obstacles in it take params[1], other
// monsters the full damage. A monster killed by the contact makes no wave;
// an obstacle destroyed by it still may.

#include <string>
#include <vector>

#include "game/units/piercing_bullet.h"

class FanBullet : public PiercingBullet {
 public:
  static FanBullet* create(std::string name, std::vector<double> params) {
    return engine::makeAutoreleased<FanBullet>(std::move(name), std::move(params));
  }

  // One loop of fin frames per tower level.
  void setBulletAnimation() override;
  bool doAction(float dt, int speedFactor, GameRunLayer* layer) override;

 protected:
  void strikeBarrier(JBarrier* barrier, GameRunLayer* layer) override;
  void strikeMonster(JEnity* monster, GameRunLayer* layer) override;

 private:
  bool luckyContact() const;
  void shockwave(engine::Vec2 centre, const JEnity* struckMonster, const JBarrier* struckBarrier,
                 GameRunLayer* layer);
};
