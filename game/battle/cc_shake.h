#pragma once
// A shake: for its duration the target jumps to a fresh random offset from
// where it stood every frame, and it is put back exactly there when the
// shake stops, whether it ran out or was stopped early. The plain shake
// grows from nothing to full strength over its duration.
//
// A shake can neither be copied nor reversed: clone() gives null.

#include "engine/actions/action.h"

class CCShake : public engine::IntervalAction {
 public:
  static CCShake* create(float duration, float strength);
  static CCShake* createWithStrength(float duration, float strengthX, float strengthY);
  // The strengths are the largest offsets along x and y, in points.
  bool initWithDuration(float duration, float strengthX, float strengthY);
  bool init(float duration, float strengthX, float strengthY) {
    return initWithDuration(duration, strengthX, strengthY);
  }

  CCShake* clone() const override { return nullptr; }
  void startWithTarget(engine::Node* target) override;
  void stop() override;
  void update(float progress) override;

 protected:
  // Puts the target at a new random offset from its start, drawn within the
  // strengths times `scale` (x drawn first, then y).
  void shakeScaledBy(float scale);

  float initialX = 0, initialY = 0;
  float strengthX = 0, strengthY = 0;
};
