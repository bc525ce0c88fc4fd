/*
 * Flies a projectile frame by frame and settles its hit. doAction gives up a lost target, turns,
 * moves, then asks countDamate, which tries the obstacle before the monster. A strike keeps a
 * fixed order: effect, damage, hiding the node, then handing the hit animation to whatever was
 * struck. The steps share finished, which stops motion and further hits, while removeNow is set
 * here only for leaving the window or losing the target.
 */
#include "game/units/j_bullet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/composite_actions.h"
#include "engine/core/director.h"
#include "game/battle/game_run_layer.h"
#include "game/units/effect_records.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"
#include "game/units/shared_animations.h"

namespace {

// Below this much time nothing moves; in practice every frame moves.
constexpr float kMinMoveTime = 0.0001f;
// Seconds per frame: the flight loop takes 4 × 0.2 = 0.8 s, a hit 6 × 0.06 = 0.36 s.
constexpr float kFlightFrameDelay = 0.2f;
constexpr float kHitFrameDelay = 0.06f;
constexpr float kBuffFrameDelay = 0.06f;
constexpr int kFlightFrames = 4, kHitFrames = 6, kBuffFrames = 5;
// Where the effect picture sits above the monster's feet.
constexpr float kBuffDisplayHeight = 10;

}  // namespace

JBullet* JBullet::create(std::string name, std::vector<double> params) {
  return engine::makeAutoreleased<JBullet>(std::move(name), std::move(params));
}

bool JBullet::init(std::string name_, std::vector<double> params_) {
  initBullet();
  name = std::move(name_);
  params = std::move(params_);
  return Node::init();
}

// Resets target, course and end flags; damage, attackerKind, speed and effectType keep their
// values.
void JBullet::initBullet() {
  flightSprite = nullptr;
  target.reset();
  targetBarrier.reset();
  closingAction.reset();
  angle = dirX = dirY = moveTimer = 0;
  finished = removeNow = false;
}

// Puts speed back to the default, so a kind with another speed must set it after this call.
void JBullet::setBulletBaseInfo(std::string* tag, int level_) {
  level = level_;
  speed = kDefaultSpeed;
  setBulletAnimation();
}

void JBullet::setBulletAnimation() { loopFlight("popbulletfly", kFlightFrames, kFlightFrameDelay); }

void JBullet::loopFlight(const std::string& prefix, int frames, float delay) {
  if (!flightSprite) {
    flightSprite = engine::Sprite::createWithSpriteFrameName(prefix + "1.png");
    addChild(flightSprite);
  }
  engine::Animation* flight = sharedFrameAnimation(prefix, frames, delay);
  flightSprite->runAction(engine::RepeatForever::create(engine::Animate::create(flight)));
}

engine::Animation* JBullet::setBulletEffect() {
  return sharedFrameAnimation("popbullethit", kHitFrames, kHitFrameDelay);
}

bool JBullet::doAction(float dt, int speedFactor, GameRunLayer* layer) {
  if (isOutsideWindow(position())) {
    finished = removeNow = true;
    return true;
  }
  if (!targetBarrier && (!target || target->isDead)) {
    // After a strike removeNow is left alone: the monster may have died of that very hit, and a
    // closing action must still play out.
    if (!finished) removeNow = true;
    finished = true;
  }
  if (finished) return false;
  moveTimer += dt;
  if (moveTimer >= kMinMoveTime) {
    // At speed 300, factor 2 and a frame of 1/60 s the step is 10 points.
    const float step = moveTimer * static_cast<float>(speed * speedFactor);
    // Turning comes before the move, so this step already uses the new direction.
    if (target && !target->isDead && target->hp > 0) homeOnTarget();
    setPosition(position() + engine::Vec2(step * dirX, step * dirY));
    moveTimer = 0;
  }
  return countDamate(layer);
}

bool JBullet::flyStraight(float dt, int speedFactor) {
  // Tested before finished, so even a projectile that has struck is removed once it is outside.
  if (isOutsideWindow(position())) {
    finished = removeNow = true;
    return false;
  }
  if (finished) return false;
  moveTimer += dt;
  if (moveTimer >= kMinMoveTime) {
    const float step = moveTimer * static_cast<float>(speed) * static_cast<float>(speedFactor);
    setPosition(position() + engine::Vec2(step * dirX, step * dirY));
    moveTimer = 0;
  }
  return true;
}

void JBullet::homeOnTarget() {
  const engine::Vec2 aim = target->sprite->position() - position();
  // Standing on the target there is no angle to turn to; keep the course.
  if (aim.x == 0 && aim.y == 0) return;
  // Angles run clockwise from up, which is why sine gives x and cosine gives y: 90 degrees yields
  // dirX 1 and dirY about 0, straight right.
  const float a = JTower::countRotation(0, 0, aim.y, aim.x);
  setRotation(a);
  const float radians = a * std::numbers::pi_v<float> / 180;
  dirY = std::cos(radians);
  dirX = std::sin(radians);
}

bool JBullet::countDamate(GameRunLayer* layer) {
  if (targetBarrier && hitBarrier(layer)) return true;
  return target && hitMonster(layer);
}

bool JBullet::hitBarrier(GameRunLayer* layer) {
  if (finished || !targetBarrier->box().contains(position())) return false;
  doBarrierBuffs(layer);
  targetBarrier->costHp(damage, layer);
  if (flightSprite) flightSprite->stopAllActions();
  setVisible(false);
  setPosition(targetBarrier->blockCentre());
  effectAnimation = setBulletEffect();
  targetBarrier->addBulletAnimation(effectAnimation.get());
  finished = true;
  return true;
}

bool JBullet::hitMonster(GameRunLayer* layer) {
  if (finished || target->isDead || !touchesTarget()) return false;
  // Must precede the damage: a killing hit reaches die, which calls removeAllBuffs, and an effect
  // added later would land on a dead monster.
  doBuffs();
  target->costHp(damage, layer, attackerKind);
  setVisible(false);
  setPosition(target->sprite->position());
  effectAnimation = setBulletEffect();
  // Shared hit animations already play once; only a kind's own is changed.
  if (effectAnimation->loops() != 1) effectAnimation->setLoops(1);
  // The monster ignores this once its hit points are gone, so a killing hit shows no hit picture.
  target->addBulletAnimation(effectAnimation.get());
  finished = true;
  return true;
}

bool JBullet::touchesTarget() const { return target->sprite->boundingBox().contains(position()); }

// Needs at least two params, strength then duration in seconds, and an effectType set beforehand:
// the default -1 matches none of the JBUff type tests.
void JBullet::addBufToEnity(JEnity* monster) {
  const float value = static_cast<float>(params[0]);
  const float duration = static_cast<float>(params[1]);
  if (strengthenExisting(monster->buffs, effectType, value, duration)) return;
  JBUff* buff = JBUff::create(effectType, value, duration, attackerKind);
  buff->display = loopingSprite("inkfishbuff", kBuffFrames, kBuffFrameDelay);
  buff->display->setPosition(monster->sprite->contentSize().width * 0.5f, kBuffDisplayHeight);
  monster->sprite->addChild(buff->display.get());
  monster->buffs.emplace_back(buff);
}

// Positions exactly on the border still count as inside.
bool JBullet::isOutsideWindow(engine::Vec2 p) {
  const engine::Size window = engine::Director::instance().visibleSize();
  return p.x < 0 || p.x > window.width || p.y < 0 || p.y > window.height;
}
