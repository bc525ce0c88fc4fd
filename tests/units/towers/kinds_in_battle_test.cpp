// Every tower kind on the small test level with the battle's own loop and
// its waves: the tower fires its own kind of projectile at the monsters
// walking by and hurts them, and no picture of its own or of its
// projectiles is missing (the small level lacks others, the goal's say).

#include <map>

#include "support/log_capture.h"
#include "tower_test_support.h"

namespace {

using engine::Vec2;
using tower_test::TowerTest;

// Above the path's first stretch, which runs along y = 150 from the door.
constexpr Vec2 kTowerAt{140, 190};
constexpr int kMaxFrames = 1200;
// The table's monsters run too fast to watch a slow pet at work.
constexpr int kStroll = 30;

struct KindCase {
  int code;
  const char* bulletClass;
};

class KindInBattle : public TowerTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindInBattle, FiresItsOwnProjectilesAndHurtsTheWave) {
  testing_support::LogCapture log;
  // The wave's snails need a body to be hit.
  for (int frame = 1; frame <= 14; ++frame) addFrame("snail_" + std::to_string(frame) + ".png");
  buildTower(GetParam().code, kTowerAt);
  layer->levelTitle->paused = false;
  bool sawItsShot = false, hurtSomeone = false;
  std::map<const JEnity*, float> firstHp;
  for (int frame = 0; frame < kMaxFrames && !(sawItsShot && hurtSomeone); ++frame) {
    for (const auto& monster : layer->monsters) {
      if (monster->baseMoveSpeed > kStroll) monster->setMoveSpeed(kStroll);
    }
    frames(1);
    for (const auto& bullet : layer->bullets) sawItsShot |= bullet->typeName() == GetParam().bulletClass;
    for (const auto& monster : layer->monsters) {
      const float firstSeen = firstHp.try_emplace(monster.get(), monster->hp).first->second;
      hurtSomeone |= monster->hp < firstSeen;
    }
  }
  EXPECT_TRUE(sawItsShot);
  EXPECT_TRUE(hurtSomeone);
  const std::string name = JTower::nameOfKind(GetParam().code);
  for (const std::string& line : log.lines()) {
    const bool ours = line.find(name) != std::string::npos || line.find("bullet") != std::string::npos ||
                      line.find("buff") != std::string::npos;
    EXPECT_FALSE(ours && line.find("missing") != std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindInBattle,
                         ::testing::Values(KindCase{100, "JBullet"}, KindCase{200, "ShitBullet"},
                                           KindCase{300, "sunBullet"}, KindCase{400, "WindBullet"},
                                           KindCase{500, "ChainAtkBullet"}, KindCase{600, "StarBullet"},
                                           KindCase{700, "FanBullet"}, KindCase{800, "NeedleBullet"},
                                           KindCase{900, "PoisonBullet"}, KindCase{1000, "FaintBullet"}));

}  // namespace
