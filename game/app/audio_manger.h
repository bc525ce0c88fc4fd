#pragma once
// Music and sound effects by number. Every caller in the game names a sound
// by its number; this singleton maps the number to its file under "sound/",
// applies the player's music switch (kept in the profile) to music and
// effects alike, and remembers the looping music that is current so that
// switching music back on resumes it. Playback is the engine's audio engine.

#include <string>
#include <vector>

class AudioManger {
 public:
  // Numbers of the music tracks.
  static constexpr int kMainMusic = 10000;
  static constexpr int kBattleMusic = 10001;
  static constexpr int kWinMusic = 10002;
  static constexpr int kLoseMusic = 10003;

  // A looping track also becomes the current music; a one-shot jingle does not.
  struct MusicTrack {
    int id;
    const char* file;
    bool loops;
  };
  struct EffectSound {
    int id;
    const char* file;
  };
  static const std::vector<MusicTrack>& musicTracks();
  static const std::vector<EffectSound>& effectSounds();

  // The singleton, created on first call (the profile must be readable).
  static AudioManger* ShareAudioManger();
  virtual ~AudioManger();

  void playBackgroudMusic(int id);
  void pauseBackgroudMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying();

  void playEffect(int id);
  // These pass straight to the audio engine; the int is the engine's effect id.
  void stopEffect(int id);
  void pauseEffect(int id);
  void resumeEffect(int id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();

  // Stores the switch in the profile; on restarts the current looping music
  // when nothing plays, off stops the music channel.
  void setMusicOn(bool on);
  bool isMusicOn() const { return musicOn; }
  // The looping music last started.
  int getCurrentMusic() const { return currentMusic; }

 private:
  AudioManger();

  // The full path of effect `index` of effectSounds(), made once for the
  // asset root in use: effects play many times a second in a battle.
  const std::string& effectPath(size_t index);

  bool musicOn = true;
  int currentMusic = kMainMusic;
  std::vector<std::string> effectPaths;  // by index of effectSounds(); empty until first played
  std::string effectPathsRoot;           // the asset root they were made for
};
