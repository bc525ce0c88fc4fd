/*
 * Maps sound numbers to files through two static tables and passes the resolved paths to the
 * engine's audio engine. A number missing from its table makes the play calls return without a
 * sound. The constructor preloads files and reads the switch from the profile; from then on
 * musicOn is the copy that the play and resume calls test, and setMusicOn changes both.
 * currentMusic carries the looping track from playBackgroudMusic to setMusicOn, which may have to
 * start it again.
 */
#include "game/app/audio_manger.h"

#include <string>

#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "game/app/sound_ids.h"
#include "game/data/user_manger.h"

namespace {

// Sounds loaded ahead of the first screen: the main music and the effects
// heard most often in a battle, so their first use does not stall a frame.
constexpr const char* kPreloadedMusic = "sound/bg_main.mp3";
// These paths repeat entries of effectSounds(), so renaming a sound file means changing both
// places.
constexpr const char* kPreloadedEffects[] = {
    "sound/btn_call.OGG",     "sound/buff_faint.OGG",   "sound/moqianqian_cry2.OGG",
    "sound/moster_enter.OGG", "sound/timeplus.OGG",     "sound/tower_cancel.OGG",
    "sound/tower_enter.OGG",  "sound/tower_upgrade.OGG", "sound/bubble_atk.OGG",
    "sound/mermaid_atk.OGG",  "sound/needle_atk.OGG",   "sound/skeleton_atk.OGG",
    "sound/squid_atk.OGG",    "sound/turtle_atk.OGG",   "sound/whale_atk.OGG",
    "sound/wind_atk.OGG",
};

std::string fullPath(const char* file) { return engine::FileSystem::instance().fullPath(file); }

// The result points into the static table, so callers may keep it without owning it. Null means no
// track has the id.
const AudioManger::MusicTrack* findMusic(int id) {
  for (const AudioManger::MusicTrack& track : AudioManger::musicTracks()) {
    if (track.id == id) return &track;
  }
  return nullptr;
}

// The index of the effect in effectSounds(), or -1 when none has the id.
int findEffect(int id) {
  // An index is returned rather than a pointer because effectPath uses the same number for its
  // slot in effectPaths.
  const std::vector<AudioManger::EffectSound>& effects = AudioManger::effectSounds();
  for (size_t i = 0; i < effects.size(); ++i) {
    if (effects[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// False for an unknown id as well as for a jingle: 10000 gives true, 10002 gives false. A true
// result therefore also promises that findMusic(id) is not null.
bool isLoopingMusic(int id) {
  const AudioManger::MusicTrack* track = findMusic(id);
  return track && track->loops;
}

}  // namespace

const std::vector<AudioManger::MusicTrack>& AudioManger::musicTracks() {
  static const std::vector<MusicTrack> tracks = {
      {kMainMusic, "sound/bg_main.mp3", true},
      {kBattleMusic, "sound/bg_stage1.mp3", true},
      {kWinMusic, "sound/win.OGG", false},
      {kLoseMusic, "sound/lose.OGG", false},
  };
  return tracks;
}

const std::vector<AudioManger::EffectSound>& AudioManger::effectSounds() {
  // An entry's position is its index in effectPaths, so the table must stay fixed while the
  // program runs. Ids must be unique, since findEffect stops at the first match.
  static const std::vector<EffectSound> effects = {
      {100, "sound/bubble_atk.OGG"},
      {200, "sound/squid_atk.OGG"},
      {300, "sound/turtle_atk.OGG"},
      {400, "sound/wind_atk.OGG"},
      {500, "sound/whale_atk.OGG"},
      {550, "sound/whale_change.OGG"},
      {600, "sound/shell_atk.OGG"},
      {700, "sound/shark_atk.OGG"},
      {800, "sound/needle_atk.OGG"},
      {900, "sound/skeleton_atk.OGG"},
      {sound_id::kSkeletonChange, "sound/skeleton_change.OGG"},
      {1000, "sound/mermaid_atk.OGG"},
      {sound_id::kBuild, "sound/tower_enter.OGG"},
      {sound_id::kUpgrade, "sound/tower_upgrade.OGG"},
      {sound_id::kSell, "sound/tower_cancel.OGG"},
      {sound_id::kCrazy, "sound/tower_change.OGG"},
      {sound_id::kSpawn, "sound/moster_enter.OGG"},
      {sound_id::kLifeLost, "sound/moqianqian_cry2.OGG"},
      {sound_id::kMenuOpen, "sound/btn_call.OGG"},
      {sound_id::kFaint, "sound/buff_faint.OGG"},
      {sound_id::kCallWave, "sound/timeplus.OGG"},
      {sound_id::kPowerProp, "sound/skill_bangde.OGG"},
      {sound_id::kLivesProp, "sound/skill_moqianqian.OGG"},
      {sound_id::kRocketProp, "sound/skill_yuyao.OGG"},
      {sound_id::kThiefProp, "sound/skill_yadang.OGG"},
      {sound_id::kCountdown, "sound/timecount.OGG"},
      {sound_id::kGo, "sound/begin.OGG"},
      {sound_id::kTarget, "sound/btn_target.OGG"},
      {sound_id::kForbidden, "sound/btn_forbid.OGG"},
      {sound_id::kPanelOpen, "sound/btn_panel.OGG"},
      {sound_id::kPanelClose, "sound/btn_close.OGG"},
      {sound_id::kPress, "sound/btn_press.OGG"},
      {sound_id::kEconomyAppear, "sound/ui_thief.OGG"},
      {sound_id::kEconomyFill, "sound/thief_time.OGG"},
      {sound_id::kLastWave, "sound/lastwave.OGG"},
      {sound_id::kCollect, "sound/power.OGG"},
      {sound_id::kObstacleDestroyed, "sound/coin.OGG"},
      {sound_id::kHiddenTower, "sound/building_death.OGG"},
      {sound_id::kStars, "sound/star.OGG"},
      {sound_id::kNoStars, "sound/star2.OGG"},
      {sound_id::kCrazyVoice, "sound/pet_change.OGG"},
      {sound_id::kMonsterDeath, "sound/zombie_death.OGG"},
      {19001, "sound/thief_death.OGG"},
      {19002, "sound/ninja_death.OGG"},
      {19003, "sound/armor_death.OGG"},
      {sound_id::kBossTick, "sound/lastcount.OGG"},
      {sound_id::kCharm, "sound/sill_dingling.OGG"},
      {sound_id::kSummon, "sound/skill_tang.OGG"},
  };
  return effects;
}

AudioManger* AudioManger::ShareAudioManger() {
  // Built once, on the first call, and not deleted here, so the destructor does not run by itself
  // at program exit.
  static AudioManger* instance = new AudioManger();
  return instance;
}

AudioManger::AudioManger() {
  engine::AudioEngine& audio = engine::audioEngine();
  audio.preloadMusic(fullPath(kPreloadedMusic));
  // Preloading does not depend on the switch, so the files are already requested if the player
  // turns sound on later.
  for (const char* effect : kPreloadedEffects) audio.preloadEffect(fullPath(effect));
  musicOn = UserManger::shareUserManger()->ismusicOn();
  // Gives setMusicOn a looping track to start even before any music has been asked for.
  currentMusic = kMainMusic;
}

// Ending the sound service: the installed backend goes, the silent one stays.
AudioManger::~AudioManger() { engine::setAudioEngine(nullptr); }

void AudioManger::playBackgroudMusic(int id) {
  // With the switch off the request leaves no trace: currentMusic keeps the looping track last
  // started.
  if (!musicOn) return;
  const MusicTrack* track = findMusic(id);
  if (!track) return;
  engine::audioEngine().playMusic(fullPath(track->file), track->loops);
  // After 10001 and then the jingle 10002, currentMusic is still 10001, so that is the track
  // setMusicOn(true) would start.
  if (track->loops) currentMusic = id;
}

void AudioManger::pauseBackgroudMusic() { engine::audioEngine().pauseMusic(); }

void AudioManger::resumeBackgroundMusic() {
  // Resuming has to test the switch, or coming back from the background could bring back music the
  // player turned off. Pausing needs no such test.
  if (musicOn) engine::audioEngine().resumeMusic();
}

void AudioManger::rewindBackgroundMusic() {
  if (musicOn) engine::audioEngine().rewindMusic();
}

bool AudioManger::isBackgroundMusicPlaying() { return engine::audioEngine().isMusicPlaying(); }

void AudioManger::playEffect(int id) {
  if (!musicOn) return;
  const int index = findEffect(id);
  if (index < 0) return;
  engine::audioEngine().playEffect(effectPath(static_cast<size_t>(index)), false, 1.0f, 0.0f, 1.0f);
}

const std::string& AudioManger::effectPath(size_t index) {
  const std::string& root = engine::FileSystem::instance().assetRoot();
  // Cached paths hold only for the root they were built from, so a new root empties every slot.
  // The assign also gives the vector one slot per table entry, which the indexing below relies on.
  if (effectPathsRoot != root) {
    effectPathsRoot = root;
    effectPaths.assign(effectSounds().size(), std::string());
  }
  std::string& path = effectPaths[index];
  // An empty slot marks a path not resolved yet. The first play of id 300 fills slot 2 and leaves
  // the others empty; later plays reuse that string until the root changes.
  if (path.empty()) path = fullPath(effectSounds()[index].file);
  return path;
}

void AudioManger::stopEffect(int id) { engine::audioEngine().stopEffect(id); }
void AudioManger::pauseEffect(int id) { engine::audioEngine().pauseEffect(id); }
void AudioManger::resumeEffect(int id) { engine::audioEngine().resumeEffect(id); }
void AudioManger::pauseAllEffects() { engine::audioEngine().pauseAllEffects(); }
void AudioManger::resumeAllEffects() { engine::audioEngine().resumeAllEffects(); }
void AudioManger::stopAllEffects() { engine::audioEngine().stopAllEffects(); }

void AudioManger::setMusicOn(bool on) {
  musicOn = on;
  engine::AudioEngine& audio = engine::audioEngine();
  // Music that is already playing is left alone instead of restarting. The looping test also
  // guards the next line, which dereferences findMusic's result unchecked.
  if (on && !audio.isMusicPlaying() && isLoopingMusic(currentMusic)) {
    audio.playMusic(fullPath(findMusic(currentMusic)->file), true);
  } else if (!on && audio.isMusicPlaying()) {
    // The track is stopped, not paused, so switching back on goes through playMusic again. Effects
    // already sounding are not touched here; new ones are held back by musicOn.
    audio.stopMusic();
  }
  UserManger::shareUserManger()->setMusicOn(on);
}
