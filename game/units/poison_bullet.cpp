/*
 * Gives the bone its spinning picture, its poison and its break-up. A hit test that succeeds in
 * countDamate can lead to creatBullet2, called once per heading, which launches a fragment with
 * the bone's damage, speed, effect type and attacker kind. Both poison methods read the same two
 * entries of params.
 */
#include "game/units/poison_bullet.h"

#include <cmath>
#include <numbers>

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/units/effect_records.h"
#include "game/units/split_bullet.h"
#include "game/units/shared_animations.h"

namespace {

constexpr int kHitFrames = 6;
constexpr float kHitFrameSeconds = 0.04f;
constexpr float kHalfTurnSeconds = 0.5f;
// Indexes into params, read without a size check: the bone needs at least two values there.
constexpr int kValueAt = 0, kDurationAt = 1;
constexpr float kFragmentHeadings[] = {0, 90, 180, 270};

}  // namespace

engine::Sprite* PoisonBullet::boneSprite() {
  engine::Sprite* bone = engine::Sprite::createWithSpriteFrameName("skeletonbulletfly.png");
  // Two legs of 0.5 s each, so the loop repeats every second.
  bone->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::RotateTo::create(kHalfTurnSeconds, 180), engine::RotateTo::create(kHalfTurnSeconds, 360)})));
  return bone;
}

engine::Animation* PoisonBullet::boneHit() {
  return sharedFrameAnimation("skeletonbullethit", kHitFrames, kHitFrameSeconds);
}

void PoisonBullet::setBulletAnimation() {
  // A second call keeps the picture already there instead of adding another.
  if (flightSprite) return;
  flightSprite = boneSprite();
  addChild(flightSprite);
}

engine::Animation* PoisonBullet::setBulletEffect() { return boneHit(); }

void PoisonBullet::doBuffs() {
  addPoison(target.get(), effectType, static_cast<float>(params[kValueAt]), static_cast<float>(params[kDurationAt]),
            attackerKind);
}

void PoisonBullet::doBarrierBuffs(GameRunLayer* layer) {
  addPoison(targetBarrier.get(), layer, effectType, static_cast<float>(params[kValueAt]),
            static_cast<float>(params[kDurationAt]), attackerKind, kBarrierPoisonZ);
}

// The plain hit test, not the inkfish's splash of slows.
bool PoisonBullet::countDamate(GameRunLayer* layer) {
  // A miss returns here, so fragments come only from a strike.
  if (!JBullet::countDamate(layer)) return false;
  if (effectType == kSplittingPoison) {
    AudioManger::ShareAudioManger()->playEffect(sound_id::kSkeletonChange);
    for (float heading : kFragmentHeadings) creatBullet2(layer, heading);
  }
  return true;
}

void PoisonBullet::creatBullet2(GameRunLayer* layer, float degrees) {
  SplitBullet* fragment = SplitBullet::create(name, params);
  std::string unusedTag;
  // Called before the assignments below, so the values copied from the bone stand whatever this
  // sets.
  fragment->setBulletBaseInfo(&unusedTag, level);
  fragment->setRotation(degrees);
  fragment->setPosition(position());
  fragment->damage = damage;
  fragment->speed = speed;
  fragment->effectType = effectType;
  fragment->attackerKind = attackerKind;
  // The fragment starts at the bone's position, on the unit just struck, and could otherwise hit
  // it at once.
  fragment->ignoredMonster = target;
  fragment->ignoredObstacle = targetBarrier;
  // Headings run clockwise from straight up, hence sine for x and cosine for y: 90 gives (1, 0),
  // to the right, and 180 gives (0, -1), down.
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  fragment->dirX = std::sin(radians);
  fragment->dirY = std::cos(radians);
  layer->addBullet(fragment);
}
