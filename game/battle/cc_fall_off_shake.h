#pragma once
// A shake that starts at full strength and dies away linearly to nothing
// over its duration: the play field's jolt when something heavy lands.

#include "game/battle/cc_shake.h"

class CCFallOffShake : public CCShake {
 public:
  static CCFallOffShake* create(float duration, float strength);
  static CCFallOffShake* createWithStrength(float duration, float strengthX, float strengthY);

  // The strength follows the action's own clock, not the progress given.
  void update(float progress) override;
};
