/*
 * Moves a needle along its line and strikes whatever lies under its position. Each step goes from
 * doAction to countDamate, which tries the obstacles first and the monsters second. Both passes
 * set removeNow when they strike, and both take their hit picture from hitAnimation.
 */
#include "game/units/needle_bullet.h"

#include "game/battle/game_run_layer.h"
#include "game/units/area_hits.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/units/shared_animations.h"

namespace {

constexpr int kFlightFrames = 5, kHitFrames = 6;
constexpr float kFlightFrameSeconds = 0.05f, kHitFrameSeconds = 0.06f;

}  // namespace

void NeedleBullet::setBulletAnimation() { loopFlight("needlebulletfly", kFlightFrames, kFlightFrameSeconds); }

engine::Animation* NeedleBullet::setBulletEffect() {
  return sharedFrameAnimation("needlebullethit", kHitFrames, kHitFrameSeconds);
}

engine::Animation* NeedleBullet::hitAnimation() {
  if (!effectAnimation) effectAnimation = setBulletEffect();
  return effectAnimation.get();
}

bool NeedleBullet::doAction(float dt, int speedFactor, GameRunLayer* layer) {
  // A false from the flight ends the step before any hit test.
  if (!flyStraight(dt, speedFactor)) return false;
  return countDamate(layer);
}

bool NeedleBullet::countDamate(GameRunLayer* layer) {
  // Both results are stored before they are joined, so a struck obstacle does not keep the
  // monsters from being tested.
  const bool struckBarrier = !finished && strikeBarriers(layer);
  const bool struckMonster = strikeMonsters(layer);
  return struckBarrier || struckMonster;
}

bool NeedleBullet::strikeBarriers(GameRunLayer* layer) {
  bool struck = false;
  forEachBarrierAt(layer, position(), [&](JBarrier* barrier) {
    barrier->costHp(damage, layer);
    removeNow = struck = true;
    // Read after the damage, so an obstacle this blow brings to 0 gets no hit picture.
    if (barrier->hp > 0) barrier->addBulletAnimation(hitAnimation());
  });
  return struck;
}

// Dying monsters are overlapped too; their damage is refused.
bool NeedleBullet::strikeMonsters(GameRunLayer* layer) {
  bool struck = false;
  forEachMonsterNear(layer, pointReach(position()), [&](JEnity* monster) {
    // The search only hands over candidates near the point; this test decides the contact.
    if (!spriteBoxContains(*monster, position())) return;
    monster->costHp(damage, layer, attackerKind);
    removeNow = struck = true;
    doBuffs();
    if (monster->hp > 0) monster->addBulletAnimation(hitAnimation());
  });
  return struck;
}
