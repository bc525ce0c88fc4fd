// When a tower fires and what it fires: the first shot's timing, the
// interval at both game speeds, the timer standing still without a target,
// and the projectile the pop tower hands over.

#include "tower_test_support.h"

namespace {

using engine::Vec2;
using tower_test::TowerTest;

constexpr Vec2 kTowerAt{200, 160};
constexpr int kPop = 100;

struct TimingCase {
  int speedFactor;
  int frames;
  std::vector<int> shotFrames;
};

class ShotTiming : public TowerTest, public ::testing::WithParamInterface<TimingCase> {};

// The pop tower's interval is 1.51 s and its timer starts 0.99 s ahead, so
// the first shot comes 0.52 s (32 frames) after a target appears, then one
// every 91 frames; at double speed the interval is 0.755 s: at once, then
// every 46 frames.
TEST_P(ShotTiming, FiresOnTheIntervalAfterAHeadStart) {
  const TimingCase& c = GetParam();
  JTower* tower = buildTower(kPop, kTowerAt);
  addMonster(kTowerAt + Vec2(0, 60), 1, 1000000);
  EXPECT_EQ(step(tower, c.frames, c.speedFactor), c.shotFrames);
  EXPECT_EQ(layer->bullets.size(), c.shotFrames.size());
}

INSTANTIATE_TEST_SUITE_P(Speeds, ShotTiming,
                         ::testing::Values(TimingCase{1, 240, {32, 123, 214}}, TimingCase{2, 120, {1, 47, 93}}));

TEST_F(TowerTest, TheShotTimerWaitsForATarget) {
  JTower* tower = buildTower(kPop, kTowerAt);
  EXPECT_TRUE(step(tower, 100).empty());
  addMonster(kTowerAt + Vec2(0, 60), 1);
  EXPECT_EQ(step(tower, 40), std::vector<int>{32});
}

TEST_F(TowerTest, TheShotCarriesTheTowersRecordAndStartsTwentyPointsOutAlongTheAim) {
  JTower* tower = buildTower(kPop, kTowerAt);
  // Aimed 10 points below the monster's centre, straight up.
  JEnity* monster = addMonster(kTowerAt + Vec2(0, 60), 1);
  ASSERT_EQ(step(tower, 32).size(), 1u);
  ASSERT_EQ(layer->bullets.size(), 1u);
  JBullet* bullet = layer->bullets.front().get();
  EXPECT_EQ(bullet->target.get(), monster);
  EXPECT_EQ(bullet->targetBarrier.get(), nullptr);
  EXPECT_FLOAT_EQ(bullet->damage, 10);
  EXPECT_EQ(bullet->speed, 200);
  EXPECT_EQ(bullet->attackerKind, 100);
  EXPECT_EQ(bullet->effectType, 0);
  EXPECT_EQ(bullet->level, 0);
  EXPECT_EQ(bullet->name, "pop");
  EXPECT_EQ(bullet->params, (std::vector<double>{3000, 2, 0, 0}));
  EXPECT_FLOAT_EQ(bullet->angle, 0);
  EXPECT_NEAR(bullet->position().x, kTowerAt.x, 1e-4);
  EXPECT_NEAR(bullet->position().y, kTowerAt.y + 20, 1e-4);
  EXPECT_EQ(bullet->parent(), layer->gameLayer);
  EXPECT_EQ(timesPlayed(100), 1) << "the kind's shot sound";
}

TEST_F(TowerTest, TheBodyFacesItsTarget) {
  JTower* tower = buildTower(kPop, kTowerAt);
  JEnity* monster = addMonster(kTowerAt + Vec2(-40, 0), 1);
  step(tower, 1);
  EXPECT_FALSE(tower->body->isFlippedX());
  monster->sprite->setPosition(kTowerAt + Vec2(40, 0));
  step(tower, 1);
  EXPECT_TRUE(tower->body->isFlippedX());
  EXPECT_NEAR(tower->lastAimAngle, 90 + 14.04, 0.01) << "aimed 10 points below the centre, 40 to the right";
}

}  // namespace
