#pragma once
// A small level to play in tests: the battle tables of tests/data/battle
// enciphered into a temporary asset root, the test map as levels 0 to 9, a
// real profile store, and the director set up as the game sets it up. A
// level runs frame by frame through the director; what the tests look at is
// the battle's own summary (the same one the host's `dump` writes).

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "game/app/audio_manger.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/cipher_key.h"
#include "game/data/config_documents.h"
#include "game/data/crypt.h"
#include "game/data/user_manger.h"
#include "game/units/j_enity.h"
#include "support/host_process.h"
#include "support/seen_tutorials.h"

namespace battle_test {

inline const std::string kFixtures = std::string(TW_TEST_DATA_DIR) + "/battle";
constexpr float kFrame = 1.0f / 60;
// Levels 0 to 9 of a test asset root have the test field as their map.
constexpr int kFieldLevels = 10;

// An audio backend that keeps the path of every effect played, so a test
// can hear what the game played.
class EffectRecorder final : public engine::SilentAudioEngine {
 public:
  explicit EffectRecorder(std::vector<std::string>& played) : played_(played) {}
  int playEffect(const std::string& path, bool, float, float, float) override {
    played_.push_back(path);
    return static_cast<int>(played_.size());
  }

 private:
  std::vector<std::string>& played_;
};

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeAssetRoot();
    engine::FileSystem::instance().setAssetRoot(root.path().string());
    ASSERT_TRUE(engine::SettingsStore::instance().open(root.file("profile.db")));
    UserManger::shareUserManger()->loadFromStore();
    // These battles are not about the tutorials: the profile has seen them.
    testing_support::markTutorialsSeen();
    engine::setAudioEngine(std::make_unique<EffectRecorder>(effects));
    engine::setLogQuiet(true);
    setFrame({960, 640}, engine::ResolutionPolicy::FixedHeight);
    for (auto [file, document] : tables()) ASSERT_TRUE(loadConfigDocument(file, *document)) << file;
  }

  void TearDown() override {
    engine::Director::instance().reset();
    engine::setAudioEngine(nullptr);
    engine::SettingsStore::instance().close();
    engine::setLogQuiet(false);
  }

  static void setFrame(engine::Size pixels, engine::ResolutionPolicy policy) {
    auto& director = engine::Director::instance();
    director.setFrameSize(pixels);
    director.setDesignResolution({480, 320}, policy);
    director.setContentScale(2.0f);
  }

  // Builds the level's scene and runs it; the layer is owned by the scene.
  GameRunLayer* startLevel(int level) {
    engine::Director::instance().reset();
    engine::Director::instance().runWithScene(GameRunLayer::scene(level));
    auto& children = engine::Director::instance().runningScene()->children();
    layer = children.empty() ? nullptr : dynamic_cast<GameRunLayer*>(children.front());
    return layer;
  }

  static void frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(kFrame);
  }

  // Runs frames until the level no longer waits for its start animation.
  void runUntilStarted() {
    for (int i = 0; i < 600 && layer->levelTitle->paused; ++i) frames(1);
    ASSERT_FALSE(layer->levelTitle->paused) << "the start animation never ended";
  }

  rapidjson::Document state() const {
    rapidjson::StringBuffer buffer;
    engine::JsonWriter writer(buffer);
    writer.StartObject();
    layer->writeState(writer);
    writer.EndObject();
    rapidjson::Document document;
    document.Parse(buffer.GetString());
    return document;
  }

  // Puts a monster a test made on the field, as a wave puts its own there
  // but without a spawn number; the layer keeps it.
  void placeMonster(JEnity* monster) const {
    layer->gameLayer->addChild(monster->sprite.get());
    layer->monsters.emplace_back(monster);
  }

  int timesPlayed(int soundId) const {
    std::string file;
    for (const auto& effect : AudioManger::effectSounds()) {
      if (effect.id == soundId) file = effect.file;
    }
    int count = 0;
    for (const std::string& path : effects) count += path.find(file) != std::string::npos;
    return count;
  }

  testing_support::TempDir root;
  std::vector<std::string> effects;
  GameRunLayer* layer = nullptr;

 private:
  static std::vector<std::pair<std::string, rapidjson::Document*>> tables() {
    return {{"config/level.dat", &levelConfig},   {"config/monster.dat", &monsterConfig},
            {"config/tower.dat", &towerConfig},   {"config/block.dat", &blockConfig},
            {"config/prop.dat", &propConfig}};
  }

  void writeAssetRoot() {
    namespace fs = std::filesystem;
    fs::create_directories(root.path() / "config");
    fs::create_directories(root.path() / "map");
    const std::string& key = cipherKey();
    for (const char* table : {"level", "monster", "tower", "block", "prop"}) {
      std::string plain = testing_support::readText(kFixtures + "/config/" + table + ".json");
      testing_support::writeText(
          root.file(std::string("config/") + table + ".dat"),
          Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()), key.data(),
                                    static_cast<int>(key.size())));
    }
    // Every level a fixture table describes plays on the test field.
    for (int level = 0; level < kFieldLevels; ++level) {
      fs::copy_file(kFixtures + "/map/field.tmx", root.path() / "map" / (std::to_string(level) + ".tmx"));
    }
    fs::copy_file(kFixtures + "/map/tiles.png", root.path() / "map" / "tiles.png");
    copyHudAssets();
  }

  // The heads-up display as shipped: its two layouts and their pictures.
  void copyHudAssets() {
    namespace fs = std::filesystem;
    const fs::path built(TW_ASSET_DIR);
    for (const char* part : {"UI/main.json", "UI/economy.json", "UI/UI/main", "UI/UI/common", "UI/UI/economy",
                             "Items/main_lock.png", "ccseffect/cornor_star"}) {
      fs::create_directories((root.path() / part).parent_path());
      fs::copy(built / part, root.path() / part, fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
  }
};

// The plain list of units the towers are given each frame.
template <typename T>
std::vector<T*> snapshot(const std::vector<engine::RefPtr<T>>& owners) {
  std::vector<T*> units;
  for (const auto& unit : owners) units.push_back(unit.get());
  return units;
}

inline engine::Vec2 pointOf(const rapidjson::Value& array) {
  return {array[0].GetFloat(), array[1].GetFloat()};
}

}  // namespace battle_test
