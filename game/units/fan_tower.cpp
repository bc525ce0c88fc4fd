#include "game/units/fan_tower.h"

#include "game/units/fan_bullet.h"

// A fin carries no timed effect, so the tower's effect type stays behind.
JBullet* FanTower::creatBullet(GameRunLayer* layer, float angle) {
  playShotSound(kind * 100);
  ShotStyle style;
  style.withEffect = false;
  return launchBullet(layer, FanBullet::create(name, bulletParams), angle, style);
}

engine::Animation* FanTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }
