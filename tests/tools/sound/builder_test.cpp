// The sound builder end to end: recipe files in, real Ogg Vorbis and MP3
// files out, decoded back with the reference decoder and the game's mixer;
// broken recipes fail naming themselves.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>

#include "sound_test_support.h"
#include "tools/sound/sound_builder.h"
#include "tools/sound/sound_recipe.h"

namespace {

namespace fs = std::filesystem;
using sound_test::decodeVorbis;
using sound_test::readBytes;
using sound_test::writeText;

// Runs the builder on recipe files in a temporary folder and checks its output by decoding it
// again. Each test goes through runBuild, which hands back the result code together with the text
// printed to stderr, so a failing build can be judged by its message. The fixture supplies the
// folders, and the text below serves as a known good input with one Ogg effect and one MP3 loop.
// The last test leaves the fixture aside, builds the game's recipes and compares each decoded file
// with the recipe parsed separately from the same folder.
const char* kTwoSounds = R"([
  {"file": "sound/pop.OGG", "kind": "effect",
   "recipe": {"length": 0.25, "layers": [{"wave": "sine", "glide": 12, "notes": [[0, "A4", 0.1]]}]}},
  {"file": "sound/tune.mp3", "kind": "music", "loop": true,
   "recipe": {"rate": 44100, "channels": 2, "bpm": 120, "bars": 2,
              "layers": [{"wave": "triangle", "adsr": [0.2, 0.2, 0.8, 0.6],
                          "notes": [[0, ["A3", "E4"], 3.5], [4, ["F3", "C4"], 3.5]]}]}}])";

struct Build {
  // Starts as a failure, so a Build that was never filled in cannot pass for a successful one.
  int result = -1;
  std::string errors;
};

// The capture has to be closed by GetCapturedStderr before another can start, as GoogleTest allows
// one stderr capture at a time. Nothing here may return between the two calls.
Build runBuild(const std::string& recipes, const std::string& out) {
  testing::internal::CaptureStderr();
  Build build;
  build.result = buildSounds(recipes, out);
  build.errors = testing::internal::GetCapturedStderr();
  return build;
}

class SoundBuild : public ::testing::Test {
 protected:
  // Makes the recipe folder but not the output folder, so the builder has to create that one
  // itself, "sound" subfolder included.
  void SetUp() override { fs::create_directories(recipes()); }
  std::string recipes() const { return (dir.path() / "recipes").string(); }
  std::string out() const { return (dir.path() / "out").string(); }
  testing_support::TempDir dir;
};

TEST_F(SoundBuild, AnEffectDecodesToItsLengthAndIsHeard) {
  writeText(recipes() + "/all.json", kTwoSounds);
  Build build = runBuild(recipes(), out());
  ASSERT_EQ(build.result, 0) << build.errors;
  sound_test::Decoded pop = decodeVorbis(out() + "/sound/pop.OGG");
  ASSERT_TRUE(pop.ok);
  EXPECT_EQ(pop.rate, 22050);
  EXPECT_EQ(pop.channels, 1);
  // The recipe gives no rate, so the default of 22050 applies: 0.25 s is 5512.5 samples, which
  // lround takes up to 5513.
  EXPECT_EQ(pop.left.size(), static_cast<size_t>(std::lround(0.25 * 22050)));
  EXPECT_GT(sound_test::peak(pop.left), 0.5f);
  // 2205 samples are the first 0.1 s, the span of the one note; the rest of the file may be quiet.
  EXPECT_GT(sound_test::rms(pop.left, 0, 2205), 0.1);
}

TEST_F(SoundBuild, AnMp3HasWholeFramesAndPlaysInTheMixer) {
  writeText(recipes() + "/all.json", kTwoSounds);
  ASSERT_EQ(runBuild(recipes(), out()).result, 0);
  std::string path = out() + "/sound/tune.mp3";
  std::string bytes = readBytes(path);
  int rate = 0;
  // A broken header or a cut last frame gives -1, which the lower bound below turns into a
  // failure.
  int frames = sound_test::countMp3Frames(bytes, rate);
  EXPECT_EQ(rate, 44100);
  // Four seconds of 1152-sample frames, plus the information frame and the
  // encoder's delay and padding.
  EXPECT_GE(frames, 4 * 44100 / 1152);
  // 4 * 44100 / 1152 is 153 in whole numbers, so 153 to 159 frames pass.
  EXPECT_LE(frames, 4 * 44100 / 1152 + 6);
  // A missing tag gives npos, which is far above 64, so the comparison also covers "not found".
  EXPECT_TRUE(bytes.find("Info") < 64 || bytes.find("Xing") < 64) << "no information frame";

  // Must come before SDL_Init, which picks the audio driver. The dummy driver lets the test run on
  // machines without a sound device.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
  // Two bars of four beats at 120 per minute last 4 s. The tolerance of 0.1 s is a little under
  // four MP3 frames of 26 ms.
  EXPECT_NEAR(Mix_MusicDuration(music), 4.0, 0.1);
  Mix_FreeMusic(music);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(SoundBuild, AnMp3LoopDecodesToItsExactLengthAndJoinsItsStart) {
  writeText(recipes() + "/all.json", kTwoSounds);
  ASSERT_EQ(runBuild(recipes(), out()).result, 0);
  sound_test::Decoded tune = sound_test::decodeMp3(out() + "/sound/tune.mp3");
  ASSERT_TRUE(tune.ok);
  EXPECT_EQ(tune.rate, 44100);
  EXPECT_EQ(tune.channels, 2);
  // Gapless: no encoder delay at the start, no padding at the end.
  ASSERT_EQ(tune.left.size(), 4u * 44100);
  // Looped playback steps from the last sample to the first, so that step may be no larger than
  // one already inside the tune. The size check above also guarantees that front and back exist.
  EXPECT_LE(std::abs(tune.left.front() - tune.left.back()), sound_test::largestStep(tune.left));
  size_t window = 441;
  // Compares the first and last 10 ms. The last chord is held until beat 7.5, or 3.75 s, and the
  // first one fades in, so the levels can match only if the end of the last chord sounds on over
  // the start.
  EXPECT_NEAR(sound_test::rms(tune.left, 0, window) / sound_test::rms(tune.left, tune.left.size() - window, window),
              1.0, 0.35);
}

TEST_F(SoundBuild, SameRecipesWriteTheSameBytes) {
  writeText(recipes() + "/all.json", kTwoSounds);
  ASSERT_EQ(runBuild(recipes(), out()).result, 0);
  // Read before the second build, which writes to the same paths. Anything that varies between
  // runs, such as a random stream serial number in the Ogg file, would show up as a difference.
  std::string ogg = readBytes(out() + "/sound/pop.OGG");
  std::string mp3 = readBytes(out() + "/sound/tune.mp3");
  ASSERT_EQ(runBuild(recipes(), out()).result, 0);
  EXPECT_EQ(readBytes(out() + "/sound/pop.OGG"), ogg);
  EXPECT_EQ(readBytes(out() + "/sound/tune.mp3"), mp3);
}

TEST_F(SoundBuild, ABrokenRecipeFailsNamingItsFileAndEntry) {
  writeText(recipes() + "/good.json", kTwoSounds);
  writeText(recipes() + "/towers.json", R"([{"file": "sound/bad.OGG", "kind": "effect",
    "recipe": {"length": 0.2, "layers": [{"wave": "sine", "notes": [[0, "Z9", 0.1]]}]}}])");
  Build build = runBuild(recipes(), out());
  EXPECT_NE(build.result, 0);
  // The parser receives text without a file name, so "towers.json" is put in front by the builder;
  // the rest is the parser's own message.
  EXPECT_NE(build.errors.find("towers.json: entry 0 (sound/bad.OGG): \"Z9\" is not a note"), std::string::npos)
      << build.errors;
  // The good recipes are still built.
  EXPECT_TRUE(fs::exists(out() + "/sound/pop.OGG"));
}

TEST_F(SoundBuild, TwoRecipesForOneFileFail) {
  writeText(recipes() + "/a.json", kTwoSounds);
  writeText(recipes() + "/b.json", kTwoSounds);
  Build build = runBuild(recipes(), out());
  EXPECT_NE(build.result, 0);
  // Blaming b.json requires a.json to be handled first, whatever order the file system lists them
  // in.
  EXPECT_NE(build.errors.find("b.json: sound/pop.OGG: made by an earlier recipe too"), std::string::npos)
      << build.errors;
}

TEST_F(SoundBuild, UnreadableRecipeFolderFails) {
  Build build = runBuild((dir.path() / "absent").string(), out());
  EXPECT_NE(build.result, 0);
  EXPECT_NE(build.errors.find("absent"), std::string::npos);
}

// The game's own recipes: every file is written, decodes to its recipe's
// rate, channels and exact length, is heard, and the whole set stays small.
TEST(GameSoundBuild, EverySoundIsBuiltAndTheSetStaysSmall) {
  std::map<std::string, sound::SoundRecipe> recipes;
  for (const auto& entry : fs::directory_iterator(sound_test::kRecipeDir)) {
    if (entry.path().extension() != ".json") continue;
    std::vector<sound::SoundRecipe> parsed;
    ASSERT_EQ(sound::parseRecipeFile(readBytes(entry.path().string()), parsed), "") << entry.path();
    // Keyed by output file, so two recipes for one file would collapse into one entry and upset
    // the count at the end.
    for (auto& r : parsed) recipes[r.file] = r;
  }
  testing_support::TempDir dir;
  Build build = runBuild(sound_test::kRecipeDir, dir.path().string());
  ASSERT_EQ(build.result, 0) << build.errors;
  uintmax_t total = 0;
  for (const auto& [file, recipe] : recipes) {
    std::string path = (dir.path() / file).string();
    ASSERT_TRUE(fs::exists(path)) << file;
    total += fs::file_size(path);
    // The comparison is case-sensitive; every name not ending in exactly ".mp3" is decoded as
    // Vorbis, ".OGG" included.
    bool mp3 = fs::path(file).extension() == ".mp3";
    sound_test::Decoded decoded = mp3 ? sound_test::decodeMp3(path) : decodeVorbis(path);
    ASSERT_TRUE(decoded.ok) << file;
    EXPECT_EQ(decoded.rate, recipe.rate) << file;
    EXPECT_EQ(decoded.channels, recipe.channels) << file;
    // Holds for MP3 too, because decodeMp3 cuts the encoder's delay and padding.
    EXPECT_EQ(decoded.left.size(), static_cast<size_t>(std::lround(recipe.length * recipe.rate))) << file;
    EXPECT_GT(sound_test::peak(decoded.left), 0.2f) << file;
  }
  // Adding or removing a game sound means changing this number.
  EXPECT_EQ(recipes.size(), 52u);
  EXPECT_LT(total, 3u * 1024 * 1024);
}

}  // namespace
