// The SDL_mixer sound backend on SDL's dummy (soundless) device.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "desktop/sdl_audio_engine.h"
#include "engine/platform/file_system.h"
#include "support/log_capture.h"
#include "tests/support/host_process.h"

namespace {

// A short mono 16-bit sine tone as a WAV file.
void writeTone(const std::string& path, int milliseconds) {
  // Two seconds make 44100 samples and 88200 data bytes. The two put helpers write the host's byte
  // order, and WAV is little-endian, so a little-endian host is needed.
  const int rate = 22050;
  const int samples = rate * milliseconds / 1000;
  auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The 36 covers the header after this field: 4 for WAVE, 24 for the format chunk and 8 for the
  // data chunk's head.
  put32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, samples * 2);
  // Going through int16_t first keeps negative samples well defined; a negative double cast
  // straight to an unsigned type would not be.
  for (int i = 0; i < samples; ++i) put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

class SdlAudioEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must come before the engine is created, because SDL picks its driver when audio is
    // initialised.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    previousRoot_ = engine::FileSystem::instance().assetRoot();
    engine::FileSystem::instance().setAssetRoot(dir_.path().string());
    writeTone(dir_.file("tone.wav"), 2000);
    audio_ = desktop::createSdlAudioEngine();
    if (!audio_) GTEST_SKIP() << "SDL's dummy audio device did not open";
  }
  void TearDown() override {
    // The engine goes first, while the asset root and the driver setting it was made under still
    // hold.
    audio_.reset();
    engine::FileSystem::instance().setAssetRoot(previousRoot_);
    unsetenv("SDL_AUDIODRIVER");
  }

  testing_support::TempDir dir_;
  std::string previousRoot_;
  std::unique_ptr<engine::AudioEngine> audio_;
};

TEST_F(SdlAudioEngineTest, GivesEachEffectItsOwnIdAndNoneForAMissingFile) {
  int first = audio_->playEffect("tone.wav", true);
  int second = audio_->playEffect("tone.wav", false, 1.0f, -0.5f, 0.3f);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(audio_->playEffect("sound/absent.OGG"), 0);

  auto& sdl = dynamic_cast<desktop::SdlAudioEngine&>(*audio_);
  // Two plays of one file share a cache entry, and the missing file leaves none.
  EXPECT_EQ(sdl.cachedEffectCount(), 1u);
  audio_->stopEffect(first);
  audio_->unloadEffect("tone.wav");
  EXPECT_EQ(sdl.cachedEffectCount(), 0u);
  // Unloading empties the cache but doesn't restart the ids.
  EXPECT_GT(audio_->playEffect("tone.wav"), second) << "played again after unloading";
}

TEST_F(SdlAudioEngineTest, ReportsTheMusicState) {
  EXPECT_FALSE(audio_->isMusicPlaying());
  audio_->playMusic("tone.wav", true);
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->pauseMusic();
  // Paused music counts as not playing, though it can still be resumed.
  EXPECT_FALSE(audio_->isMusicPlaying());
  audio_->resumeMusic();
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->stopMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());

  audio_->playMusic("sound/absent.mp3", true);
  EXPECT_FALSE(audio_->isMusicPlaying());
}

// Stays outside the fixture, whose SetUp would select the dummy driver and open a device.
TEST(SdlAudioEngineFactory, ReturnsNullWithOneLogLineWhenNoDeviceOpens) {
  testing_support::TempDir dir;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::unique_ptr<engine::AudioEngine> audio;
  std::vector<std::string> log =
      testing_support::logLinesOf([&] { audio = desktop::createSdlAudioEngine(); });
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(audio, nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no sound"), std::string::npos) << log[0];
}

}  // namespace
