#pragma once
// Mixing a recipe into finished samples.

#include <vector>

#include "tools/sound/sound_recipe.h"

namespace sound {

// Channels of float samples in [-1, 1], one vector per channel.
struct Pcm {
  int rate = 22050;
  std::vector<std::vector<float>> channels;
  size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Plays every note of every layer, pans it, echoes the mix and scales it so
// that its loudest sample is the recipe's peak. A looping sound wraps every
// tail that runs past its end round to its start, so the last sample leads
// straight into the first; any other sound fades out over its last few
// milliseconds and is cut there.
Pcm renderSound(const SoundRecipe& recipe);

}  // namespace sound
