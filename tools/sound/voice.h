#pragma once
// One note of one instrument, rendered on its own: the oscillator with its
// pitch movement, the envelope, tremolo and the filter. The mixer places the
// result in the sound.

#include <vector>

#include "tools/sound/sound_recipe.h"

namespace sound {

// Mono samples of the note from its start to the end of its release.
std::vector<float> renderVoice(const Instrument& instrument, const Note& note, int rate);

}  // namespace sound
