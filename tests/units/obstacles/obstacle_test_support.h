#pragma once
// The battle tests' small level (a 1 × 1 rock at map cell (2, 1) and a
// 2 × 2 crate at (8, 5)) with the obstacles' own tables and the shipped
// effect sheet, so the health bar, the mark and the death puff have their
// real frames. Level 0 hides a tower under the crate (and names a cell next
// to the rock, which hides none); the crate always leaves two orbs.

#include <filesystem>

#include "engine/assets/sprite_frame.h"
#include "game/battle/battle_test_support.h"
#include "game/units/j_barrier.h"

namespace obstacle_test {

inline const std::string kObstacleFixtures = std::string(TW_TEST_DATA_DIR) + "/units/obstacles";

class ObstacleTest : public battle_test::BattleTest {
 protected:
  static constexpr int kRock = 0, kCrate = 1;  // in the battle's list

  void SetUp() override {
    BattleTest::SetUp();
    replaceTable("block", blockConfig);
    replaceTable("level", levelConfig);
    replaceTable("assembly", assemblyConfig);
    copyEffectSheet();
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("effect/eff_common.plist",
                                                                             "effect/eff_common.png"));
    ASSERT_NE(startLevel(0), nullptr);
    ASSERT_EQ(layer->barriers.size(), 2u);
  }

  void TearDown() override {
    BattleTest::TearDown();
    engine::SpriteFrameCache::instance().removeAll();
  }

  JBarrier* rock() const { return layer->barriers[kRock].get(); }
  JBarrier* crate() const { return layer->barriers[kCrate].get(); }

  static bool inField(GameRunLayer* layer, engine::Node* node) {
    return node && node->parent() == layer->gameLayer;
  }

 private:
  void replaceTable(const std::string& name, rapidjson::Document& document) {
    std::string plain = testing_support::readText(kObstacleFixtures + "/" + name + ".json");
    const std::string& key = cipherKey();
    const std::string file = "config/" + name + ".dat";
    testing_support::writeText(root.file(file),
                               Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()),
                                                         key.data(), static_cast<int>(key.size())));
    ASSERT_TRUE(loadConfigDocument(file, document)) << file;
  }

  void copyEffectSheet() {
    namespace fs = std::filesystem;
    fs::create_directories(root.path() / "effect");
    for (const char* file : {"effect/eff_common.plist", "effect/eff_common.png"}) {
      fs::copy_file(std::string(TW_ASSET_DIR) + "/" + file, root.path() / file);
    }
  }
};

}  // namespace obstacle_test
