/*
 * Carries a shot in a straight line and hands each new contact to the derived kind's strikeBarrier
 * or strikeMonster. The two sets of struck units last as long as the projectile, so a unit it
 * overlaps for several steps is struck in the first alone.
 */
#include "game/units/piercing_bullet.h"

#include "engine/actions/composite_actions.h"
#include "game/battle/game_run_layer.h"
#include "game/units/area_hits.h"
#include "game/units/shared_animations.h"

void PiercingBullet::loopEmptyFlight(const std::string& prefix, int frames, float delay) {
  flightSprite = engine::Sprite::create();
  addChild(flightSprite);
  closingAction = engine::RepeatForever::create(engine::Animate::create(sharedFrameAnimation(prefix, frames, delay)));
  flightSprite->runAction(closingAction.get());
}

engine::Animation* PiercingBullet::barrierHit(const std::string& prefix, int frames) {
  return sharedFrameAnimation(prefix, frames, kBarrierHitFrameSeconds);
}

engine::Animation* PiercingBullet::monsterHit(const std::string& prefix, int frames) {
  return sharedFrameAnimation(prefix, frames, kMonsterHitFrameSeconds);
}

bool PiercingBullet::doAction(float dt, int speedFactor, GameRunLayer* layer) {
  if (!flyStraight(dt, speedFactor)) return false;
  return countDamate(layer);
}

// The lists are walked by index: a strike can kill a monster whose death
// brings new ones onto the field.
bool PiercingBullet::countDamate(GameRunLayer* layer) {
  // Stays false when everything overlapped was struck in an earlier step.
  bool struck = false;
  forEachBarrierAt(layer, position(), [&](JBarrier* barrier) {
    // `finished` is read afresh for each obstacle, so a strike that sets it spares the rest of
    // this pass.
    if (finished || obstaclesHit.contains(barrier)) return;
    obstaclesHit.add(barrier);
    strikeBarrier(barrier, layer);
    struck = true;
  });
  forEachMonsterNear(layer, pointReach(position()), [&](JEnity* monster) {
    if (!spriteBoxContains(*monster, position()) || monstersHit.contains(monster)) return;
    // Recorded before the strike, so the monster already counts as struck during whatever the
    // strike sets off.
    monstersHit.add(monster);
    strikeMonster(monster, layer);
    struck = true;
  });
  return struck;
}
