/*
 * Fires bursting shells made from this tower's name and bullet parameters, and supplies its attack
 * animation.
 */
#include "game/units/star_tower.h"

#include "game/units/star_bullet.h"

JBullet* StarTower::creatBullet(GameRunLayer* layer, float angle) {
  return fireStandardShot(layer, StarBullet::create(name, bulletParams), angle);
}

engine::Animation* StarTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }
