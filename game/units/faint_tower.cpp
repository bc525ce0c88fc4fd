/*
 * Builds a FaintBullet from the tower's name and bulletParams and leaves its launch to
 * fireStandardShot.
 */
#include "game/units/faint_tower.h"

#include "game/units/faint_bullet.h"

JBullet* FaintTower::creatBullet(GameRunLayer* layer, float angle) {
  return fireStandardShot(layer, FaintBullet::create(name, bulletParams), angle);
}

engine::Animation* FaintTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }
