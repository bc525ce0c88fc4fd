#include "game/units/wind_tower.h"

#include "game/units/wind_bullet.h"

namespace {

// The fan's spread in degrees is the second projectile parameter.
constexpr int kSpreadAt = 1;

}  // namespace

// Gust 0 flies along the aim, gust 1 the spread to its right, gust 2 the
// spread to its left. Gusts are not turned and carry no timed effect.
JBullet* WindTower::creatBullet(GameRunLayer* layer, float angle) {
  playShotSound(kind * 100);
  const int gusts = isCrazy ? kCrazyGusts : 1;
  const float spread = static_cast<float>(static_cast<int>(bulletParams[kSpreadAt]));
  const float headings[kCrazyGusts] = {lastAimAngle, lastAimAngle + spread, lastAimAngle - spread};
  ShotStyle style;
  style.rotate = false;
  style.withEffect = false;
  JBullet* gust = nullptr;
  for (int i = 0; i < gusts; ++i) {
    style.heading = headings[i];
    gust = launchBullet(layer, WindBullet::create(name, bulletParams), angle, style);
  }
  return gust;
}

engine::Animation* WindTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }
