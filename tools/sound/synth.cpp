/*
 * Turns a recipe into finished samples. Each note is rendered as its own mono voice, then added
 * into the channels from its start frame with its layer's pan gains. The sum may go beyond 1 while
 * mixing, since nothing clips it. Echo runs before the peak scaling because it can change which
 * sample is loudest, and a sound that doesn't loop is faded last.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound/filters.h"
#include "tools/sound/voice.h"

namespace sound {

namespace {

constexpr double kTailFadeSeconds = 0.008;

// Equal-power gains of a pan position for each output channel.
std::vector<float> panGains(double pan, size_t channels) {
  if (channels == 1) return {1.0f};
  // Maps -1..1 to 0..pi/2. The centre gives cos(pi/4) * sqrt2 = 1 on both sides; hard left gives
  // about 1.41 and 0.
  double angle = (pan + 1) * std::numbers::pi / 4;
  return {static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
          static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
}

void mixVoice(const std::vector<float>& voice, size_t start, const std::vector<float>& gains, bool loop, Pcm& pcm) {
  size_t frames = pcm.frames();
  for (size_t c = 0; c < pcm.channels.size(); ++c) {
    std::vector<float>& channel = pcm.channels[c];
    for (size_t i = 0; i < voice.size(); ++i) {
      size_t at = start + i;
      if (at >= frames) {
        if (!loop) break;
        // The remainder lets a voice longer than the sound wrap repeatedly: with 100 frames, 250
        // lands on 50.
        at %= frames;
      }
      channel[at] += voice[i] * gains[c];
    }
  }
}

void scaleToPeak(double peak, Pcm& pcm) {
  float loudest = 0;
  for (const auto& channel : pcm.channels) {
    for (float s : channel) loudest = std::max(loudest, std::abs(s));
  }
  // A silent mix stays as it is, which avoids dividing by zero.
  if (loudest <= 0) return;
  float scale = static_cast<float>(peak / loudest);
  for (auto& channel : pcm.channels) {
    for (float& s : channel) s *= scale;
  }
}

void fadeTail(Pcm& pcm) {
  size_t fade = std::min(pcm.frames(), static_cast<size_t>(kTailFadeSeconds * pcm.rate));
  for (auto& channel : pcm.channels) {
    // Counts back from the end, so the last sample is multiplied by 0.
    for (size_t i = 0; i < fade; ++i) channel[channel.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
}

}  // namespace

Pcm renderSound(const SoundRecipe& recipe) {
  Pcm pcm;
  pcm.rate = recipe.rate;
  size_t frames = static_cast<size_t>(std::lround(recipe.length * recipe.rate));
  pcm.channels.assign(recipe.channels, std::vector<float>(frames, 0.0f));
  for (const Layer& layer : recipe.layers) {
    std::vector<float> gains = panGains(layer.instrument.pan, pcm.channels.size());
    for (const Note& note : layer.notes) {
      size_t start = static_cast<size_t>(std::lround(note.start * recipe.rate));
      mixVoice(renderVoice(layer.instrument, note, recipe.rate), start, gains, recipe.loop, pcm);
    }
  }
  for (auto& channel : pcm.channels) applyEcho(recipe.echo, recipe.rate, recipe.loop, channel);
  scaleToPeak(recipe.peak, pcm);
  if (!recipe.loop) fadeTail(pcm);
  return pcm;
}

}  // namespace sound
