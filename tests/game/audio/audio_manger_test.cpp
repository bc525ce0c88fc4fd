// Music and effects by number: the tables, the music switch kept in the
// profile (a real settings store in a temporary folder), the current looping
// music, and what reaches the platform's audio engine (a recording engine
// stands in for the device).
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/settings_store.h"
#include "game/app/audio_manger.h"
#include "game/data/user_manger.h"
#include "support/host_process.h"

namespace {

// An audio engine that plays nothing and writes down every call; its music
// state follows what a device would report.
class RecordingAudio final : public engine::AudioEngine {
 public:
  // One recorded play. The defaults serve music, which is recorded with a path and a loop flag
  // only; effects fill in all five values.
  struct Played {
    std::string path;
    bool loop;
    float pitch = 1, pan = 0, gain = 1;
  };
  std::vector<Played> music, effects;
  std::vector<std::string> preloadedMusic, preloadedEffects;
  std::vector<std::string> calls;  // every other call, with its effect id where it has one
  // Playing, paused or stopped: the two are never true together, and both are false when stopped.
  bool playing = false, paused = false;

  // The device reaches the end of a track that does not loop.
  void finishMusic() { playing = paused = false; }

  // Replaces whatever was playing or paused, as starting a new track on a device does.
  void playMusic(const std::string& path, bool loop) override {
    music.push_back({path, loop});
    playing = true, paused = false;
  }
  void stopMusic() override {
    calls.push_back("stopMusic");
    playing = paused = false;
  }
  // The call is written down even when nothing plays, but the state changes only if there is music
  // to pause. Tests can therefore tell a forwarded call from an effective one.
  void pauseMusic() override {
    calls.push_back("pauseMusic");
    if (playing) playing = false, paused = true;
  }
  // Resuming after a stop starts nothing, because stopMusic has cleared the paused state.
  void resumeMusic() override {
    calls.push_back("resumeMusic");
    if (paused) playing = true, paused = false;
  }
  void rewindMusic() override { calls.push_back("rewindMusic"); }
  bool isMusicPlaying() const override { return playing; }
  void setMusicVolume(float) override {}
  void preloadMusic(const std::string& path) override { preloadedMusic.push_back(path); }
  // Ids are the play's number counted from 1, so the first effect gets 1 and 0 is not handed out.
  int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
    effects.push_back({path, loop, pitch, pan, gain});
    return static_cast<int>(effects.size());
  }
  void stopEffect(int id) override { calls.push_back("stopEffect " + std::to_string(id)); }
  void pauseEffect(int id) override { calls.push_back("pauseEffect " + std::to_string(id)); }
  void resumeEffect(int id) override { calls.push_back("resumeEffect " + std::to_string(id)); }
  void pauseAllEffects() override { calls.push_back("pauseAllEffects"); }
  void resumeAllEffects() override { calls.push_back("resumeAllEffects"); }
  void stopAllEffects() override { calls.push_back("stopAllEffects"); }
  void preloadEffect(const std::string& path) override { preloadedEffects.push_back(path); }
  void unloadEffect(const std::string&) override {}
  void setEffectsVolume(float) override {}
};

// Resolves a table's file name against the asset root in force at the moment of the call, so the
// result changes when a test moves the root.
std::string resolved(const std::string& file) { return engine::FileSystem::instance().fullPath(file); }

// The engine is owned by setAudioEngine from here on. The returned pointer is borrowed and dangles
// as soon as another engine is installed.
RecordingAudio* installRecorder() {
  auto recorder = std::make_unique<RecordingAudio>();
  RecordingAudio* raw = recorder.get();
  engine::setAudioEngine(std::move(recorder));
  return raw;
}

// Closing first makes a repeated call within one test a real restart: the database is read again
// and the profile reloaded from it. A failed ASSERT leaves only this helper, not the calling test.
void openProfile(const testing_support::TempDir& dir) {
  engine::SettingsStore::instance().close();
  ASSERT_TRUE(engine::SettingsStore::instance().open(dir.file("profile.db")));
  UserManger::shareUserManger()->loadFromStore();
}

// Every test starts with music switched on, the main music current and a
// fresh device on which nothing plays.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The audio manager is a singleton that outlives each test, so its state is put back by hand:
    // root and profile first, then the switch, then the current music.
    engine::FileSystem::instance().setAssetRoot(dir.path().string());
    openProfile(dir);
    // This first recorder absorbs the calls made while resetting the manager.
    installRecorder();
    audio()->setMusicOn(true);
    // Must follow switching the music on, because with the switch off a play request does not
    // change the current music.
    audio()->playBackgroudMusic(AudioManger::kMainMusic);
    // A second recorder starts with empty lists and nothing playing, while the manager keeps the
    // main music as current. Many tests count from this state.
    device = installRecorder();
  }
  void TearDown() override {
    // Destroys the recorder, so device is not to be used after this. The store is closed next,
    // before the temporary folder that holds its database goes away.
    engine::setAudioEngine(nullptr);
    engine::SettingsStore::instance().close();
  }
  AudioManger* audio() { return AudioManger::ShareAudioManger(); }

  testing_support::TempDir dir;
  RecordingAudio* device = nullptr;
};

// The order of the cases matters: each jingle follows a loop, and the current number must stay at
// that loop. After 10001 comes 10002, and the current music is still 10001.
TEST_F(Audio, EachMusicNumberPlaysItsFileAndOnlyLoopsBecomeCurrent) {
  struct Case {
    int id;
    const char* file;
    bool loops;
    int currentAfter;
  } cases[] = {{10001, "sound/bg_stage1.mp3", true, 10001},
               {10002, "sound/win.OGG", false, 10001},
               {10000, "sound/bg_main.mp3", true, 10000},
               {10003, "sound/lose.OGG", false, 10000}};
  for (const Case& c : cases) {
    audio()->playBackgroudMusic(c.id);
    ASSERT_FALSE(device->music.empty());
    EXPECT_EQ(device->music.back().path, resolved(c.file)) << c.id;
    EXPECT_EQ(device->music.back().loop, c.loops) << c.id;
    EXPECT_EQ(audio()->getCurrentMusic(), c.currentAfter) << c.id;
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  }
  // Four requests and four plays, so a request neither starts a track twice nor restarts the
  // previous one.
  EXPECT_EQ(device->music.size(), 4u);
}

// Samples the effect table across its number ranges. Pitch, pan and gain are compared exactly
// because the neutral values 1, 0 and 1 are expected to arrive unchanged.
TEST_F(Audio, EffectsPlayOnceAtRecordedPitchCentredAndFull) {
  struct Case {
    int id;
    const char* file;
  } cases[] = {{100, "sound/bubble_atk.OGG"},     {550, "sound/whale_change.OGG"},
               {1000, "sound/mermaid_atk.OGG"},   {5000, "sound/btn_call.OGG"},
               {12004, "sound/skill_yadang.OGG"}, {14004, "sound/btn_press.OGG"},
               {16002, "sound/building_death.OGG"}, {17002, "sound/star2.OGG"},
               {19003, "sound/armor_death.OGG"},  {21001, "sound/skill_tang.OGG"}};
  for (const Case& c : cases) {
    audio()->playEffect(c.id);
    ASSERT_FALSE(device->effects.empty());
    const RecordingAudio::Played& played = device->effects.back();
    EXPECT_EQ(played.path, resolved(c.file)) << c.id;
    EXPECT_FALSE(played.loop);
    EXPECT_EQ(played.pitch, 1.0f);
    EXPECT_EQ(played.pan, 0.0f);
    EXPECT_EQ(played.gain, 1.0f);
  }
  EXPECT_EQ(device->effects.size(), std::size(cases));
}

// The path of an effect is kept between plays; a new asset root must
// still be where the next play looks.
TEST_F(Audio, AnEffectPlayedAgainAfterTheAssetRootMovesComesFromTheNewRoot) {
  // The first play fills the kept path, which makes the second one the real check.
  audio()->playEffect(100);
  testing_support::TempDir other;
  engine::FileSystem::instance().setAssetRoot(other.path().string());
  audio()->playEffect(100);
  ASSERT_EQ(device->effects.size(), 2u);
  // Both paths are spelled out from their own folder, since resolved() would by now use the new
  // root for both.
  EXPECT_EQ(device->effects[0].path, (dir.path() / "sound/bubble_atk.OGG").string());
  EXPECT_EQ(device->effects[1].path, (other.path() / "sound/bubble_atk.OGG").string());
}

TEST_F(Audio, TheTablesHoldEveryNumberOnceWithItsOwnFile) {
  std::set<int> ids;
  std::set<std::string> files;
  // Sets swallow duplicates, so a repeated number or file in either table, or shared between them,
  // would bring the totals below 48 + 4 = 52.
  for (const auto& e : AudioManger::effectSounds()) ids.insert(e.id), files.insert(e.file);
  for (const auto& m : AudioManger::musicTracks()) ids.insert(m.id), files.insert(m.file);
  EXPECT_EQ(AudioManger::effectSounds().size(), 48u);
  EXPECT_EQ(AudioManger::musicTracks().size(), 4u);
  EXPECT_EQ(ids.size(), 52u);
  EXPECT_EQ(files.size(), 52u);
  // A tower plays its own kind code when it fires.
  for (int kind = 1; kind <= 10; ++kind) EXPECT_TRUE(ids.count(kind * 100)) << kind;
}

TEST_F(Audio, NumbersOutsideTheTablesPlayNothing) {
  // 10000 is a valid music number and 100 a valid effect number; each is given to the other
  // function here to show that the two tables are not mixed.
  for (int id : {0, -1, 17001, 10000, 9999, 22000}) audio()->playEffect(id);
  for (int id : {9999, 10004, 100, 0}) audio()->playBackgroudMusic(id);
  EXPECT_TRUE(device->effects.empty());
  EXPECT_TRUE(device->music.empty());
  EXPECT_EQ(audio()->getCurrentMusic(), AudioManger::kMainMusic);
}

TEST_F(Audio, WithMusicOffNothingStartsAndSwitchingOnResumesThePreviousMusic) {
  audio()->setMusicOn(false);
  audio()->playBackgroudMusic(10001);
  audio()->playEffect(100);
  audio()->resumeBackgroundMusic();
  audio()->rewindBackgroundMusic();
  EXPECT_TRUE(device->music.empty());
  EXPECT_TRUE(device->effects.empty());
  // Nothing was playing on the fresh device, so even switching off sent no stop, and resume and
  // rewind were held back by the switch.
  EXPECT_TRUE(device->calls.empty());
  // The refused request for 10001 must not become current, or switching on again would start the
  // wrong track.
  EXPECT_EQ(audio()->getCurrentMusic(), 10000);

  audio()->setMusicOn(true);
  ASSERT_EQ(device->music.size(), 1u);
  EXPECT_EQ(device->music[0].path, resolved("sound/bg_main.mp3"));
  EXPECT_TRUE(device->music[0].loop);
}

TEST_F(Audio, AfterAJingleEndsTheSwitchRestartsTheLoopingMusic) {
  audio()->playBackgroudMusic(10001);
  audio()->playBackgroudMusic(10002);
  // Puts the device in the state where the jingle has ended but the manager has received no
  // further request.
  device->finishMusic();
  audio()->setMusicOn(false);
  EXPECT_TRUE(device->calls.empty());  // nothing was playing, so nothing to stop
  audio()->setMusicOn(true);
  // The third play, after the loop and the jingle, is the loop again: a jingle does not become
  // current, so the switch goes back to 10001.
  ASSERT_EQ(device->music.size(), 3u);
  EXPECT_EQ(device->music[2].path, resolved("sound/bg_stage1.mp3"));
  EXPECT_TRUE(device->music[2].loop);
}

TEST_F(Audio, SwitchingOffStopsPlayingMusicAndOnLeavesPlayingMusicAlone) {
  audio()->playBackgroudMusic(10001);
  // The switch is already on and music is playing, so a second play would be an audible restart.
  audio()->setMusicOn(true);
  EXPECT_EQ(device->music.size(), 1u);
  audio()->setMusicOn(false);
  EXPECT_EQ(device->calls, std::vector<std::string>{"stopMusic"});
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_FALSE(audio()->isMusicOn());
}

TEST_F(Audio, PauseAlwaysActsWhileResumeAndRewindNeedMusicOn) {
  audio()->playBackgroudMusic(10001);
  audio()->setMusicOn(false);  // stops the music
  // Reaches the device although the switch is off. The recorder has nothing to pause, so the later
  // switch-on still finds no music and starts a track.
  audio()->pauseBackgroudMusic();
  audio()->resumeBackgroundMusic();
  audio()->rewindBackgroundMusic();
  EXPECT_EQ(device->calls, (std::vector<std::string>{"stopMusic", "pauseMusic"}));

  audio()->setMusicOn(true);  // nothing plays, so the battle music starts again
  audio()->pauseBackgroudMusic();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  audio()->resumeBackgroundMusic();
  audio()->rewindBackgroundMusic();
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  // The list covers both halves of the test: the first two entries come from the time with music
  // off, where resume and rewind left no trace.
  EXPECT_EQ(device->calls, (std::vector<std::string>{"stopMusic", "pauseMusic", "pauseMusic", "resumeMusic",
                                                     "rewindMusic"}));
  EXPECT_EQ(device->music.back().path, resolved("sound/bg_stage1.mp3"));
}

TEST_F(Audio, EffectHandlesPassStraightToTheEngineWhateverTheSwitch) {
  for (bool on : {true, false}) {
    audio()->setMusicOn(on);
    // Switching itself may stop music, as it does in the second round when the main music is
    // playing. Clearing here leaves just the six effect calls.
    device->calls.clear();
    audio()->stopEffect(7);
    audio()->pauseEffect(8);
    audio()->resumeEffect(9);
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    audio()->stopAllEffects();
    EXPECT_EQ(device->calls, (std::vector<std::string>{"stopEffect 7", "pauseEffect 8", "resumeEffect 9",
                                                       "pauseAllEffects", "resumeAllEffects", "stopAllEffects"}))
        << on;
  }
}

// Checks that the value goes through the database and not just through memory, in both directions,
// so neither value can pass merely by being the default.
TEST_F(Audio, TheSwitchIsKeptInTheProfileAcrossARestart) {
  audio()->setMusicOn(false);
  EXPECT_FALSE(UserManger::shareUserManger()->ismusicOn());
  openProfile(dir);  // the same database, opened again
  EXPECT_FALSE(UserManger::shareUserManger()->ismusicOn());
  audio()->setMusicOn(true);
  openProfile(dir);
  EXPECT_TRUE(UserManger::shareUserManger()->ismusicOn());
}

TEST_F(Audio, TheSilentEngineReportsTheMusicAsADeviceWould) {
  // With no engine given, a silent one takes over that tracks the state of the music without any
  // sound.
  engine::setAudioEngine(nullptr);
  audio()->setMusicOn(true);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());  // nothing played, so the main music started
  audio()->pauseBackgroudMusic();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  audio()->resumeBackgroundMusic();
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->setMusicOn(false);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  // The switch is off at this point, so the request is refused and nothing may be reported as
  // playing.
  audio()->playBackgroudMusic(10001);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

// Construction reads the switch from the profile and preloads the sounds
// heard first. The singleton must be new, so this runs in a fresh process.
TEST(AudioStart, ReadsTheSwitchAndPreloadsTheCommonSounds) {
  // The threadsafe style starts the test program anew for the child, where a plain fork would
  // inherit singletons already built by earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto start = [] {
    testing_support::TempDir dir;
    engine::FileSystem::instance().setAssetRoot(dir.path().string());
    // A separate exit code tells a failed setup from a failed check, which exits with 1.
    if (!engine::SettingsStore::instance().open(dir.file("profile.db"))) std::exit(2);
    UserManger::shareUserManger()->loadFromStore();
    // Written to the profile before the manager exists, so an off switch later can only have been
    // read during its construction.
    UserManger::shareUserManger()->setMusicOn(false);
    // The recorder has to be in place first, because the preloads happen while the singleton is
    // built in the next line.
    RecordingAudio* device = installRecorder();
    AudioManger* audio = AudioManger::ShareAudioManger();
    // The expected preloads in order: the vectors are compared element by element, so a changed
    // order fails as well as a missing name.
    std::vector<std::string> effects;
    for (const char* name : {"btn_call", "buff_faint", "moqianqian_cry2", "moster_enter", "timeplus", "tower_cancel",
                             "tower_enter", "tower_upgrade", "bubble_atk", "mermaid_atk", "needle_atk",
                             "skeleton_atk", "squid_atk", "turtle_atk", "whale_atk", "wind_atk"}) {
      effects.push_back(resolved(std::string("sound/") + name + ".OGG"));
    }
    // Even with music off the main track is preloaded and is the current music, ready for
    // switching on, while nothing is played.
    bool ok = !audio->isMusicOn() && audio->getCurrentMusic() == 10000 &&
              device->preloadedMusic == std::vector<std::string>{resolved("sound/bg_main.mp3")} &&
              device->preloadedEffects == effects && device->music.empty() && device->effects.empty();
    std::exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(start(), ::testing::ExitedWithCode(0), "");
}

// Every file the tables name is made by a sound recipe, and the recipes
// loop exactly the music that loops.
TEST(AudioAssets, EveryNumberedFileHasARecipe) {
  // Maps a sound file to whether its recipe loops, gathered over the JSON files in the folder.
  std::map<std::string, bool> recipeLoops;
  std::string folder = std::string(TW_TEST_DATA_DIR) + "/../../assets/sound";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    ASSERT_TRUE(doc.IsArray()) << entry.path();
    for (const auto& sound : doc.GetArray()) {
      // A recipe without a loop member counts as not looping; the member is tested first because
      // reading an absent one would assert.
      bool loops = sound.HasMember("loop") && sound["loop"].GetBool();
      recipeLoops[sound["file"].GetString()] = loops;
    }
  }
  for (const auto& effect : AudioManger::effectSounds()) {
    // This check also protects the final count: operator[] on an absent file would insert it and
    // change the map's size.
    ASSERT_TRUE(recipeLoops.count(effect.file)) << effect.id << " " << effect.file;
    EXPECT_FALSE(recipeLoops[effect.file]) << effect.file;
  }
  for (const auto& track : AudioManger::musicTracks()) {
    ASSERT_TRUE(recipeLoops.count(track.file)) << track.id << " " << track.file;
    EXPECT_EQ(recipeLoops[track.file], track.loops) << track.file;
  }
  // All table files were found above and are distinct, so equal sizes mean that no recipe makes a
  // file the tables do not name.
  EXPECT_EQ(recipeLoops.size(), AudioManger::effectSounds().size() + AudioManger::musicTracks().size());
}

}  // namespace
