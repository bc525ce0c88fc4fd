#pragma once
// The battle's test level with the building tables of
// tests/data/battle/building (towers of every kind, assemblies, hidden
// towers, build menus of five and nine kinds) and the pictures whose sizes
// the menus, labels and goal are laid out from.

#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "game/battle/battle_test_support.h"
#include "game/battle/btn_upgrade.h"

namespace building_test {

inline const std::string kTables = std::string(TW_TEST_DATA_DIR) + "/battle/building/config/";

// Picture sizes in points.
constexpr engine::Size kGoldDigit{16, 24}, kLifeDigit{16, 22}, kPriceDigit{14, 20};
constexpr engine::Size kBuildButton{42, 48}, kGoal{40, 40}, kGoalFrame{40, 40};

class BuildingTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    if (HasFatalFailure()) return;
    const std::string& key = cipherKey();
    for (auto [table, document] : {std::pair{"level", &levelConfig}, std::pair{"tower", &towerConfig},
                                   std::pair{"assembly", &assemblyConfig}}) {
      std::string plain = testing_support::readText(kTables + table + ".json");
      std::string file = std::string("config/") + table + ".dat";
      testing_support::writeText(root.file(file), Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()),
                                                                            key.data(), static_cast<int>(key.size())));
      ASSERT_TRUE(loadConfigDocument(file, *document)) << file;
    }
    addFrames();
  }

  void TearDown() override {
    engine::SpriteFrameCache::instance().removeAll();
    BattleTest::TearDown();
  }

  // Starts a level and runs it until it takes taps.
  void play(int level) {
    ASSERT_NE(startLevel(level), nullptr);
    runUntilStarted();
  }

  static void tap(engine::Vec2 p) {
    auto& events = engine::Director::instance().eventDispatcher();
    events.touchBegan(0, p);
    events.touchEnded(0, p);
  }
  // The centre of a grid cell on the test screen (the field fills it).
  static engine::Vec2 cellCentre(int column, int row) { return {column * 40.0f + 20, row * 40.0f + 20}; }

  static engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::instance().spriteFrameByName(name);
  }

 private:
  static void addFrame(const std::string& name, engine::Size points) {
    int w = static_cast<int>(points.width * 2), h = static_cast<int>(points.height * 2);
    auto* texture = engine::Texture::createWithPixels(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255));
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}), name);
  }

  static void addFrames() {
    for (int d = 0; d <= 9; ++d) {
      addFrame("common_number5_" + std::to_string(d) + ".png", kGoldDigit);
      addFrame("common_number6_" + std::to_string(d) + ".png", kLifeDigit);
      addFrame("common_number7_" + std::to_string(d) + ".png", kPriceDigit);
    }
    for (const char* name : {"bggold1.png", "bggold2.png", "bggold3.png", "bglife.png", "forbidden.png"}) {
      addFrame(name, {50, 20});
    }
    for (int t = btnUpgrade::kUpgrade; t <= btnUpgrade::kBuildLocked; ++t) {
      addFrame(btnUpgrade::frameNameOf(static_cast<btnUpgrade::buttonType>(t)), kBuildButton);
    }
    for (int mood = 1; mood <= 3; ++mood) {
      for (int i = 1; i <= 6; ++i) {
        addFrame("second_" + std::to_string(mood) + "_stand" + std::to_string(i) + ".png", kGoalFrame);
      }
    }
    for (int i = 1; i <= 5; ++i) addFrame("second_1_hit" + std::to_string(i) + ".png", kGoalFrame);
  }
};

}  // namespace building_test
