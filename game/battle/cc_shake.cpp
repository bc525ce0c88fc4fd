#include "game/battle/cc_shake.h"

#include <cstdlib>

#include "engine/core/node.h"
#include "game/data/util.h"

namespace {

// Uniform in [min, max) from the game's 48-bit generator, as every other
// random number of the game.
float randomBetween(float min, float max) {
  GetUtil();  // seeds the generator on first use
  float unit = static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);  // 31-bit draw
  return min + unit * (max - min);
}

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
  if (target_) target_->setPosition(initialX, initialY);
  IntervalAction::stop();
}

void CCShake::update(float progress) { shakeScaledBy(progress); }

void CCShake::shakeScaledBy(float scale) {
  float x = randomBetween(-strengthX, strengthX) * scale;
  float y = randomBetween(-strengthY, strengthY) * scale;
  target_->setPosition(initialX + x, initialY + y);
}
