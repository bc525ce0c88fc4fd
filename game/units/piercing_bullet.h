#pragma once
// The base of the shots that fly straight through what they strike, the
// shark's fin and the wind's gust: each monster and each obstacle is struck
// at most once, obstacles before monsters in a frame; what a strike does is
// the kind's own.

#include <string>
#include <vector>

#include "game/units/j_bullet.h"
#include "game/units/struck_units.h"

class PiercingBullet : public JBullet {
 public:
  bool doAction(float dt, int speedFactor, GameRunLayer* layer) override;
  bool countDamate(GameRunLayer* layer) override;

  // What this projectile has struck.
  StruckUnits<JEnity> monstersHit;
  StruckUnits<JBarrier> obstaclesHit;

 protected:
  // A picture that loops its frames forever; the loop is kept as the
  // closing action, so the projectile leaves the battle only when it asks to.
  void loopEmptyFlight(const std::string& prefix, int frames, float delay);
  virtual void strikeBarrier(JBarrier* barrier, GameRunLayer* layer) = 0;
  virtual void strikeMonster(JEnity* monster, GameRunLayer* layer) = 0;
  // The kind's hit frames at the pace of an obstacle or a monster contact,
  // shared by every strike of every projectile.
  engine::Animation* barrierHit(const std::string& prefix, int frames);
  engine::Animation* monsterHit(const std::string& prefix, int frames);

 private:
  static constexpr float kBarrierHitFrameSeconds = 0.04f, kMonsterHitFrameSeconds = 0.08f;
};
