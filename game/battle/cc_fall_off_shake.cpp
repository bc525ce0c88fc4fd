/*
 * Replaces the growing scale of the plain shake with one that shrinks as time runs out: 0.5 s into
 * a 2 s shake the offsets are scaled by 0.75, and past the end the scale stays at 0.
 */
#include "game/battle/cc_fall_off_shake.h"

#include <algorithm>

CCFallOffShake* CCFallOffShake::create(float duration, float strength) {
  return createWithStrength(duration, strength, strength);
}

CCFallOffShake* CCFallOffShake::createWithStrength(float duration, float strengthX, float strengthY) {
  return engine::makeAutoreleased<CCFallOffShake>(duration, strengthX, strengthY);
}

void CCFallOffShake::update(float) {
  float rate = std::max(0.0f, (duration_ - elapsed_) / duration_);
  shakeScaledBy(rate);
}
