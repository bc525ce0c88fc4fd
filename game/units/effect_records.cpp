/*
 * Creates, strengthens and attaches the timed records that stuns and poisons leave on monsters and
 * obstacles. Each adder first looks for a record of its type in the target's list and changes that
 * one; failing this, it builds a record with a looping picture, shows the picture and stores the
 * record.
 */
#include "game/units/effect_records.h"

#include <algorithm>

#include "engine/actions/composite_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/units/shared_animations.h"

namespace {

constexpr float kDisplayFrameSeconds = 0.06f;
constexpr int kStunFrames = 4, kPoisonFrames = 6;
// Where the pictures sit above the monster's feet: the stars over its head.
constexpr float kStunHeight = 30, kPoisonHeight = 10;

JBUff* newRecord(int type, float value, float duration, int attackerKind, const std::string& picture, int frames) {
  JBUff* buff = JBUff::create(type, value, duration, attackerKind);
  buff->display = loopingSprite(picture, frames, kDisplayFrameSeconds);
  return buff;
}

void attachToMonster(JEnity* monster, JBUff* buff, float height) {
  // The picture becomes a child of the monster's sprite, so the position is in the sprite's own
  // space and follows it as it moves.
  buff->display->setPosition(monster->sprite->contentSize().width * 0.5f, height);
  monster->sprite->addChild(buff->display.get());
  monster->buffs.emplace_back(buff);
}

}  // namespace

engine::Sprite* loopingSprite(const std::string& prefix, int count, float delay) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(prefix + "1.png");
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(sharedFrameAnimation(prefix, count, delay))));
  return sprite;
}

JBUff* findRecord(const std::vector<engine::RefPtr<JBUff>>& buffs, int type) {
  auto found = std::find_if(buffs.begin(), buffs.end(), [type](const auto& b) { return b->type == type; });
  return found == buffs.end() ? nullptr : found->get();
}

bool strengthenExisting(std::vector<engine::RefPtr<JBUff>>& buffs, int type, float value, float duration) {
  JBUff* existing = findRecord(buffs, type);
  if (!existing) return false;
  // With 5 stored and 1 s left, a new 8 for 4 s gives 8 and 4 s; a new 5 for 10 s changes nothing,
  // since an equal value is not stronger.
  if (existing->value < value) {
    existing->value = value;
    existing->remaining = duration;
  }
  // True even when the weaker effect was ignored: the caller must not add a second record of the
  // type.
  return true;
}

void addStun(JEnity* monster, int type, float chance, float duration, int attackerKind) {
  if (JBUff* existing = findRecord(monster->buffs, type)) {
    // With 3 s left, a 2 s stun changes nothing; with 1 s left it makes 2 s. The sound and stars
    // are not started again.
    existing->remaining = std::max(existing->remaining, duration);
    return;
  }
  attachToMonster(monster, newRecord(type, chance, duration, attackerKind, "mermaidbuff", kStunFrames), kStunHeight);
  AudioManger::ShareAudioManger()->playEffect(sound_id::kFaint);
}

void addPoison(JEnity* monster, int type, float value, float duration, int attackerKind) {
  if (strengthenExisting(monster->buffs, type, value, duration)) return;
  attachToMonster(monster, newRecord(type, value, duration, attackerKind, "skeletonbuff", kPoisonFrames),
                  kPoisonHeight);
}

void addPoison(JBarrier* barrier, GameRunLayer* layer, int type, float value, float duration, int attackerKind,
               int displayZ) {
  // A projectile in flight may reach an obstacle after it crumbled; nothing
  // is left there to poison.
  if (barrier->hp <= 0) return;
  if (strengthenExisting(barrier->buffs, type, value, duration)) return;
  JBUff* buff = newRecord(type, value, duration, attackerKind, "skeletonbuff", kPoisonFrames);
  buff->display->setPosition(barrier->blockCentre());
  // An obstacle has no node to carry the picture, so it hangs in the play field, and
  // JBarrier::removeBuff must take it off there.
  layer->gameLayer->addChild(buff->display.get(), displayZ);
  barrier->buffs.emplace_back(buff);
}
