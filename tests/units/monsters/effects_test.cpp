// The effects projectiles leave on a monster, from the monster's side:
// slows multiply, holds stop it, burns hurt it for exactly their time, and
// every record leaves with its picture once its time is up.

#include "monster_test_support.h"

namespace {

using engine::Vec2;
using monster_test::MonsterTest;

class MonsterEffectTest : public MonsterTest {
 protected:
  // Puts a record on the monster the way a projectile does: its picture
  // under the monster's sprite, the record in the list.
  JBUff* addEffect(JEnity* monster, int type, float value, float seconds) {
    JBUff* buff = JBUff::create(type, value, seconds, 200);
    buff->display = engine::Sprite::create();
    monster->sprite->addChild(buff->display.get());
    monster->buffs.emplace_back(buff);
    return buff;
  }

  // Points walked in one frame at game speed 1.
  float stepLength(JEnity* monster) {
    float before = monster->sprite->position().x;
    step();
    return monster->sprite->position().x - before;
  }
};

struct SpeedCase {
  std::vector<std::pair<int, float>> effects;  // type, value
  float expectedShare;                           // of the normal step
};

class SpeedEffectTest : public MonsterEffectTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedEffectTest, EffectsSetTheShareOfTheSpeedLeft) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  for (auto [type, value] : GetParam().effects) addEffect(monster, type, value, 5);
  EXPECT_NEAR(stepLength(monster), 4 * GetParam().expectedShare, 1e-4);
  EXPECT_EQ(monster->hp, 100) << "slows and holds do no damage";
}

INSTANTIATE_TEST_SUITE_P(
    Effects, SpeedEffectTest,
    ::testing::Values(SpeedCase{{}, 1.0f}, SpeedCase{{{0, 3000}}, 0.7f}, SpeedCase{{{0, 3000}, {1, 5000}}, 0.35f},
                      SpeedCase{{{3, 5000}}, 0.0f}, SpeedCase{{{0, 3000}, {11, 1}}, 0.0f},
                      SpeedCase{{{12, 1}, {1, 5000}}, 0.0f},
                      // Types without a walking effect leave the speed alone.
                      SpeedCase{{{5, 9000}}, 1.0f}));

TEST_F(MonsterEffectTest, SlowRunsOutOnGameTimeAndTakesItsPictureAlong) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  JBUff* slow = addEffect(monster, 0, 5000, 0.49f);
  engine::RefPtr<engine::Sprite> picture = slow->display;
  // Just under half a second of game time: 15 frames at double speed.
  step(14, 2);
  ASSERT_EQ(monster->buffs.size(), 1u);
  EXPECT_EQ(picture->parent(), monster->sprite.get());
  step(1, 2);
  EXPECT_TRUE(monster->buffs.empty());
  EXPECT_EQ(picture->parent(), nullptr);
  EXPECT_NEAR(stepLength(monster), 4, 1e-4) << "full speed again";
}

struct BurnCase {
  int speedFactor;
  int framesToBurnOut;  // about one second of game time
};

class BurnTest : public MonsterEffectTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurnTest, BurnDealsValueTimesItsTimeAndNoMoreAtAnyGameSpeed) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  addEffect(monster, 9, 30, 1.0f);  // 30 a second for 1 second
  int frames = stepUntil([&] { return monster->buffs.empty(); }, 200, GetParam().speedFactor);
  EXPECT_NEAR(frames, GetParam().framesToBurnOut, 1);
  EXPECT_NEAR(monster->hp, 70, 1e-3);
  step(30, GetParam().speedFactor);
  EXPECT_NEAR(monster->hp, 70, 1e-3) << "nothing after its end";
  EXPECT_FALSE(monster->isDead);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BurnTest, ::testing::Values(BurnCase{1, 60}, BurnCase{2, 30}));

TEST_F(MonsterEffectTest, LastBurnTickIsClippedToTheTimeThatWasLeft) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  addEffect(monster, 10, 60, 0.01f);
  step();  // a frame of 1/60 s holds only 0.01 s of burning
  EXPECT_NEAR(monster->hp, 100 - 0.6f, 1e-4);
  EXPECT_TRUE(monster->buffs.empty());
}

TEST_F(MonsterEffectTest, BurnThatKillsStopsTheFrameAndClearsEveryEffect) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  addEffect(monster, 9, 6000, 2.0f);  // 100 a frame
  addEffect(monster, 0, 5000, 2.0f);
  JBUff* slow = monster->buffs.back().get();
  engine::RefPtr<engine::Sprite> slowPicture = slow->display;
  EXPECT_TRUE(monster->updateStatus(battle_test::kFrame, 1, layer));
  EXPECT_TRUE(monster->isDead);
  EXPECT_TRUE(monster->buffs.empty());
  EXPECT_EQ(slowPicture->parent(), nullptr);
  EXPECT_EQ(monster->sprite->position(), Vec2(20, 150)) << "the dead do not walk";
  EXPECT_EQ(levelGold, 300 + 10);
}

}  // namespace
