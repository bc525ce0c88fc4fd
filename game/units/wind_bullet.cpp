/*
 * Gives the gust its looping flight and its two kinds of strike: a monster does not stop it, an
 * obstacle left with hit points does.
 */
#include "game/units/wind_bullet.h"

#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"

namespace {

constexpr int kFlightFrames = 4, kHitFrames = 4;
constexpr float kFlightFrameSeconds = 0.03f;
constexpr const char* kHitPrefix = "windbullethit";

}  // namespace

void WindBullet::setBulletAnimation() { loopEmptyFlight("windbulletfly", kFlightFrames, kFlightFrameSeconds); }

void WindBullet::strikeBarrier(JBarrier* barrier, GameRunLayer* layer) {
  barrier->costHp(damage, layer);
  // A destroyed obstacle ends here, so the gust flies on and shows no hit picture.
  if (barrier->hp <= 0) return;
  removeNow = true;
  barrier->addBulletAnimation(barrierHit(kHitPrefix, kHitFrames));
}

void WindBullet::strikeMonster(JEnity* monster, GameRunLayer* layer) {
  monster->costHp(damage, layer, attackerKind);
  if (monster->hp > 0) monster->addBulletAnimation(monsterHit(kHitPrefix, kHitFrames));
}
