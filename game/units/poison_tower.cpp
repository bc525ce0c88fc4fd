/*
 * Fires bones made from this tower's name and bullet parameters, and supplies its eight-frame
 * attack animation.
 */
#include "game/units/poison_tower.h"

#include "game/units/poison_bullet.h"

JBullet* PoisonTower::creatBullet(GameRunLayer* layer, float angle) {
  return fireStandardShot(layer, PoisonBullet::create(name, bulletParams), angle);
}

engine::Animation* PoisonTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }
