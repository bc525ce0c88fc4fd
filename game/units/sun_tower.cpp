#include "game/units/sun_tower.h"

#include "game/units/sun_bullet.h"

namespace {

// The ring node sits this far up and right of the tower; its 40 × 40
// picture then centres the ring on the tower.
constexpr engine::Vec2 kRingOffset{20, 20};

}  // namespace

// The ring's pieces are laid out as the projectile is set up, so it learns
// the range it grows to and whether to glow before that.
JBullet* sunTower::creatBullet(GameRunLayer* layer, float angle) {
  playShotSound(kind * 100);
  sunBullet* ring = sunBullet::create(name, bulletParams);
  ring->ringRange = range;
  ring->crazyRing = isCrazy;
  ShotStyle style;
  style.rotate = false;
  style.offset = kRingOffset;
  return launchBullet(layer, ring, angle, style);
}

engine::Animation* sunTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }
