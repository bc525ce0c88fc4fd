/*
 * Stuns the struck monster on a lucky roll, handing the record to addStun, and supplies the
 * looping flight and the hit animation.
 */
#include "game/units/faint_bullet.h"

#include "game/data/util.h"
#include "game/units/effect_records.h"
#include "game/units/shared_animations.h"

namespace {

constexpr int kFlightFrames = 4, kHitFrames = 6;
constexpr float kFlightFrameSeconds = 0.2f, kHitFrameSeconds = 0.06f;
constexpr int kChanceAt = 0, kDurationAt = 1;

}  // namespace

void FaintBullet::doBuffs() {
  const float chance = static_cast<float>(params[kChanceAt]);
  // The bound counts as a success: with a chance of 2500, a roll of 2500 stuns and 2501 does not.
  if (Util::getRandom() > chance) return;
  addStun(target.get(), effectType, chance, static_cast<float>(params[kDurationAt]), attackerKind);
}

void FaintBullet::setBulletAnimation() { loopFlight("mermaidbulletfly", kFlightFrames, kFlightFrameSeconds); }

engine::Animation* FaintBullet::setBulletEffect() {
  return sharedFrameAnimation("mermaidbullethit", kHitFrames, kHitFrameSeconds);
}
