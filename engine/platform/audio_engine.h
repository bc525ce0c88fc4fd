#pragma once
// The sound service: one music channel and short effects played and
// forgotten. Paths are asset paths, resolved through the FileSystem by the
// backend. The desktop host installs a real backend when an audio device
// opens; otherwise the silent one serves, so game logic that asks about the
// music gets the answers it would get with sound.

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // Replaces whatever music plays.
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // Moves the current music back to its beginning (stopped music stays stopped).
  virtual void rewindMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  // 0 (silent) to 1 (full).
  virtual void setMusicVolume(float volume) = 0;
  virtual void preloadMusic(const std::string& path) = 0;

  // Returns the effect's id, or 0 when nothing was played. Pitch 1 is the
  // recorded speed; pan runs from -1 (left) to 1 (right); gain 0 to 1.
  virtual int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                         float gain = 1.0f) = 0;
  // Ids of effects that have ended are ignored.
  virtual void stopEffect(int id) = 0;
  virtual void pauseEffect(int id) = 0;
  virtual void resumeEffect(int id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

// Plays nothing; keeps the music state a real backend would report
// (playing from playMusic until it is stopped or paused). Tests derive
// from it to listen for one kind of call.
class SilentAudioEngine : public AudioEngine {
 public:
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void rewindMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float) override {}
  void preloadMusic(const std::string&) override {}

  int playEffect(const std::string&, bool, float, float, float) override { return 0; }
  void stopEffect(int) override {}
  void pauseEffect(int) override {}
  void resumeEffect(int) override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void stopAllEffects() override {}
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}
  void setEffectsVolume(float) override {}

 private:
  enum class MusicState { none, playing, paused };
  MusicState music_ = MusicState::none;
};

// The process-wide engine; silent until the host installs another.
AudioEngine& audioEngine();
// Installs an engine; null goes back to the silent one.
void setAudioEngine(std::unique_ptr<AudioEngine> engine);

}  // namespace engine
