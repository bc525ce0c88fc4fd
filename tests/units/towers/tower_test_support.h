#pragma once
// The battle tests' small level with the towers' own table
// (tests/data/units/towers/tower.json: a pop tower with three levels and
// crazy forms, an inkfish tower whose shots hold monsters, and one level
// with its crazy form of every other kind) and stand-in pictures for every
// frame a tower or its projectiles play, so bodies and effects have a size
// and a length.
//
// The level is started and then paused, so the battle's own loop leaves the
// units alone: a test steps a tower itself with `step`, and `frames` only
// runs actions and the menus' upkeep.

#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "game/battle/battle_test_support.h"
#include "game/battle/btn_upgrade.h"
#include "game/battle/ui_level_title.h"
#include "game/units/j_barrier.h"
#include "game/units/j_bullet.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace tower_test {

inline const std::string kTowerFixtures = std::string(TW_TEST_DATA_DIR) + "/units/towers";
constexpr float kMonsterSize = 30;

class TowerTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    replaceTowerTable();
    addStandInFrames();
    ASSERT_NE(startLevel(0), nullptr);
    runUntilStarted();
    layer->levelTitle->paused = true;
  }

  void TearDown() override {
    BattleTest::TearDown();
    engine::SpriteFrameCache::instance().removeAll();
  }

  // Builds a tower as the battle's build menu does, for free.
  JTower* buildTower(int code, engine::Vec2 at) {
    JTower* tower = JTower::create(code);
    tower->setPosition(at);
    tower->setTowerBaseInfo(layer, code);
    layer->gameLayer->addChild(tower, layer->depthOfCellAt(at));
    layer->towers.push_back(tower);
    tower->towerBorn();
    tower->sellable = true;
    return tower;
  }

  JEnity* addMonster(engine::Vec2 at, int distance, int hitPoints = 100) {
    JEnity* monster = JEnity::create("snail");
    monster->kind = 1;
    monster->initHp(hitPoints);
    monster->setMoveSpeed(60);
    monster->sprite->setContentSize({kMonsterSize, kMonsterSize});
    monster->sprite->setPosition(at);
    monster->distance = distance;
    monster->doActive();
    placeMonster(monster);
    return monster;
  }

  // Runs the tower's per-frame step like the battle does; returns the
  // frames (1-based) on which it fired.
  std::vector<int> step(JTower* tower, int count, int speedFactor = 1) {
    std::vector<int> shots;
    for (int i = 1; i <= count; ++i) {
      if (tower->doAction(battle_test::snapshot(layer->monsters), battle_test::snapshot(layer->barriers), battle_test::kFrame, layer,
                          speedFactor)) {
        shots.push_back(i);
      }
    }
    return shots;
  }

  static void addFrame(const std::string& name, int width = 40, int height = 60) {
    auto* texture = engine::Texture::createWithPixels(width, height, std::vector<uint8_t>(width * height * 4, 255));
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}), name);
  }

 private:
  void replaceTowerTable() {
    std::string plain = testing_support::readText(kTowerFixtures + "/tower.json");
    const std::string& key = cipherKey();
    testing_support::writeText(root.file("config/tower.dat"),
                               Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()),
                                                         key.data(), static_cast<int>(key.size())));
    ASSERT_TRUE(loadConfigDocument("config/tower.dat", towerConfig));
  }

  static void addNumbered(const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i) addFrame(prefix + std::to_string(i) + ".png");
  }

  static void addStandInFrames() {
    // Every kind has frames enough for the longest attack.
    for (const char* name :
         {"pop", "inkfish", "tortoise", "wind", "whale", "shell", "shark", "needle", "skeleton", "mermaid"}) {
      for (int row = 1; row <= 4; ++row) {
        std::string prefix = std::string(name) + "_" + std::to_string(row) + "_";
        addNumbered(prefix + "stand", 6);
        addNumbered(prefix + "atk", 11);
      }
    }
    addProjectileFrames();
    addNumbered("eff_up_1_", 6);
    addNumbered("eff_up_2_", 6);
    addNumbered("eff_death_", 7);
    addNumbered("ani_lvup", 6);
    addFrame("radar.png", 256, 256);
  }

  static void addProjectileFrames() {
    const std::pair<const char*, int> numbered[] = {
        {"popbulletfly", 4},       {"popbullethit", 6},        {"inkfishbulletfly", 4}, {"inkfishbullethit", 5},
        {"inkfishbuff", 5},        {"mermaidbulletfly", 4},    {"mermaidbullethit", 6}, {"mermaidbuff", 4},
        {"needlebulletfly", 5},    {"needlebullethit", 6},     {"sharkbulletfly1_", 4}, {"sharkbulletfly2_", 4},
        {"sharkbulletfly3_", 4},   {"sharkbullethit", 5},      {"shellbulletfly", 3},   {"shellbullethit", 7},
        {"skeletonbullethit", 6},  {"skeletonbuff", 6},        {"tortoisebulletfly1_", 8},
        {"tortoisebulletfly2_", 8}, {"tortoisebullethit", 5},  {"whalebullethit", 6},   {"windbulletfly", 4},
        {"windbullethit", 4}};
    for (auto [prefix, count] : numbered) addNumbered(prefix, count);
    addFrame("skeletonbulletfly.png", 48, 48);
    // The beam is drawn along its height, which the whale stretches.
    for (int i = 1; i <= 4; ++i) addFrame("whalebulletfly" + std::to_string(i) + ".png", 24, 80);
  }
};

}  // namespace tower_test
