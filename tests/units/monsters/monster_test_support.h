#pragma once
// Monsters on the battle tests' small level, made from the rows of a monster
// table of their own (tests/data/units/monsters), with the shipped monster
// and effect sheets so walking, skill and death frames have their real
// lengths.
//
// The level stays on its start animation, so the battle's own loop never
// runs: a test steps its monsters itself, the way the loop does (turn at
// the path's corners, then updateStatus), and advances the engine's actions
// by the same frame time.
//
// The field: monsters from door 1 walk right along row 3 (y 150), turn up
// in column 5 (x 220), turn right in row 5 (y 230) and leave in column 11.

#include <filesystem>

#include "engine/assets/sprite_frame.h"
#include "game/battle/battle_test_support.h"
#include "game/data/config_row.h"
#include "game/data/table_fields.h"
#include "game/units/j_enity.h"
#include "game/units/monster_record.h"

namespace monster_test {

inline const std::string kMonsterFixtures = std::string(TW_TEST_DATA_DIR) + "/units/monsters";

// Rows of the fixture table.
enum Row {
  kWalker = 1,
  kCharmer = 2,
  kCharmerWithoutLuck = 3,
  kCaller = 4,
  kSplitter = 5,
  kBoomer = 6,
  kShell = 7,
  kUfo = 8,
  kRunner = 9,
};

class MonsterTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    installCallTable();
    copySheet("effect/eff_common");
    copySheet("Items/mon1");
    monsterTable.Parse(testing_support::readText(kMonsterFixtures + "/monster.json").c_str());
    ASSERT_TRUE(monsterTable.IsObject());
    ASSERT_NE(startLevel(0), nullptr);
    frames(1);  // the scene enters; its start animation keeps the battle waiting
    ASSERT_TRUE(layer->levelTitle->paused);
  }

  void TearDown() override {
    BattleTest::TearDown();
    engine::SpriteFrameCache::instance().removeAll();
  }

  // A monster of a fixture row, set up as a wave sets one up, standing at
  // `where` and heading `direction`, in the battle's monster list.
  JEnity* spawn(int row, engine::Vec2 where, int direction = GameRunLayer::kRight) {
    ConfigRow record = ConfigRow::find(monsterTable, row);
    JEnity* monster = JEnity::create(record.stringAt(monster_field::kFrames, ""));
    applyMonsterRecord(*monster, record);
    monster->initHp(record.intAt(monster_field::kHitPoints, 0));
    monster->sprite->setPosition(where);
    monster->setMoveDirection(direction);
    monster->doActive();
    placeMonster(monster);
    return monster;
  }

  // One frame of the battle for every monster in the list, as its loop
  // runs them, then the engine's actions.
  void step(int count = 1, int speedFactor = 1) {
    for (int i = 0; i < count; ++i) {
      for (const engine::RefPtr<JEnity>& owned : std::vector<engine::RefPtr<JEnity>>(layer->monsters)) {
        JEnity* monster = owned.get();
        int direction = layer->getSpirteDirctionByPos(monster);
        if (direction >= 0) monster->setMoveDirection(direction);
        monster->updateStatus(battle_test::kFrame, speedFactor, layer);
      }
      engine::Director::instance().actionManager().update(battle_test::kFrame);
    }
  }

  // Steps until `done` holds, at most `limit` frames; the frames it took.
  template <typename Condition>
  int stepUntil(Condition done, int limit = 600, int speedFactor = 1) {
    for (int frame = 1; frame <= limit; ++frame) {
      step(1, speedFactor);
      if (done()) return frame;
    }
    return -1;
  }

  static bool hpBarShown(const JEnity* monster) { return monster->hpBar && monster->hpBar->isVisible(); }

  rapidjson::Document monsterTable;

 private:
  void installCallTable() {
    std::string plain = testing_support::readText(kMonsterFixtures + "/callMonster.json");
    const std::string& key = cipherKey();
    testing_support::writeText(root.file("config/callMonster.dat"),
                               Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()),
                                                         key.data(), static_cast<int>(key.size())));
    ASSERT_TRUE(loadConfigDocument("config/callMonster.dat", callMonsterConfig));
  }

  void copySheet(const std::string& sheet) {
    namespace fs = std::filesystem;
    fs::create_directories((root.path() / sheet).parent_path());
    for (const char* extension : {".plist", ".png"}) {
      fs::copy_file(std::string(TW_ASSET_DIR) + "/" + sheet + extension, root.path() / (sheet + extension));
    }
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet + ".plist", sheet + ".png"));
  }
};

}  // namespace monster_test
