#include "game/units/needle_tower.h"

#include "game/units/needle_bullet.h"

namespace {

constexpr float kNeedleStep = 45;  // degrees between two needles

}  // namespace

// The aim is not read: the needles always go to the same eight points.
JBullet* NeedleTower::creatBullet(GameRunLayer* layer, float) {
  playShotSound(kind * 100);
  ShotStyle style;
  JBullet* needle = nullptr;
  for (int i = 1; i <= kNeedles; ++i) {
    const float heading = kNeedleStep * static_cast<float>(i);
    style.heading = heading;
    needle = launchBullet(layer, NeedleBullet::create(name, bulletParams), heading, style);
  }
  return needle;
}

engine::Animation* NeedleTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }
