#include "tools/sound/voice.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <numbers>

#include "tools/sound/filters.h"

namespace sound {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A small fixed-seed generator, so the same recipe always gives the same noise.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
  }

 private:
  uint32_t state_;
};

// Softens the jump of a square or saw edge (a polynomial band-limited step),
// which keeps the harsh aliasing out of the high notes.
double edgeCorrection(double phase, double step) {
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

double wrap(double phase) { return phase - std::floor(phase); }

// One oscillator's sample at `phase` (0 to 1), advancing `step` per sample.
double waveSample(const Instrument& in, double phase, double step, double modulation) {
  switch (in.wave) {
    case Wave::sine:
      return std::sin(kTwoPi * phase + modulation);
    case Wave::triangle:
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::saw:
      return 2 * phase - 1 - edgeCorrection(phase, step);
    case Wave::square: {
      // Centred on zero: a narrow pulse would otherwise carry a constant offset.
      double level = (phase < in.duty ? 1 : -1) - (2 * in.duty - 1);
      return level + edgeCorrection(phase, step) - edgeCorrection(wrap(phase - in.duty + 1), step);
    }
    case Wave::noise:
    case Wave::pluck:
      break;
  }
  return 0;
}

// The envelope's level at time t of a note held for `held` seconds.
double envelopeLevel(const Envelope& e, double t, double held) {
  auto sustained = [&](double at) {
    if (at < e.attack) return at / e.attack;
    if (at < e.attack + e.decay) return 1 - (1 - e.sustain) * (at - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < held) return sustained(t);
  if (e.release <= 0) return 0;
  return std::max(0.0, sustained(held) * (1 - (t - held) / e.release));
}

// The tone of the note before the envelope: oscillators with glide,
// vibrato and frequency modulation, or noise, or a plucked string.
std::vector<float> renderTone(const Instrument& in, const Note& note, int rate, size_t frames) {
  std::vector<float> out(frames);
  Noise noise(in.seed);
  if (in.wave == Wave::noise) {
    for (float& s : out) s = noise.next();
    return out;
  }
  if (in.wave == Wave::pluck) {
    // A delay line of one period, filled with noise and averaged as it circulates.
    size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(rate / note.frequency)));
    std::vector<float> line(period);
    for (float& s : line) s = noise.next();
    // The string starts without a constant offset, which it would keep while it rings.
    float offset = std::accumulate(line.begin(), line.end(), 0.0f) / period;
    for (float& s : line) s -= offset;
    float keep = static_cast<float>(1 - 0.5 * in.damping * in.damping);
    for (size_t i = 0; i < frames; ++i) {
      size_t at = i % period;
      out[i] = line[at];
      line[at] = keep * 0.5f * (line[at] + line[(at + 1) % period]);
    }
    return out;
  }
  double phases[2] = {0, 0};
  double modulatorPhase = 0;
  double detuneRatio = std::pow(2.0, in.detune / 1200);
  int voices = in.detune > 0 ? 2 : 1;
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate;
    double bend = in.glide * std::min(t / note.length, 1.0) + in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * t);
    double hz = note.frequency * std::pow(2.0, bend / 12);
    double modulation = 0;
    if (in.fmRatio > 0) {
      modulation = in.fmIndex * std::exp(-in.fmDecay * t) * std::sin(kTwoPi * modulatorPhase);
      modulatorPhase = wrap(modulatorPhase + hz * in.fmRatio / rate);
    }
    double sum = 0;
    for (int v = 0; v < voices; ++v) {
      double step = hz * (v ? detuneRatio : 1.0) / rate;
      sum += waveSample(in, phases[v], step, modulation);
      phases[v] = wrap(phases[v] + step);
    }
    out[i] = static_cast<float>(sum / voices);
  }
  return out;
}

}  // namespace

std::vector<float> renderVoice(const Instrument& in, const Note& note, int rate) {
  double seconds = note.length + in.envelope.release;
  size_t frames = static_cast<size_t>(std::ceil(seconds * rate));
  std::vector<float> out = renderTone(in, note, rate, frames);
  double scale = in.gain * note.velocity;
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate;
    double tremolo = 1 - in.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * in.tremoloRate * t));
    out[i] = static_cast<float>(out[i] * envelopeLevel(in.envelope, t, note.length) * tremolo * scale);
  }
  applyFilter(in.filter, rate, out);
  return out;
}

}  // namespace sound
