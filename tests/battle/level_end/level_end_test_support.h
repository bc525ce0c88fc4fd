#pragma once
// Levels made for the end of a level and the HUD: a level a placed pet wins
// at once, one whose monsters all leak, boss levels with long and short
// clocks, with three tasks, one achievement, and the shipped HUD and result
// panels.

#include <filesystem>
#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/input/notification_center.h"
#include "game/battle/battle_test_support.h"
#include "game/data/task_manger.h"

namespace level_end_test {

// Numbered clear of the levels whose tutorial shows on every visit (2, 4, 7
// and 13): these tests are about the level, not its lessons.
enum Level { kWonAtOnce = 0, kAllLeak = 1, kShortBossWon = 3, kBossTwoWaves = 6, kBossClock = 8, kLongWait = 9, kObstacleTask = 12 };
constexpr int kBossSeconds = 12;
constexpr int kTowerRange = 6, kReach = 240, kBulletSpeed = 8, kFastBullet = 2000;

// Columns: id, kind, gold, waves, menu, wave list, placements, hidden, tasks,
// boss seconds, stars needed, goal style, goal flip, background.
inline const char* kLevels = R"({
  "0": [0, 0, 300, 1, [100], [[[0.5, 1, 1, 100, 0.5, 1]]], [[100, 3, 3]], [], [1, 2, 3], -1, 0, 0, 0, 0],
  "1": [0, 0, 300, 1, [100], [[[0.5, 1, 12, 10000, 0.3, 1]]], [], [], [1, 2, 3], -1, 0, 0, 0, 0],
  "8": [0, 1, 300, 1, [100], [[[100, 1, 1, 10000, 0.5, 1]]], [], [], [1, 2, 3], 12, 0, 0, 0, 0],
  "3": [0, 1, 300, 1, [100], [[[0.5, 1, 1, 100, 0.5, 1]]], [[100, 3, 3]], [], [1, 2, 3], 10, 0, 0, 0, 0],
  "9": [0, 0, 300, 2, [100], [[[0.5, 1, 1, 100, 0.5, 1]], [[90, 1, 1, 100, 0.5, 1]]], [[100, 3, 3]], [], [1, 2, 3], -1, 0, 0, 0, 0],
  "5": [0, 0, 300, 1, [100], [[[0.5, 1, 1, 100, 0.5, 1]]], [], [], [1, 2, 3], -1, 0, 0, 0, 0],
  "12": [0, 0, 300, 1, [100], [[[90, 1, 1, 100, 0.5, 1]]], [], [], [4, 2, 3], -1, 0, 0, 0, 0],
  "6": [0, 1, 300, 2, [100], [[[0.5, 1, 1, 100, 0.5, 1]], [[20, 1, 1, 100, 0.5, 1]]], [[100, 3, 3]], [], [1, 2, 3], 60, 0, 0, 0, 0]
})";
// Lose at most 9 lives (1 diamond), win within 600 s (2), clear every obstacle (3).
inline const char* kTasks = R"({
  "1": [1, 0, 9, 0, 0, [0, 1], "t1", "task_icon_0.png", "-1", "-1"],
  "2": [2, 8, 600, 0, 0, [0, 2], "t2", "task_icon_8.png", "-1", "task_badge_time.png"],
  "3": [3, 6, 0, 0, 0, [0, 3], "t3", "task_icon_6.png", "-1", "-1"],
  "4": [4, 5, 1, 2, -1, [0, 4], "t4", "task_icon_5.png", "-1", "-1"]
})";
// The first kill completes it.
inline const char* kAchievements = R"({
  "0": [7, "ach_first_kill", "achieve_icon_0.png", 0, 2, 1, -1, -1, 5, "d", "UI/UI/achievement/ach_0.png"]
})";

class LevelEndTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    if (HasFatalFailure()) return;
    writeTable("level", kLevels, levelConfig);
    writeTable("task", kTasks, taskConfig);
    writeTable("achievement", kAchievements, achievementConfig);
    writeTable("tower", reachingTowers(), towerConfig);
    copyShipped();
    // The test map serves every level here.
    for (int level = 3; level <= kObstacleTask; ++level) {
      std::filesystem::copy_file(battle_test::kFixtures + "/map/field.tmx", root.file("map/" + std::to_string(level) + ".tmx"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    TaskManger::shareTaskManger()->loadAchievement();
  }
  void TearDown() override {
    engine::NotificationCenter::instance().removeAllObservers(this);
    engine::SpriteFrameCache::instance().removeAll();
    taskConfig.SetNull();
    achievementConfig.SetNull();
    BattleTest::TearDown();
  }

  void writeTable(const std::string& name, const std::string& plain, rapidjson::Document& document) {
    const std::string& key = cipherKey();
    std::string file = "config/" + name + ".dat";
    testing_support::writeText(root.file(file), Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()),
                                                                          key.data(), static_cast<int>(key.size())));
    ASSERT_TRUE(loadConfigDocument(file, document)) << file;
  }

  // The test towers, with a reach and fast shots: a placed pet shoots the
  // monsters passing by.
  static std::string reachingTowers() {
    rapidjson::Document towers;
    towers.Parse(testing_support::readText(battle_test::kFixtures + "/config/tower.json").c_str());
    for (auto& row : towers.GetObject()) {
      row.value[kTowerRange].SetInt(kReach);
      row.value[kBulletSpeed].SetInt(kFastBullet);
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    towers.Accept(writer);
    return text.GetString();
  }

  // The result panels, their animations, the celebration and the unit
  // pictures as shipped.
  void copyShipped() {
    namespace fs = std::filesystem;
    const fs::path built(TW_ASSET_DIR);
    for (const char* part : {"UI", "ccseffect/success_light", "ccseffect/rainbow", "ccseffect/clear", "Towers", "Items",
                             "effect"}) {
      fs::create_directories((root.path() / part).parent_path());
      fs::copy(built / part, root.path() / part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The sheets the loading screen would have loaded: the pet, its shots and the monsters.
    for (const char* sheet : {"Towers/pop", "Items/mon1", "effect/eff_common"}) {
      engine::SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    }
  }

  // Runs until the level has ended, at most `seconds` of frames.
  void playUntilOver(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !layer->gameOver; ++i) frames(1);
  }

  static UserManger* user() { return UserManger::shareUserManger(); }
  static TaskManger* tasks() { return TaskManger::shareTaskManger(); }
};

}  // namespace level_end_test
