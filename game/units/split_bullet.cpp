#include "game/units/split_bullet.h"

#include "game/battle/game_run_layer.h"
#include "game/units/area_hits.h"
#include "game/units/effect_records.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/units/poison_bullet.h"

namespace {

constexpr int kValueAt = 0, kDurationAt = 1;

}  // namespace

void SplitBullet::setBulletAnimation() {
  if (flightSprite) return;
  flightSprite = PoisonBullet::boneSprite();
  addChild(flightSprite);
}

engine::Animation* SplitBullet::setBulletEffect() { return PoisonBullet::boneHit(); }

void SplitBullet::doBuffs() {
  addPoison(target.get(), effectType, static_cast<float>(params[kValueAt]), static_cast<float>(params[kDurationAt]),
            attackerKind);
}

void SplitBullet::doBarrierBuffs(GameRunLayer* layer) {
  addPoison(targetBarrier.get(), layer, effectType, static_cast<float>(params[kValueAt]),
            static_cast<float>(params[kDurationAt]), attackerKind, kBarrierPoisonZ);
}

// A monster it touches takes the hit test even when it is already dying:
// the test refuses it and the fragment flies on.
bool SplitBullet::doAction(float dt, int speedFactor, GameRunLayer* layer) {
  if (!flyStraight(dt, speedFactor)) return false;
  if (JEnity* monster = monsterTouched(layer)) {
    target = monster;
    targetBarrier = nullptr;
    return JBullet::countDamate(layer);
  }
  if (JBarrier* barrier = barrierTouched(layer)) {
    targetBarrier = barrier;
    target = nullptr;
    return JBullet::countDamate(layer);
  }
  return false;
}

JEnity* SplitBullet::monsterTouched(GameRunLayer* layer) const {
  JEnity* touched = nullptr;
  forEachMonsterNear(layer, pointReach(position()), [&](JEnity* monster) {
    if (!touched && ignoredMonster != monster && spriteBoxContains(*monster, position())) touched = monster;
  });
  return touched;
}

// A crumbled obstacle stays in the battle's list but is no longer there to
// stop anything.
JBarrier* SplitBullet::barrierTouched(GameRunLayer* layer) const {
  JBarrier* touched = nullptr;
  forEachBarrierAt(layer, position(), [&](JBarrier* barrier) {
    if (!touched && ignoredObstacle != barrier) touched = barrier;
  });
  return touched;
}
