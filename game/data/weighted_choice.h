#pragma once
// The game's weighted choice, used wherever an assembly member or a summon
// row is picked: one draw r = int(Util::getRandom()), then the weights are
// added up in order and the first entry at which the sum reaches r wins.

#include "game/data/util.h"

// The index chosen among `count` entries whose weights `weightAt(i)` gives
// (in ten-thousandths), or -1 when the weights run out before the sum
// reaches the draw; each caller has its own fallback for that.
template <typename WeightAt>
int weightedChoice(int count, WeightAt weightAt) {
  const int draw = static_cast<int>(Util::getRandom());
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    sum += weightAt(i);
    if (sum >= draw) return i;
  }
  return -1;
}
