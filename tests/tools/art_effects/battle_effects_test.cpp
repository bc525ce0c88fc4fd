// The skeletal effects the battle registers, as the asset build ships them
// in the built asset root: every file is there and loads, defines each
// armature the game creates with each movement it plays (looping where the
// game waits for loop ends or removes the effect itself, once where it
// waits for the end), shows only pictures that exist, and plays every
// movement through in a running scene without a "missing" line in the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/armature_data.h"
#include "engine/assets/plist.h"
#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"
#include "engine/render/armature.h"
#include "game/battle/game_run_layer.h"
#include "support/host_process.h"

namespace fs = std::filesystem;

namespace {

// Root for each file lookup in these tests; the paths in the effect table, the sheets and the
// loose pictures are all relative to it.
const fs::path kAssetRoot = TW_ASSET_DIR;
// Effects are short: a one-shot movement ends within this.
constexpr double kLongestOneShot = 2.5;

// One movement the game plays. The loops flag is compared with the file's own loop flag and also
// picks which event playThrough must have seen.
struct Movement {
  const char* name;
  bool loops;
};

// One registered file with what it must define. The file string is compared as text with the
// game's list, so it has to be spelled the same way, relative to the asset root.
struct Effect {
  const char* file;
  const char* armature;
  std::vector<Movement> movements;
};

// The table that drives most tests here, built once on the first call and shared by reference. A
// movement's name need not match its armature's: tear2 plays tear_star. An effect added to or
// dropped from GameRunLayer::levelArmatureFiles() needs the same change here.
const std::vector<Effect>& battleEffects() {
  static const std::vector<Effect> effects = {
      {"ccseffect/door/thief/thief.ExportJson", "thief", {{"thief", false}}},
      {"ccseffect/teareffect/tear2.ExportJson", "tear2", {{"tear_star", false}}},
      {"ccseffect/teareffect/tear.ExportJson", "tear", {{"tear_fall", false}}},
      {"ccseffect/rocketeffect/rocket.ExportJson", "rocket", {{"Animation1", false}}},
      {"ccseffect/door/star1/star1.ExportJson", "star1", {{"Animation1", true}}},
      {"ccseffect/door/star2/star2.ExportJson", "star2", {{"Animation1", true}}},
      {"ccseffect/door/star3/star3.ExportJson", "star3", {{"Animation1", true}}},
      {"ccseffect/door/star4/star4.ExportJson", "star4", {{"Animation1", true}}},
      {"ccseffect/door/star5/star5.ExportJson", "star5", {{"Animation1", true}}},
      {"ccseffect/door/star6/star6.ExportJson", "star6", {{"Animation1", true}}},
      {"ccseffect/levelup/lvup.ExportJson", "lvup", {{"lvup", true}}},
      {"ccseffect/lvup2/lvup2.ExportJson", "lvup2", {{"lvup2", true}}},
      {"ccseffect/go/go.ExportJson", "go", {{"go", false}}},
      {"ccseffect/ufo/ufo.ExportJson", "ufo", {{"ufo_rise", false}, {"ufo_fall", false}}},
      {"ccseffect/energy/energy.ExportJson", "energy", {{"energy", true}}},
      {"ccseffect/sleep/sleep.ExportJson", "sleep", {{"sleep", true}}},
      {"ccseffect/ufo_standby/ufo_standby.ExportJson", "ufo_standby", {{"standby", true}}},
      {"ccseffect/fascination/fascination.ExportJson", "fascination", {{"fanscination", false}}},
      {"ccseffect/tang/tang.ExportJson", "tang", {{"tang_attack", false}}},
      {"ccseffect/attack/attack.ExportJson", "attack",
       {{"attack_appear", false}, {"attack_standby", true}, {"attack_disappear", false}}},
      {"ccseffect/clear/clear.ExportJson", "clear", {{"clear", false}, {"clear_en", false}, {"clear_jp", false}}},
  };
  return effects;
}

// Reads the bytes unchanged. A file that can't be opened gives an empty string, not an error, so
// callers notice it through the parse or a separate exists check.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses straight from disk without ArmatureDataManager, so the data tests need no running scene
// and leave nothing in the engine's caches. Callers check the result for null.
std::shared_ptr<const engine::ArmatureFileData> loadBuilt(const std::string& file) {
  return engine::parseArmatureFile(readFile(kAssetRoot / file), file);
}

// The result points into data, so the caller must keep the file data alive while using it; nullptr
// means no armature has that name.
const engine::ArmatureData* findArmature(const engine::ArmatureFileData& data, const std::string& name) {
  for (const engine::ArmatureData& armature : data.armatures) {
    if (armature.name == name) return &armature;
  }
  return nullptr;
}

// The frame names of the sheets a file lists, checking that each sheet and
// its texture are in the asset root.
std::set<std::string> sheetFrames(const engine::ArmatureFileData& data) {
  std::set<std::string> names;
  for (const engine::SheetReference& sheet : data.sheets) {
    std::optional<engine::SpriteSheet> parsed = engine::parseSpriteSheet(readFile(kAssetRoot / sheet.plist), sheet.plist);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void. A
    // bad sheet is recorded and the loop goes on, so its frames also turn up as missing displays
    // in the caller.
    EXPECT_TRUE(parsed) << sheet.plist;
    EXPECT_TRUE(fs::exists(kAssetRoot / sheet.png)) << sheet.png;
    if (!parsed) continue;
    for (const engine::SheetFrame& frame : parsed->frames) names.insert(frame.name);
  }
  return names;
}

// Compared as sets, so order and repeats don't matter, but a file on only one side fails. This
// keeps the other tests from silently skipping a newly registered effect.
TEST(BattleEffects, EveryFileTheBattleRegistersHasItsExpectations) {
  std::set<std::string> expected;
  for (const Effect& effect : battleEffects()) expected.insert(effect.file);
  const std::vector<std::string>& registered = GameRunLayer::levelArmatureFiles();
  EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), expected);
}

TEST(BattleEffects, FilesDefineTheArmaturesAndMovementsTheGamePlays) {
  for (const Effect& effect : battleEffects()) {
    SCOPED_TRACE(effect.file);
    // The asserts end the whole test at the first file that fails them, so later effects go
    // unchecked until it is mended; the EXPECT lines below let the loop continue.
    ASSERT_TRUE(fs::exists(kAssetRoot / effect.file)) << "not in the built asset root " << kAssetRoot;
    auto data = loadBuilt(effect.file);
    ASSERT_TRUE(data);
    const engine::ArmatureData* armature = findArmature(*data, effect.armature);
    ASSERT_NE(armature, nullptr) << effect.armature;
    EXPECT_FALSE(armature->bones.empty());
    for (const Movement& wanted : effect.movements) {
      const engine::MovementData* movement = armature->movement(wanted.name);
      ASSERT_NE(movement, nullptr) << wanted.name;
      // Checked in both directions: star1's Animation1 must loop, while go must not.
      EXPECT_EQ(movement->loop, wanted.loops) << wanted.name;
      EXPECT_FALSE(movement->boneKeyframes.empty()) << wanted.name << " moves nothing";
      // Only one-shots have a length limit; a looping movement may be as long as it likes.
      if (!wanted.loops) {
        EXPECT_LE(movement->durationSeconds(), kLongestOneShot) << wanted.name;
      }
    }
  }
}

TEST(BattleEffects, EveryDisplayIsAShippedPicture) {
  for (const Effect& effect : battleEffects()) {
    SCOPED_TRACE(effect.file);
    auto data = loadBuilt(effect.file);
    ASSERT_TRUE(data);
    std::set<std::string> frames = sheetFrames(*data);
    // Covers every armature and bone in the file, not just the armature named in the table.
    for (const engine::ArmatureData& armature : data->armatures) {
      for (const engine::BoneData& bone : armature.bones) {
        for (const engine::DisplayData& display : bone.displays) {
          // A Frame display is looked up by name among the file's own sheets; other kinds are
          // taken as a picture path under the asset root.
          if (display.kind == engine::DisplayData::Kind::Frame) {
            EXPECT_TRUE(frames.count(display.name)) << bone.name << " shows " << display.name;
          } else {
            EXPECT_TRUE(fs::exists(kAssetRoot / display.name)) << bone.name << " shows " << display.name;
          }
        }
      }
    }
  }
}

// The UFO's body is set on the bottom centre of its sprite, and its landing
// must outlast the screen shake that starts 0.3 s into it and lasts 0.4 s.
TEST(BattleEffects, TheUfoStandsOnItsOriginAndLandsLongerThanTheShake) {
  auto resting = loadBuilt("ccseffect/ufo_standby/ufo_standby.ExportJson");
  auto flying = loadBuilt("ccseffect/ufo/ufo.ExportJson");
  ASSERT_TRUE(resting && flying);
  const engine::ArmatureData* standby = findArmature(*resting, "ufo_standby");
  const engine::ArmatureData* ufo = findArmature(*flying, "ufo");
  ASSERT_TRUE(standby && ufo);
  for (const engine::ArmatureData* armature : {standby, ufo}) {
    SCOPED_TRACE(armature->name);
    // The size can be absent, and it is dereferenced after the loop, so its presence is asserted
    // first.
    ASSERT_TRUE(armature->size);
    EXPECT_EQ(armature->anchor.y, 0);
    EXPECT_EQ(armature->anchor.x, 0.5f);
  }
  // With equal anchors and equal sizes, both armatures cover the same box when placed at the same
  // position.
  EXPECT_EQ(standby->size->width, ufo->size->width);
  EXPECT_EQ(standby->size->height, ufo->size->height);
  // 0.3 s + 0.4 s = 0.7 s. With kLongestOneShot checked above, the landing has to last between 0.7
  // and 2.5 s.
  EXPECT_GE(ufo->movement("ufo_fall")->durationSeconds(), 0.7);
}

// Every log line written while it lives.
class LogCapture {
 public:
  LogCapture() : file_(dir_.file("log.txt")) {
    engine::setLogQuiet(true);
    engine::setLogFile(file_);
  }
  // Runs before the members are destroyed, so the logger has left the file by the time dir_ goes
  // away.
  ~LogCapture() {
    engine::setLogFile("");
    engine::setLogQuiet(false);
  }
  // Opens the file afresh on each call, so it can be used while the capture is still active.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

 private:
  // Must stay declared before file_, whose initialiser calls dir_.file().
  testing_support::TempDir dir_;
  std::string file_;
};

// Runs a scene over the built assets. The engine objects it touches are process-wide singletons,
// so whatever SetUp and the test put into them has to be undone in TearDown.
class PlayedEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before anything loads, so that the table's relative paths resolve against the built
    // assets.
    engine::FileSystem::instance().setAssetRoot(kAssetRoot.string());
    scene_ = engine::Scene::create();
    engine::Director::instance().runWithScene(scene_);
  }
  void TearDown() override {
    // Torn down from user to used: the director first, then armature data, sprite frames and
    // textures.
    engine::Director::instance().reset();
    engine::ArmatureDataManager::instance().removeAll();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::FileSystem::instance().setAssetRoot(".");
  }
  engine::Scene* scene_ = nullptr;
};

// Plays one movement a little past its end and gives the event types seen.
std::vector<int> playThrough(engine::Scene* scene, const std::string& armatureName, const std::string& movement) {
  std::vector<int> events;
  engine::Armature* armature = engine::Armature::create(armatureName);
  scene->addChild(armature);
  // Set before play() so that no event is missed. The lambda holds a reference to the local
  // events, which is why the armature is taken out of the scene before returning.
  armature->animation().setMovementEventCallback(
      [&events](engine::Armature*, int type, const std::string&) { events.push_back(type); });
  EXPECT_TRUE(armature->animation().play(movement)) << movement;
  const engine::MovementData* data = armature->data() ? armature->data()->movement(movement) : nullptr;
  // Length in 60ths of a second plus two frames, covering the truncation and the step past the
  // end: 0.5 s gives 30 + 2 = 32 frames. Without movement data it runs no frames, so no events
  // come back and the caller's check fails.
  int frames = data ? static_cast<int>(data->durationSeconds() * 60) + 2 : 0;
  // A fixed step keeps the result independent of how fast the machine runs.
  for (int i = 0; i < frames; ++i) engine::Director::instance().mainLoop(1.0f / 60);
  armature->removeFromParent();
  return events;
}

TEST_F(PlayedEffects, EveryMovementPlaysToItsEndWithNothingMissing) {
  // Created before the first file is added, so messages from loading are captured as well as those
  // from playing.
  LogCapture log;
  for (const Effect& effect : battleEffects()) {
    SCOPED_TRACE(effect.file);
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFile(effect.file));
    for (const Movement& movement : effect.movements) {
      std::vector<int> events = playThrough(scene_, effect.armature, movement.name);
      // A looping movement never has to finish; it only has to report the end of one pass.
      int ending = movement.loops ? engine::kMovementLoopComplete : engine::kMovementComplete;
      EXPECT_NE(std::find(events.begin(), events.end(), ending), events.end()) << movement.name;
    }
  }
  // Read once after all effects have played, outside the per-file trace, so the printed line is
  // what tells which effect it came from.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

}  // namespace
