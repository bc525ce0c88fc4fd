// The synthesiser: repeatable output, loudness, loops without a seam, and
// the game's own recipes within their length and seam limits.
#include <gtest/gtest.h>

#include <filesystem>

#include "sound_test_support.h"
#include "tools/sound/synth.h"

namespace {

using sound::SoundRecipe;
using sound_test::largestStep;
using sound_test::rms;

SoundRecipe parseOne(const std::string& text) {
  std::vector<SoundRecipe> recipes;
  EXPECT_EQ(sound::parseRecipeFile(text, recipes), "");
  return recipes.empty() ? SoundRecipe{} : recipes[0];
}

// A loop whose pad chords hold across its end, with an echo: a renderer
// that cut the tails or started the echo cold would leave a seam.
const char* kPadLoop = R"([{"file": "sound/pad.mp3", "kind": "music", "loop": true,
  "recipe": {"rate": 22050, "channels": 2, "bpm": 120, "bars": 2, "beatsPerBar": 4,
             "echo": {"delay": 0.75, "feedback": 0.5, "mix": 0.4},
             "layers": [{"wave": "saw", "detune": 8, "adsr": [0.5, 0.2, 0.8, 1.5], "gain": 0.3,
                         "filter": {"type": "lowpass", "cutoff": 900},
                         "notes": [[0, ["C3", "G3"], 3.5], [4, ["F3", "A3"], 3.9]]},
                        {"wave": "pluck", "notes": [[7.5, "E5", 0.5]]}]}}])";

TEST(Synth, SameRecipeGivesTheSameSamples) {
  SoundRecipe recipe = parseOne(kPadLoop);
  sound::Pcm first = sound::renderSound(recipe);
  sound::Pcm second = sound::renderSound(recipe);
  EXPECT_EQ(first.channels, second.channels);
}

TEST(Synth, RendersTheRecipeLengthScaledToItsPeak) {
  SoundRecipe recipe = parseOne(R"([{"file": "sound/x.OGG", "kind": "effect",
    "recipe": {"length": 0.3, "peak": 0.6, "layers": [{"wave": "noise", "gain": 3, "notes": [[0, "A4", 0.3]]}]}}])");
  sound::Pcm pcm = sound::renderSound(recipe);
  ASSERT_EQ(pcm.channels.size(), 1u);
  EXPECT_EQ(pcm.frames(), static_cast<size_t>(std::lround(0.3 * 22050)));
  EXPECT_NEAR(sound_test::peak(pcm.channels[0]), 0.6f, 1e-5);
  // An effect cut at its end fades there instead of clicking.
  EXPECT_EQ(pcm.channels[0].back(), 0.0f);
}

TEST(Synth, PanPlacesALayerBetweenTheChannels) {
  SoundRecipe recipe = parseOne(R"([{"file": "sound/x.OGG", "kind": "effect",
    "recipe": {"length": 0.2, "channels": 2, "layers": [{"wave": "sine", "pan": -0.8, "notes": [[0, "A4", 0.2]]}]}}])");
  sound::Pcm pcm = sound::renderSound(recipe);
  double left = rms(pcm.channels[0], 0, pcm.frames());
  double right = rms(pcm.channels[1], 0, pcm.frames());
  EXPECT_GT(left, 5 * right);
  EXPECT_GT(right, 0);
}

TEST(Synth, APitchGlideEndsAtItsInterval) {
  // A sine gliding up an octave over its note: the zero crossings near the
  // end come twice as fast as those near the start.
  SoundRecipe recipe = parseOne(R"([{"file": "sound/x.OGG", "kind": "effect",
    "recipe": {"length": 1.0, "layers": [{"wave": "sine", "glide": 12, "adsr": [0, 0, 1, 0],
                                        "notes": [[0, 200, 1.0]]}]}}])");
  sound::Pcm pcm = sound::renderSound(recipe);
  auto crossings = [&](size_t from, size_t count) {
    int n = 0;
    for (size_t i = from + 1; i < from + count; ++i) n += (pcm.channels[0][i - 1] < 0) != (pcm.channels[0][i] < 0);
    return n;
  };
  size_t window = 2205;  // 0.1 s
  EXPECT_NEAR(crossings(0, window), 2 * 200 * 0.1 * 1.03, 4);  // about 206 Hz over the first tenth
  EXPECT_NEAR(crossings(pcm.frames() - window - 200, window), 2 * 400 * 0.1 * 0.97, 4);
}

// The seam of a loop: the step from the last sample to the first is no
// bigger than the steps inside, and the level just before the end matches
// the level just after the start.
void expectSeamless(const sound::Pcm& pcm, const std::string& name) {
  size_t window = pcm.rate / 50;  // 20 ms
  for (const std::vector<float>& channel : pcm.channels) {
    float seam = std::abs(channel.front() - channel.back());
    EXPECT_LE(seam, largestStep(channel)) << name;
    double end = rms(channel, channel.size() - window, window);
    double start = rms(channel, 0, window);
    EXPECT_GT(start, 0.01) << name << ": the loop starts in silence";
    EXPECT_NEAR(end / start, 1.0, 0.35) << name;
  }
}

TEST(Synth, ALoopRunsFromItsEndIntoItsStart) {
  expectSeamless(sound::renderSound(parseOne(kPadLoop)), "pad loop");
}

TEST(Synth, WithoutWrappingTheSameLoopWouldHaveASeam) {
  // The same recipe rendered as a one-shot: the held chord starts from
  // silence while the end still rings, which the seam check must catch.
  SoundRecipe recipe = parseOne(kPadLoop);
  recipe.loop = false;
  sound::Pcm pcm = sound::renderSound(recipe);
  size_t window = pcm.rate / 50;
  double end = rms(pcm.channels[0], pcm.frames() - 2 * window, window);
  double start = rms(pcm.channels[0], 0, window);
  EXPECT_GT(end, 2 * start);
}

std::vector<SoundRecipe> gameRecipes() {
  std::vector<SoundRecipe> all;
  for (const auto& entry : std::filesystem::directory_iterator(sound_test::kRecipeDir)) {
    if (entry.path().extension() != ".json") continue;
    std::string error = sound::parseRecipeFile(sound_test::readBytes(entry.path().string()), all);
    EXPECT_EQ(error, "") << entry.path();
  }
  return all;
}

TEST(GameSounds, EffectsAreShortAndLoopsLastWholeBarsOfEightToThirtySeconds) {
  std::vector<SoundRecipe> recipes = gameRecipes();
  ASSERT_FALSE(recipes.empty());
  for (const SoundRecipe& r : recipes) {
    if (!r.music) {
      EXPECT_GE(r.length, 0.05) << r.file;
      EXPECT_LE(r.length, 1.5) << r.file;
      EXPECT_FALSE(r.loop) << r.file;
    } else if (r.loop) {
      EXPECT_GE(r.length, 8) << r.file;
      EXPECT_LE(r.length, 30) << r.file;
    }
  }
}

// A constant offset would thump when a sound starts and stops.
TEST(GameSounds, OneShotsCarryNoConstantOffset) {
  for (const SoundRecipe& r : gameRecipes()) {
    if (r.loop) continue;
    sound::Pcm pcm = sound::renderSound(r);
    for (const std::vector<float>& channel : pcm.channels) {
      double sum = 0;
      for (float s : channel) sum += s;
      EXPECT_LT(std::abs(sum / channel.size()), 0.01) << r.file;
    }
  }
}

// The same notes played three times over without wrapping: what a listener
// hears when the loop comes round, tails and echoes included. Starts are
// kept on the very samples the loop puts them on.
SoundRecipe playedThreeTimes(SoundRecipe recipe) {
  long frames = std::lround(recipe.length * recipe.rate);
  for (sound::Layer& layer : recipe.layers) {
    std::vector<sound::Note> notes;
    for (int copy = 0; copy < 3; ++copy) {
      for (sound::Note note : layer.notes) {
        note.start = double(std::lround(note.start * recipe.rate) + copy * frames) / recipe.rate;
        notes.push_back(note);
      }
    }
    layer.notes = notes;
  }
  recipe.length = 3.0 * frames / recipe.rate;
  recipe.loop = false;
  return recipe;
}

// A music loop's level at its seam matches, and its samples equal the
// middle pass of a continuous performance (scaled alike), so the end runs
// into the start exactly as one bar runs into the next.
TEST(GameSounds, MusicLoopsJoinWithoutAJump) {
  int loops = 0;
  for (const SoundRecipe& r : gameRecipes()) {
    if (!r.loop) continue;
    ++loops;
    sound::Pcm loop = sound::renderSound(r);
    sound::Pcm played = sound::renderSound(playedThreeTimes(r));
    size_t n = loop.frames();
    for (size_t c = 0; c < loop.channels.size(); ++c) {
      const std::vector<float>& once = loop.channels[c];
      std::vector<float> middle(played.channels[c].begin() + n, played.channels[c].begin() + 2 * n);
      EXPECT_LE(std::abs(once.front() - once.back()), largestStep(once)) << r.file;
      double scale = rms(once, 0, n) / rms(middle, 0, n);
      float worst = 0;
      for (size_t i = 0; i < n; ++i) worst = std::max(worst, std::abs(once[i] - float(middle[i] * scale)));
      EXPECT_LT(worst, 0.01f) << r.file << " channel " << c;
    }
  }
  EXPECT_EQ(loops, 2);
}

}  // namespace
