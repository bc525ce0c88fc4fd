/*
 * Plays music and effects through SDL_mixer. The factory starts SDL's audio subsystem and opens
 * the device before it builds the engine, and the destructor shuts both down again. Asset paths
 * are resolved by the engine's file system, and loaded sounds are kept in one cache for music and
 * one for effects. Each started effect gets an id that is noted against its mixer channel; later
 * calls look the channel up by id, so they do nothing once another effect has taken it over.
 */
#include "desktop/sdl_audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/platform/file_system.h"
#include "engine/platform/log.h"

namespace desktop {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkSize = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kEffectChannels = 32;

// Scales 0 to 1 onto the mixer's 0 to 128, so 0.5 becomes 64; values outside the range are clamped
// first.
int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

// Balance panning: the far side fades out while the near side stays full.
void setPan(int channel, float pan) {
  pan = std::clamp(pan, -1.0f, 1.0f);
  // A pan of 0.5 gives left 127 and right 255; a pan of 0 gives 255 on both sides.
  auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - pan));
  auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + pan));
  Mix_SetPanning(channel, left, right);  // 255/255 removes the effect
}

std::string resolve(const std::string& path) { return engine::FileSystem::instance().fullPath(path); }

}  // namespace

std::unique_ptr<engine::AudioEngine> createSdlAudioEngine() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::logLine(std::string("audio: no sound, cannot start the audio system: ") + SDL_GetError());
    return nullptr;
  }
  // Decoders missing here only matter for files of that kind; loading such a
  // file logs its own line later.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    engine::logLine(std::string("audio: no sound, cannot open an audio device: ") + Mix_GetError());
    // No engine exists yet whose destructor could clean up, so the steps already taken are undone
    // here.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The engine is sized by the channel count the mixer reports back, not by the number asked for.
  int channels = Mix_AllocateChannels(kEffectChannels);
  return std::unique_ptr<engine::AudioEngine>(new SdlAudioEngine(channels));
}

SdlAudioEngine::SdlAudioEngine(int channelCount)
    : effectOnChannel_(channelCount, 0), gainOnChannel_(channelCount, 1.0f) {}

SdlAudioEngine::~SdlAudioEngine() {
  // Playback stops first because channels and music still read from the cached data, and that data
  // is freed while the mixer is still open.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  for (auto& [path, music] : musics_) Mix_FreeMusic(music);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::reportUnloadable(const std::string& path) {
  // The second member is false when the path was already in the set, which keeps repeated failures
  // quiet.
  if (!unloadable_.insert(path).second) return;
  std::string full = resolve(path);
  if (!engine::FileSystem::instance().exists(path))
    engine::logLine("audio: missing sound file: " + full);
  else
    engine::logLine("audio: cannot load sound " + full + ": " + Mix_GetError());
}

Mix_Music* SdlAudioEngine::music(const std::string& path) {
  auto found = musics_.find(path);
  if (found != musics_.end()) return found->second;
  Mix_Music* loaded = Mix_LoadMUS(resolve(path).c_str());
  // A failure is not cached, so a later request tries the file again.
  if (!loaded) {
    reportUnloadable(path);
    return nullptr;
  }
  musics_[path] = loaded;
  return loaded;
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& path) {
  auto found = chunks_.find(path);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* loaded = Mix_LoadWAV(resolve(path).c_str());
  if (!loaded) {
    reportUnloadable(path);
    return nullptr;
  }
  chunks_[path] = loaded;
  return loaded;
}

void SdlAudioEngine::playMusic(const std::string& path, bool loop) {
  // Loading comes before the halt, so a file that cannot be loaded leaves the current music
  // playing.
  Mix_Music* loaded = music(path);
  if (!loaded) return;
  Mix_HaltMusic();  // a fade in progress would make the next call wait
  if (Mix_PlayMusic(loaded, loop ? -1 : 0) != 0)
    engine::logLine("audio: cannot play " + resolve(path) + ": " + Mix_GetError());
}

void SdlAudioEngine::stopMusic() { Mix_HaltMusic(); }
void SdlAudioEngine::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioEngine::resumeMusic() { Mix_ResumeMusic(); }
void SdlAudioEngine::rewindMusic() { Mix_RewindMusic(); }
// The mixer still counts paused music as playing, so the pause has to be tested separately.
bool SdlAudioEngine::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
void SdlAudioEngine::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }
void SdlAudioEngine::preloadMusic(const std::string& path) { music(path); }

int SdlAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
  Mix_Chunk* loaded = chunk(path);
  if (!loaded) return 0;
  // -1 searches all channels. If none is free the new effect is dropped rather than cutting off
  // another, and the caller gets 0, which is not a valid id.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= static_cast<int>(effectOnChannel_.size())) return 0;  // all busy
  // Pan and volume go on before the sound starts, so no sample plays unshaped.
  setPan(channel, pan);
  // Kept so that a later change of the effects volume can work out this channel's level again.
  gainOnChannel_[channel] = gain;
  applyVolume(channel);
  if (Mix_PlayChannel(channel, loaded, loop ? -1 : 0) < 0) return 0;
  int id = nextEffectId_++;
  if (nextEffectId_ <= 0) nextEffectId_ = 1;  // ids stay positive after wrapping
  // Overwrites the id of the channel's previous effect, which from now on finds no channel.
  effectOnChannel_[channel] = id;
  return id;
}

int SdlAudioEngine::channelOf(int id) const {
  // 0 marks a channel that has not played an effect yet, so without this test id 0 would match
  // such a channel.
  if (id <= 0) return -1;
  auto found = std::find(effectOnChannel_.begin(), effectOnChannel_.end(), id);
  return found == effectOnChannel_.end() ? -1 : static_cast<int>(found - effectOnChannel_.begin());
}

void SdlAudioEngine::stopEffect(int id) {
  // An effect that has ended keeps its id on the channel until the channel is reused; halting it
  // then has no audible result.
  if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioEngine::pauseEffect(int id) {
  if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlAudioEngine::resumeEffect(int id) {
  if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlAudioEngine::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioEngine::resumeAllEffects() { Mix_Resume(-1); }
void SdlAudioEngine::stopAllEffects() { Mix_HaltChannel(-1); }
void SdlAudioEngine::preloadEffect(const std::string& path) { chunk(path); }

void SdlAudioEngine::unloadEffect(const std::string& path) {
  auto found = chunks_.find(path);
  if (found == chunks_.end()) return;
  // A chunk must not be freed while a channel still mixes it.
  for (int channel = 0; channel < static_cast<int>(effectOnChannel_.size()); ++channel)
    if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
  Mix_FreeChunk(found->second);
  // The entry goes with the chunk, so the next play loads the file again instead of finding a
  // freed pointer.
  chunks_.erase(found);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
  // Stored for effects started later, then applied to every channel so that sounds already playing
  // follow at once.
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (int channel = 0; channel < static_cast<int>(effectOnChannel_.size()); ++channel) applyVolume(channel);
}

void SdlAudioEngine::applyVolume(int channel) {
  // The product is what gets clamped: gain 0.5 at effects volume 0.5 gives 0.25, or 32 of 128,
  // while gain 2 at volume 0.5 reaches the full 128.
  Mix_Volume(channel, mixerVolume(gainOnChannel_[channel] * effectsVolume_));
}

}  // namespace desktop
