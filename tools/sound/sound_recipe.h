#pragma once
// A sound recipe: what the synthesiser plays to make one sound file. A sound
// is a set of layers; each layer is one instrument (an oscillator with its
// envelope, pitch movement and filter) playing a list of notes. The whole
// sound may pass through an echo. Music recipes count time in beats and may
// loop; effect recipes count time in seconds.

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

enum class Wave { sine, triangle, square, saw, noise, pluck };

struct Envelope {
  double attack = 0.005;  // seconds from silence to full
  double decay = 0.1;     // seconds from full to the sustain level
  double sustain = 0.7;   // level held while the note is held
  double release = 0.1;   // seconds from the note's end to silence
};

struct Filter {
  enum class Kind { none, lowpass, highpass, bandpass };
  Kind kind = Kind::none;
  double cutoff = 1000;   // Hz at the note's start
  double cutoffEnd = 0;   // Hz at the note's end; 0 keeps the cutoff fixed
  double q = 0.707;
};

struct Instrument {
  Wave wave = Wave::sine;
  double duty = 0.5;          // square: the share of the period spent high
  Envelope envelope;
  double gain = 0.5;
  double pan = 0;             // -1 left to 1 right
  double glide = 0;           // semitones the pitch moves over the held note
  double vibratoRate = 0;     // Hz
  double vibratoDepth = 0;    // semitones
  double tremoloRate = 0;     // Hz
  double tremoloDepth = 0;    // 0 to 1
  double fmRatio = 0;         // sine only: modulator frequency / carrier frequency
  double fmIndex = 0;         // modulation depth at the note's start
  double fmDecay = 0;         // how fast the depth fades, per second
  double detune = 0;          // cents: a second oscillator this far above, for width
  double damping = 0.5;       // pluck: 0 rings long, 1 dies at once
  Filter filter;
  uint32_t seed = 1;          // noise and pluck start from this seed
};

struct Note {
  double start = 0;   // seconds
  double length = 0;  // seconds the note is held (the release follows)
  double frequency = 440;
  double velocity = 1;
};

struct Layer {
  Instrument instrument;
  std::vector<Note> notes;
};

struct Echo {
  double delay = 0;  // seconds; 0 is no echo
  double feedback = 0;
  double mix = 0;
};

struct SoundRecipe {
  std::string file;    // path under the asset root, e.g. "sound/coin.OGG"
  bool music = false;
  bool loop = false;   // the end runs into the start without a seam
  int rate = 22050;
  int channels = 1;
  double length = 0;   // seconds
  double peak = 0.7;   // the loudest sample after mixing
  Echo echo;
  std::vector<Layer> layers;
};

// The frequency of a note name such as "A4", "F#3" or "Bb5"; 0 when the
// name is not a note.
double noteFrequency(const std::string& name);

// Parses a recipe file: a JSON array of entries
//   {"file": ..., "kind": "effect" | "music", "loop": bool, "recipe": {...}}
// Returns an empty string on success, else one line naming the entry and
// what is wrong with it.
std::string parseRecipeFile(const std::string& text, std::vector<SoundRecipe>& out);

// True when `file` ends in `suffix` (given in lower case), in any letter case.
bool endsWithIgnoringCase(const std::string& file, const std::string& suffix);

}  // namespace sound
