#pragma once
// Compressing finished samples into the files the game plays.

#include <optional>
#include <string>

#include "tools/sound/synth.h"

namespace sound {

// An Ogg Vorbis stream (variable bit rate at `quality`, -0.1 to 1), or
// nullopt when the encoder refuses the format.
std::optional<std::string> encodeVorbis(const Pcm& pcm, float quality);

// An MPEG-1 Layer III stream at a constant bit rate (kbit/s) that starts
// with an information frame carrying the encoder's delay and padding, so
// players that honour it loop the music without a gap; nullopt on failure.
std::optional<std::string> encodeMp3(const Pcm& pcm, int kbps);

}  // namespace sound
