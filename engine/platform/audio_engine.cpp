/*
 * Tracks a three-state music flag without making sound, and holds the process-wide engine that
 * callers reach through audioEngine().
 */
#include "engine/platform/audio_engine.h"

#include "engine/platform/installed_service.h"

namespace engine {

void SilentAudioEngine::playMusic(const std::string&, bool) { music_ = MusicState::playing; }

void SilentAudioEngine::stopMusic() { music_ = MusicState::none; }

void SilentAudioEngine::pauseMusic() {
  // Pausing with no music leaves the state at none, so a later resume cannot report music that was
  // never started.
  if (music_ == MusicState::playing) music_ = MusicState::paused;
}

void SilentAudioEngine::resumeMusic() {
  if (music_ == MusicState::paused) music_ = MusicState::playing;
}

// Rewinding stopped music has nothing to rewind; paused music stays paused.
void SilentAudioEngine::rewindMusic() {}

bool SilentAudioEngine::isMusicPlaying() const { return music_ == MusicState::playing; }

namespace {

InstalledService<AudioEngine, SilentAudioEngine>& installedEngine() {
  static InstalledService<AudioEngine, SilentAudioEngine> engine;
  return engine;
}

}  // namespace

AudioEngine& audioEngine() { return installedEngine().get(); }

// The previous engine is destroyed here, so references obtained earlier from audioEngine() dangle.
void setAudioEngine(std::unique_ptr<AudioEngine> engine) { installedEngine().install(std::move(engine)); }

}  // namespace engine

