#pragma once
// The desktop sound backend on SDL_mixer (Ogg Vorbis, MP3 and WAV): music
// streams on the mixer's music channel, effects play on its sample channels.
// Decoded effects stay cached by asset path until unloaded; music files stay
// open once loaded (there are only a few). Pitch is not supported and is
// ignored; pan and gain are applied per channel.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/audio_engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class SdlAudioEngine final : public engine::AudioEngine {
 public:
  ~SdlAudioEngine() override;
  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void rewindMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;
  void preloadMusic(const std::string& path) override;

  int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(int id) override;
  void pauseEffect(int id) override;
  void resumeEffect(int id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  void setEffectsVolume(float volume) override;

  size_t cachedEffectCount() const { return chunks_.size(); }

 private:
  friend std::unique_ptr<engine::AudioEngine> createSdlAudioEngine();
  // Only the factory makes one, once the mixer's device is open.
  explicit SdlAudioEngine(int channelCount);

  Mix_Music* music(const std::string& path);
  Mix_Chunk* chunk(const std::string& path);
  // The mixer channel still holding effect `id`, or -1.
  int channelOf(int id) const;
  void applyVolume(int channel);
  // Logs one line per asset path that cannot be loaded, not one per play.
  void reportUnloadable(const std::string& path);

  std::map<std::string, Mix_Music*> musics_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> unloadable_;
  // Per mixer channel: the id of the effect last started on it and its gain.
  std::vector<int> effectOnChannel_;
  std::vector<float> gainOnChannel_;
  int nextEffectId_ = 1;
  float effectsVolume_ = 1.0f;
};

// Opens the default audio device and returns the backend, or null (after
// one log line) when no device opens; the host then keeps the silent one.
std::unique_ptr<engine::AudioEngine> createSdlAudioEngine();

}  // namespace desktop
