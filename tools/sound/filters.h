#pragma once
// Sound processing that keeps state from sample to sample: the resonant
// two-pole filter of an instrument and the echo of a whole sound.

#include <vector>

#include "tools/sound/sound_recipe.h"

namespace sound {

// A two-pole filter whose cutoff may move; the coefficients follow the
// standard analogue-prototype (bilinear) designs.
class Biquad {
 public:
  Biquad(Filter::Kind kind, double q, int rate) : kind_(kind), q_(q), rate_(rate) {}
  void setCutoff(double hz);
  float process(float x);

 private:
  Filter::Kind kind_;
  double q_;
  int rate_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs the filter over the samples in place; the cutoff slides exponentially
// from its start to its end value over the samples when it has an end.
void applyFilter(const Filter& filter, int rate, std::vector<float>& samples);

// A feedback echo over one channel. A looping sound is echoed as if it had
// already played once, so the repeats at its start are those its end leaves.
void applyEcho(const Echo& echo, int rate, bool loop, std::vector<float>& samples);

}  // namespace sound
