// The audio service: the silent engine's music state and the process-wide
// accessor.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/audio_engine.h"

namespace {

using engine::SilentAudioEngine;

// Walks through the states in order, since each check builds on the calls before it. Resuming
// takes effect only on paused music, not before the first play or after a stop.
TEST(SilentAudioEngine, KeepsTheMusicStateARealEngineWouldReport) {
  SilentAudioEngine audio;
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_FALSE(audio.isMusicPlaying()) << "resuming with no music started";

  audio.playMusic("sound/bg_main.mp3", true);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.rewindMusic();
  EXPECT_FALSE(audio.isMusicPlaying()) << "rewinding keeps paused music paused";
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());

  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_FALSE(audio.isMusicPlaying()) << "stopped music does not resume";

  audio.playMusic("sound/win.OGG", false);
  EXPECT_TRUE(audio.isMusicPlaying());
}

TEST(SilentAudioEngine, PlaysNoEffects) {
  SilentAudioEngine audio;
  EXPECT_EQ(audio.playEffect("sound/coin.OGG", false, 1.0f, 0.0f, 1.0f), 0);
}

TEST(AudioEngineAccessor, IsSilentUntilAnotherIsInstalledAndAfterReset) {
  // The cast yields null for any other type, so this checks the kind of engine without knowing the
  // object.
  EXPECT_NE(dynamic_cast<SilentAudioEngine*>(&engine::audioEngine()), nullptr);

  auto installed = std::make_unique<SilentAudioEngine>();
  // Taken before the move, which leaves the unique_ptr empty and hands ownership over.
  engine::AudioEngine* expected = installed.get();
  engine::setAudioEngine(std::move(installed));
  EXPECT_EQ(&engine::audioEngine(), expected);
  // Music is started so that the last check can tell a new silent engine from this one.
  engine::audioEngine().playMusic("sound/bg_main.mp3", true);
  EXPECT_TRUE(engine::audioEngine().isMusicPlaying());

  // Null brings back a silent engine; the pointer kept above must not be used from here on.
  engine::setAudioEngine(nullptr);
  EXPECT_NE(dynamic_cast<SilentAudioEngine*>(&engine::audioEngine()), nullptr);
  EXPECT_FALSE(engine::audioEngine().isMusicPlaying()) << "a fresh silent engine";
}

}  // namespace
