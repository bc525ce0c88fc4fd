/*
 * Filters and echoes one channel of samples in place. applyFilter runs a single Biquad over the
 * buffer, moving its cutoff as it goes, and applyEcho feeds the samples through a ring buffer one
 * delay long. Their state lasts for one call, so each channel needs a call of its own.
 */
#include "tools/sound/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

void Biquad::setCutoff(double hz) {
  // The clamp keeps the angle above 0 and below pi, where the design breaks down; at 44100 Hz the
  // highest cutoff is 19845 Hz.
  double w = 2 * std::numbers::pi * std::clamp(hz, 20.0, rate_ * 0.45) / rate_;
  double alpha = std::sin(w) / (2 * q_);
  double c = std::cos(w);
  double a0 = 1 + alpha;
  switch (kind_) {
    case Filter::Kind::lowpass:
      b0_ = (1 - c) / 2, b1_ = 1 - c, b2_ = (1 - c) / 2;
      break;
    case Filter::Kind::highpass:
      b0_ = (1 + c) / 2, b1_ = -(1 + c), b2_ = (1 + c) / 2;
      break;
    case Filter::Kind::bandpass:  // unit gain at the centre
      b0_ = alpha, b1_ = 0, b2_ = -alpha;
      break;
    case Filter::Kind::none:
      b0_ = a0, b1_ = 0, b2_ = 0;
      break;
  }
  b0_ /= a0, b1_ /= a0, b2_ /= a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must be shifted first, or x2_ and y2_ would receive the new sample.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return static_cast<float>(y);
}

void applyFilter(const Filter& filter, int rate, std::vector<float>& samples) {
  if (filter.kind == Filter::Kind::none || samples.empty()) return;
  Biquad biquad(filter.kind, filter.q, rate);
  double end = filter.cutoffEnd > 0 ? filter.cutoffEnd : filter.cutoff;
  // The logarithm makes the slide even in pitch: from 200 to 3200 Hz, the halfway point is 800 Hz.
  // Without an end value the ratio is 0 and the cutoff stays put.
  double ratio = std::log(end / filter.cutoff);
  // Recomputing the coefficients every few samples is smooth enough for sweeps.
  constexpr size_t kStep = 16;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (i % kStep == 0) biquad.setCutoff(filter.cutoff * std::exp(ratio * i / samples.size()));
    samples[i] = biquad.process(samples[i]);
  }
}

void applyEcho(const Echo& echo, int rate, bool loop, std::vector<float>& samples) {
  size_t delay = static_cast<size_t>(std::lround(echo.delay * rate));
  if (delay == 0 || echo.mix <= 0 || samples.empty()) return;
  std::vector<float> line(delay, 0.0f);  // the repeats still to come, one delay ahead
  size_t n = samples.size();
  std::vector<float> dry = samples;
  size_t passes = loop ? 2 : 1;
  size_t at = 0;
  for (size_t pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      float wet = line[at];
      line[at] = dry[i] + static_cast<float>(echo.feedback) * wet;
      at = (at + 1) % delay;
      // For a loop, the first pass just fills the line with the tail, and `at` runs on into the
      // second pass, which writes the result.
      if (pass + 1 == passes) samples[i] = dry[i] + static_cast<float>(echo.mix) * wet;
    }
  }
}

}  // namespace sound
