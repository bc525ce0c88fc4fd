/*
 * Shakes a node by placing it, at each update, at its remembered start plus a random offset.
 * startWithTarget() records that start, update() passes its progress on as the scale, and stop()
 * restores the start, so other moves of the node during a shake are overwritten.
 */
#include "game/battle/cc_shake.h"

#include "engine/core/node.h"
#include "game/data/util.h"

namespace {

float randomBetween(float min, float max) { return min + Util::getRandomUnit() * (max - min); }

}  // namespace

CCShake* CCShake::create(float duration, float strength) {
  return createWithStrength(duration, strength, strength);
}

CCShake* CCShake::createWithStrength(float duration, float strengthX, float strengthY) {
  return engine::makeAutoreleased<CCShake>(duration, strengthX, strengthY);
}

bool CCShake::initWithDuration(float duration, float strengthX_, float strengthY_) {
  if (!IntervalAction::initWithDuration(duration)) return false;
  strengthX = strengthX_;
  strengthY = strengthY_;
  return true;
}

void CCShake::startWithTarget(engine::Node* target) {
  IntervalAction::startWithTarget(target);
  initialX = target->position().x;
  initialY = target->position().y;
}

void CCShake::stop() {
  // Done before the base class's stop(), while target_ still names the shaken node.
  if (target_) target_->setPosition(initialX, initialY);
  IntervalAction::stop();
}

void CCShake::update(float progress) { shakeScaledBy(progress); }

void CCShake::shakeScaledBy(float scale) {
  // With strengthX 4, a draw of 0.25 gives -2, and a scale of 0.5 makes it -1.
  float x = randomBetween(-strengthX, strengthX) * scale;
  float y = randomBetween(-strengthY, strengthY) * scale;
  target_->setPosition(initialX + x, initialY + y);
}
