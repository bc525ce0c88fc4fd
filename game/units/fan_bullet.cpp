/*
 * Resolves the contacts of a piercing fin: the struck unit takes the full damage, and a lucky roll
 * adds a shockwave around it. The wave applies its damage directly instead of going through the
 * strike methods, so its victims roll no waves of their own and one contact cannot set off a
 * chain.
 */
#include "game/units/fan_bullet.h"

#include <algorithm>

#include "game/data/util.h"
#include "game/units/area_hits.h"

namespace {

constexpr int kFlightFrames = 4, kHitFrames = 5, kLevels = 3;
constexpr float kFlightFrameSeconds = 0.03f;
constexpr const char* kHitPrefix = "sharkbullethit";
constexpr int kWaveChanceAt = 0, kWaveBarrierDamageAt = 1, kWaveRadiusAt = 2;

}  // namespace

void FanBullet::setBulletAnimation() {
  // Levels 0, 1 and 2 use rows 1, 2 and 3; higher levels stay on row 3.
  const int row = std::min(level + 1, kLevels);
  loopEmptyFlight("sharkbulletfly" + std::to_string(row) + "_", kFlightFrames, kFlightFrameSeconds);
}

// The fin stands out to the right of its picture; heading right the
// picture is mirrored, so the turned fin stands upwards either way.
bool FanBullet::doAction(float dt, int speedFactor, GameRunLayer* layer) {
  if (dirX >= 0 && flightSprite) flightSprite->setFlippedX(true);
  return PiercingBullet::doAction(dt, speedFactor, layer);
}

bool FanBullet::luckyContact() const { return Util::getRandom() <= static_cast<float>(params[kWaveChanceAt]); }

void FanBullet::strikeBarrier(JBarrier* barrier, GameRunLayer* layer) {
  const bool lucky = luckyContact();
  barrier->costHp(damage, layer);
  if (barrier->hp > 0) barrier->addBulletAnimation(barrierHit(kHitPrefix, kHitFrames));
  // Destruction only hides the tiles, so blockCentre still gives the wave its centre.
  if (lucky) shockwave(barrier->blockCentre(), nullptr, barrier, layer);
}

void FanBullet::strikeMonster(JEnity* monster, GameRunLayer* layer) {
  const bool lucky = luckyContact();
  monster->costHp(damage, layer, attackerKind);
  // Leaves before the hit picture and the wave, so neither touches a monster that has just died.
  if (monster->hp <= 0) return;
  monster->addBulletAnimation(monsterHit(kHitPrefix, kHitFrames));
  if (lucky) shockwave(monster->sprite->position(), monster, nullptr, layer);
}

void FanBullet::shockwave(engine::Vec2 centre, const JEnity* struckMonster, const JBarrier* struckBarrier,
                          GameRunLayer* layer) {
  const int radius = static_cast<int>(params[kWaveRadiusAt]);
  const float barrierDamage = static_cast<float>(params[kWaveBarrierDamageAt]);
  forEachBarrierInCircle(layer, centre, radius, [&](JBarrier* barrier) {
    // The struck unit has already taken the contact's damage and must not pay twice.
    if (barrier == struckBarrier) return;
    barrier->costHp(barrierDamage, layer);
    if (barrier->hp > 0) barrier->addBulletAnimation(barrierHit(kHitPrefix, kHitFrames));
  });
  forEachMonsterInCircle(layer, centre, radius, [&](JEnity* monster) {
    if (monster == struckMonster) return;
    // Monsters take the fin's damage here, while obstacles take the separate amount from
    // params[1].
    monster->costHp(damage, layer, attackerKind);
    if (monster->hp > 0) monster->addBulletAnimation(monsterHit(kHitPrefix, kHitFrames));
  });
}
