#pragma once
// The battle's test level with the props fixtures of tests/data/battle/props:
// a map with doors 1 and 2 (door 1 on the left of the path's row, door 2 at
// the right edge low down), a normal level 0 with two gift balls, UFO levels
// 1 and 2, pop towers that reach 80 points, the four props, three summon
// rows and the gift assemblies. The
// built skeletal animations and sheets are copied in, so every effect plays
// for its real length.

#include <filesystem>
#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/render/armature.h"
#include "game/battle/battle_test_support.h"
#include "game/battle/monster_born.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace props_test {

inline const std::string kProps = std::string(TW_TEST_DATA_DIR) + "/battle/props";

// Fixture levels.
constexpr int kGiftLevel = 0, kUfoLevel = 1, kQuietUfoLevel = 2;
// Fixture monster rows: a walking snail, a big one and a small one that
// both stand still.
constexpr int kSnail = 1, kBigSnail = 2, kPost = 3;

class PropsTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    if (HasFatalFailure()) return;
    for (auto [table, document] :
         {std::pair{"level", &levelConfig}, std::pair{"monster", &monsterConfig}, std::pair{"tower", &towerConfig},
          std::pair{"prop", &propConfig},
          std::pair{"callMonster", &callMonsterConfig}, std::pair{"assembly", &assemblyConfig}}) {
      installTable(table, *document);
    }
    namespace fs = std::filesystem;
    for (int level = 0; level < 3; ++level) {
      fs::copy_file(kProps + "/map/doors.tmx", root.path() / "map" / (std::to_string(level) + ".tmx"),
                    fs::copy_options::overwrite_existing);
    }
    fs::copy(std::string(TW_ASSET_DIR) + "/ccseffect", root.path() / "ccseffect",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* sheet : {"Towers/gift", "Towers/pop", "effect/eff_common", "Items/mon1"}) copySheet(sheet);
  }

  void TearDown() override {
    BattleTest::TearDown();
    engine::SpriteFrameCache::instance().removeAll();
  }

  void play(int level) {
    ASSERT_NE(startLevel(level), nullptr);
    runUntilStarted();
  }

  // A tower of the pop kind standing on a grid cell.
  JTower* buildAt(int column, int row) {
    layer->creatTower(100, cellCentre(column, row), false, false);
    return layer->towers.back().get();
  }

  // A monster of a fixture row entering where the battle's summons enter.
  JEnity* summon(int row, engine::Vec2 where, int percent = 10000) {
    layer->loadSkillCallMonster(where, GameRunLayer::kRight, percent, row);
    return layer->monsters.back().get();
  }

  static engine::Vec2 cellCentre(int column, int row) { return {column * 40.0f + 20, row * 40.0f + 20}; }

  static void tap(engine::Vec2 p) {
    auto& events = engine::Director::instance().eventDispatcher();
    events.touchBegan(0, p);
    events.touchEnded(0, p);
  }

  // Skeletal animations of a name among a node's children.
  static int armaturesNamed(engine::Node* parent, const std::string& name) {
    int count = 0;
    for (engine::Node* child : parent->children()) {
      auto* armature = dynamic_cast<engine::Armature*>(child);
      count += armature && armature->armatureName() == name;
    }
    return count;
  }

  // Runs frames until `done` holds, at most `limit`; the frames it took, or -1.
  template <typename Condition>
  int framesUntil(Condition done, int limit = 1200) {
    for (int frame = 1; frame <= limit; ++frame) {
      frames(1);
      if (done()) return frame;
    }
    return -1;
  }

 private:
  void installTable(const std::string& table, rapidjson::Document& document) {
    std::string plain = testing_support::readText(kProps + "/config/" + table + ".json");
    const std::string& key = cipherKey();
    std::string file = "config/" + table + ".dat";
    testing_support::writeText(root.file(file), Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()),
                                                                          key.data(), static_cast<int>(key.size())));
    ASSERT_TRUE(loadConfigDocument(file, document)) << file;
  }

  void copySheet(const std::string& sheet) {
    namespace fs = std::filesystem;
    fs::create_directories((root.path() / sheet).parent_path());
    for (const char* extension : {".plist", ".png"}) {
      fs::copy_file(std::string(TW_ASSET_DIR) + "/" + sheet + extension, root.path() / (sheet + extension),
                    fs::copy_options::overwrite_existing);
    }
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet + ".plist", sheet + ".png"));
  }
};

}  // namespace props_test
