/*
 * Fires ink blobs made from this tower's name and bullet parameters, and supplies its attack
 * animation.
 */
#include "game/units/shit_tower.h"

#include "game/units/shit_bullet.h"

JBullet* ShitTower::creatBullet(GameRunLayer* layer, float angle) {
  return fireStandardShot(layer, ShitBullet::create(name, bulletParams), angle);
}

engine::Animation* ShitTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }
