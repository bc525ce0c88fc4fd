#pragma once
// The battle tests' small level (a 1 × 1 rock at map cell (2, 1) and a
// 2 × 2 crate at (8, 5)) with the obstacles' own block table and the shipped
// effect sheet, so the health bar, the mark and the death puff have their
// real frames.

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
    replaceBlockTable();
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

  JBarrier* rock() const { return layer->barriers[kRock]; }
  JBarrier* crate() const { return layer->barriers[kCrate]; }

  static bool inField(GameRunLayer* layer, engine::Node* node) {
    return node && node->parent() == layer->gameLayer;
  }

 private:
  void replaceBlockTable() {
    std::string plain = testing_support::readText(kObstacleFixtures + "/block.json");
    const std::string& key = cipherKey();
    testing_support::writeText(root.file("config/block.dat"),
                               Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()),
                                                         key.data(), static_cast<int>(key.size())));
    ASSERT_TRUE(loadConfigDocument("config/block.dat", blockConfig));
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
