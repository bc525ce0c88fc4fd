#pragma once
// One timed effect on a monster or an obstacle: a slow, a hold or damage
// over time, with the looping picture that shows it. Projectiles create the
// records; the monster or obstacle that carries one counts its time down
// every frame and drops it when it runs out.
//
// The carrier's effect list owns the record, and the record holds its
// display; whoever drops the record takes the display out of the scene
// first, so both go together.

#include "engine/core/ref.h"
#include "engine/render/sprite.h"

class JBUff : public engine::Ref {
 public:
  // What a record of each type does on a monster; obstacles take only the
  // damage over time.
  static bool isSlow(int type) { return type == 0 || type == 1; }
  static bool isHold(int type) { return type == 3 || type == 11 || type == 12; }
  static bool isDamageOverTime(int type) { return type == 9 || type == 10; }

  static JBUff* create(int type, float value, float remaining, int attackerKind);
  bool init(int type, float value, float remaining, int attackerKind);

  // The factor a slow of this strength leaves of a monster's speed: value is
  // in ten-thousandths.
  float slowFactor() const { return 1.0f - value / 10000.0f; }

  int type = -1;
  // Slow strength or damage per second of game time, or the chance that
  // created a hold.
  float value = 0;
  // Seconds of game time left.
  float remaining = 0;
  engine::RefPtr<engine::Sprite> display;
  int attackerKind = 0;                // tower kind × 100
};
