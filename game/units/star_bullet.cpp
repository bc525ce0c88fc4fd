/*
 * Turns one hit into a burst. countDamate tries the obstacle target first and then the monster;
 * the struck unit takes the full damage, its neighbours take the splash, and explode plays the
 * burst there and sets finished, which keeps the shell from bursting twice.
 */
#include "game/units/star_bullet.h"

#include "game/data/util.h"
#include "game/units/area_hits.h"
#include "game/units/effect_records.h"
#include "game/units/shared_animations.h"

namespace {

constexpr int kBurstFrames = 7;
constexpr float kBurstFrameSeconds = 0.1f;
constexpr int kSplashDamageAt = 0, kSplashRadiusAt = 1, kStunChanceAt = 2, kStunSecondsAt = 3;

}  // namespace

// One still picture per tower level.
void StarBullet::setBulletAnimation() {
  if (flightSprite) return;
  // The level counts from 0 and the pictures from 1, so level 0 shows shellbulletfly1.png.
  flightSprite = engine::Sprite::createWithSpriteFrameName("shellbulletfly" + std::to_string(level + 1) + ".png");
  addChild(flightSprite);
}

bool StarBullet::countDamate(GameRunLayer* layer) {
  if (targetBarrier && burstOnBarrier(layer)) return true;
  return target && burstOnMonster(layer);
}

bool StarBullet::burstOnBarrier(GameRunLayer* layer) {
  if (finished || !targetBarrier->box().contains(position())) return false;
  JBarrier* struck = targetBarrier.get();
  struck->costHp(damage, layer);
  // The splash is measured from the obstacle's centre, not from the point where the shell touched
  // it.
  const engine::Vec2 impact = struck->blockCentre();
  forEachBarrierInCircle(layer, impact, splashRadius(), [&](JBarrier* barrier) {
    if (barrier != struck) barrier->costHp(static_cast<float>(splashDamage()), layer);
  });
  explode(impact);
  return true;
}

bool StarBullet::burstOnMonster(GameRunLayer* layer) {
  if (finished || target->isDead || !touchesTarget()) return false;
  JEnity* struck = target.get();
  struck->costHp(damage, layer, attackerKind);
  addBufToEnity(struck);
  const engine::Vec2 impact = struck->sprite->position();
  forEachMonsterInCircle(layer, impact, splashRadius(), [&](JEnity* monster) {
    // The circle also finds the struck monster, which has already taken the full damage.
    if (monster == struck) return;
    monster->costHp(static_cast<float>(splashDamage()), layer, attackerKind);
    // A monster that the splash kills gets no stun roll.
    if (isAlive(*monster)) addBufToEnity(monster);
  });
  explode(impact);
  return true;
}

// Needs the flight sprite made by setBulletAnimation, since the burst plays on it.
void StarBullet::explode(engine::Vec2 impact) {
  setPosition(impact);
  setRotation(0);
  flightSprite->stopAllActions();
  closingAction = engine::Animate::create(sharedFrameAnimation("shellbullethit", kBurstFrames, kBurstFrameSeconds));
  flightSprite->runAction(closingAction.get());
  finished = true;
}

void StarBullet::addBufToEnity(JEnity* monster) {
  if (effectType != kStunEffect) return;
  const float chance = static_cast<float>(params[kStunChanceAt]);
  // With a chance of 2500, a roll of 2500 still stuns and 2501 does not.
  if (Util::getRandom() > chance) return;
  addStun(monster, kStunEffect, chance, static_cast<float>(params[kStunSecondsAt]), attackerKind);
}

int StarBullet::splashDamage() const { return static_cast<int>(params[kSplashDamageAt]); }

int StarBullet::splashRadius() const { return static_cast<int>(params[kSplashRadiusAt]); }
