// What each tower kind fires and how its body moves: the projectile class,
// where it starts and what it is handed, the kind's sound, the attack
// frames, and the sprays and fans of the needle and the wind.

#include <cmath>

#include "game/units/tower_kinds.h"
#include "tower_test_support.h"

namespace {

using engine::Vec2;
using tower_test::TowerTest;

constexpr Vec2 kTowerAt{200, 160};
// Straight right of the tower, in range of every kind.
constexpr Vec2 kTargetOffset{60, 10};

// What sets one kind's shot apart. The flag rotated says whether the projectile's picture is
// turned to the aim, and effectHanded whether it receives the tower's effectType.
struct ShotCase {
  int code;
  const char* bulletClass;
  int attackFrames;
  float attackFrameSeconds;
  bool rotated;
  Vec2 start;  // from the tower
  bool effectHanded;
};

class KindShot : public TowerTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(KindShot, FiresItsOwnProjectileFromItsOwnPlaceWithItsSound) {
  const ShotCase& c = GetParam();
  JTower* tower = buildTower(c.code, kTowerAt);
  // Towers aim 10 points below a monster's centre, so the offset of (60, 10) gives a level aim to
  // the right.
  JEnity* monster = addMonster(kTowerAt + kTargetOffset, 1, 100000);
  // A value that differs from -1, which a projectile keeps when its tower hands it no effect.
  tower->effectType = 11;
  // Each kind in the table fires exactly once within these 32 frames, so the single projectile and
  // the single sound below belong to the same shot.
  ASSERT_EQ(step(tower, 32).size(), 1u);
  ASSERT_EQ(layer->bullets.size(), 1u);
  JBullet* bullet = layer->bullets.front().get();
  EXPECT_EQ(bullet->typeName(), c.bulletClass);
  EXPECT_EQ(bullet->position(), kTowerAt + c.start);
  EXPECT_FLOAT_EQ(bullet->rotation(), c.rotated ? tower->lastAimAngle : 0);
  // The angle carries the aim for each of these kinds, even for those whose picture stays upright
  // at rotation 0.
  EXPECT_FLOAT_EQ(bullet->angle, tower->lastAimAngle);
  EXPECT_EQ(bullet->effectType, c.effectHanded ? 11 : -1);
  EXPECT_EQ(bullet->target.get(), monster);
  EXPECT_EQ(bullet->attackerKind, c.code);
  EXPECT_EQ(bullet->level, 0);
  EXPECT_EQ(bullet->speed, static_cast<int>(tower->bulletSpeed));
  EXPECT_FLOAT_EQ(bullet->damage, static_cast<float>(tower->damage));
  EXPECT_EQ(timesPlayed(c.code), 1);
  // Asserted, not merely expected, because the next lines look inside the animation.
  ASSERT_TRUE(tower->attackAnimation);
  EXPECT_EQ(tower->attackAnimation->frames().size(), static_cast<size_t>(c.attackFrames));
  EXPECT_FLOAT_EQ(tower->attackAnimation->delayPerFrame(), c.attackFrameSeconds);
}

// Only the tortoise's ring starts away from the tower's own position. Kind 100 has its shot tested
// elsewhere, and 800 has its own test below because it fires eight projectiles at once, which the
// count of one here would refuse.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindShot,
    ::testing::Values(ShotCase{200, "ShitBullet", 10, 0.04f, true, {0, 0}, true},
                      ShotCase{300, "sunBullet", 11, 0.04f, false, {20, 20}, true},
                      ShotCase{400, "WindBullet", 6, 0.04f, false, {0, 0}, false},
                      ShotCase{500, "ChainAtkBullet", 4, 0.1f, true, {0, 0}, true},
                      ShotCase{600, "StarBullet", 6, 0.04f, true, {0, 0}, true},
                      ShotCase{700, "FanBullet", 6, 0.04f, true, {0, 0}, false},
                      ShotCase{900, "PoisonBullet", 8, 0.04f, true, {0, 0}, true},
                      ShotCase{1000, "FaintBullet", 5, 0.04f, true, {0, 0}, true}));

TEST_F(TowerTest, NeedleSpraysEightNeedlesToTheCompassPointsEvenAtATargetStraightAhead) {
  JTower* tower = buildTower(800, kTowerAt);
  // The target is straight up, so a spray that followed the aim could not be told from a fixed one
  // by one needle alone. That is why all eight headings are checked.
  addMonster(kTowerAt + Vec2(0, 60), 1, 100000);
  ASSERT_EQ(step(tower, 32).size(), 1u);
  ASSERT_EQ(layer->bullets.size(), 8u);
  EXPECT_EQ(timesPlayed(800), 1);
  for (size_t i = 0; i < 8; ++i) {
    const JBullet* needle = layer->bullets[i].get();
    // Headings run clockwise from straight up: index 0 is 45 degrees and index 7 is 360.
    const float heading = 45.0f * static_cast<float>(i + 1);
    const float radians = heading * 3.14159265f / 180;
    EXPECT_EQ(needle->typeName(), "NeedleBullet");
    EXPECT_FLOAT_EQ(needle->rotation(), heading);
    EXPECT_FLOAT_EQ(needle->angle, heading);
    // With up as zero, the sine gives x and the cosine y. At 90 degrees that is (1, 0), to the
    // right. The tolerance covers the rounding in the conversion to radians.
    EXPECT_NEAR(needle->dirX, std::sin(radians), 1e-5) << heading;
    EXPECT_NEAR(needle->dirY, std::cos(radians), 1e-5) << heading;
    EXPECT_EQ(needle->position(), kTowerAt);
  }
  EXPECT_EQ(tower->attackAnimation->frames().size(), 7u);
}

TEST_F(TowerTest, WindFiresOneGustOrThreeFannedByTheSpreadWhileCrazy) {
  for (bool crazy : {false, true}) {
    // Drops the gust of the pass before, so that the count below is that of one shot.
    layer->bullets.clear();
    JTower* tower = buildTower(400, kTowerAt);
    if (crazy) {
      layer->levelTitle->updataCrazyItemCount(1);
      tower->enterCrazyStatus();
    }
    // The stored aim and the angle passed in are given the same value, so the expected headings
    // hold whichever of them the shot uses.
    tower->lastAimAngle = 30;
    tower->creatBullet(layer, 30);
    ASSERT_EQ(layer->bullets.size(), crazy ? 3u : 1u);
    // The order matters, since each gust is compared by its index: first along the aim, then 15
    // degrees to one side, then 15 to the other. A plain shot uses only the first entry.
    const float headings[] = {30, 45, 15};  // the spread is 15 degrees
    for (size_t i = 0; i < layer->bullets.size(); ++i) {
      const JBullet* gust = layer->bullets[i].get();
      const float radians = headings[i] * 3.14159265f / 180;
      EXPECT_NEAR(gust->dirX, std::sin(radians), 1e-5) << crazy << " " << i;
      EXPECT_NEAR(gust->dirY, std::cos(radians), 1e-5) << crazy << " " << i;
      // A gust's direction is in dirX and dirY alone. Its picture is not turned.
      EXPECT_EQ(gust->rotation(), 0);
    }
  }
}

// The wind, the skeleton fish and the mermaid breathe through six plain
// poses even when the four-pose pictures are there.
TEST_F(TowerTest, SomeKindsStandByThroughSixPlainPoses) {
  // Registers the four-pose pictures for every row, so that a kind which stays with plain poses
  // does so by its own rule and not because the pictures are lacking.
  for (int row = 1; row <= 4; ++row) {
    for (const char* name : {"wind", "skeleton", "mermaid", "pop"}) {
      addFrame(std::string(name) + "_" + std::to_string(row) + "_stand26.png");
      addFrame(std::string(name) + "_" + std::to_string(row) + "_stand35.png");
    }
  }
  // The pop tower is the counterexample: it does take the four-pose picture as its second frame.
  const std::pair<int, const char*> cases[] = {{400, "wind_1_stand2.png"}, {900, "skeleton_1_stand2.png"},
                                               {1000, "mermaid_1_stand2.png"}, {100, "pop_1_stand26.png"}};
  for (auto [code, secondFrame] : cases) {
    JTower* tower = buildTower(code, kTowerAt);
    // Both sorts of animation have six frames, so the length cannot tell them apart. The second
    // frame can.
    ASSERT_EQ(tower->standbyAnimation->frames().size(), 6u) << code;
    EXPECT_EQ(tower->standbyAnimation->frames()[1].get(),
              engine::SpriteFrameCache::instance().spriteFrameByName(secondFrame))
        << code;
  }
}

}  // namespace
