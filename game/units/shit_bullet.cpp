/*
 * Flies an ink blob and applies its slow by one of two routes: doBuffs for the struck monster
 * alone, or countDamate for the whole splash, as the effect type decides.
 */
#include "game/units/shit_bullet.h"

#include "game/units/area_hits.h"
#include "game/units/shared_animations.h"

namespace {

constexpr int kFlightFrames = 4, kHitFrames = 5;
constexpr float kFlightFrameSeconds = 0.2f, kHitFrameSeconds = 0.06f;
constexpr int kSplashRadiusAt = 3;

}  // namespace

void ShitBullet::doBuffs() {
  if (effectType != kSplashSlow) addBufToEnity(target.get());
}

bool ShitBullet::countDamate(GameRunLayer* layer) {
  if (!JBullet::countDamate(layer)) return false;
  // The circle takes in the struck monster too, so doBuffs leaves this effect type out.
  if (effectType == kSplashSlow && target) {
    forEachMonsterInCircle(layer, target->sprite->position(), static_cast<int>(params[kSplashRadiusAt]),
                           [this](JEnity* monster) { addBufToEnity(monster); });
  }
  return true;
}

void ShitBullet::setBulletAnimation() { loopFlight("inkfishbulletfly", kFlightFrames, kFlightFrameSeconds); }

engine::Animation* ShitBullet::setBulletEffect() {
  return sharedFrameAnimation("inkfishbullethit", kHitFrames, kHitFrameSeconds);
}
