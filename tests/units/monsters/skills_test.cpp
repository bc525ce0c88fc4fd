// Monster skills, each at its chance and pause: the charm, the summons, the
// split on death, the explosion at low health and the shell.

#include "monster_test_support.h"
#include "game/app/sound_ids.h"

namespace {

using engine::Vec2;
using monster_test::MonsterTest;


TEST_F(MonsterTest, CharmFiresAfterItsPauseStandsForItsOpeningAndEndsAfterItsTime) {
  JEnity* monster = spawn(monster_test::kCharmer, {20, 150});
  // 1 s pause, sure to fire, lasts 2 s; the opening is 8 frames of 0.125 s.
  int fired = stepUntil([&] { return monster->skillActive; });
  // At 1/60 s a frame, the one-second pause is 60 frames; the margin of one allows for rounding in
  // the summed frame times.
  EXPECT_NEAR(fired, 60, 1);
  EXPECT_EQ(timesPlayed(sound_id::kCharm), 1);
  EXPECT_EQ(monster->moveSpeed, 0);
  Vec2 standing = monster->sprite->position();
  // The opening takes 60 frames (8 × 0.125 s), so 55 frames end inside it and ten more pass its
  // end, with five to spare on either side.
  step(55);
  EXPECT_EQ(monster->sprite->position(), standing) << "still opening";
  step(10);
  EXPECT_EQ(monster->moveSpeed, 60);
  EXPECT_GT(monster->sprite->position().x, standing.x) << "walks again";

  int ended = stepUntil([&] { return !monster->skillActive; });
  // The two seconds run from the firing, so the 65 frames already stepped above count towards the
  // 120.
  EXPECT_NEAR(65 + ended, 120, 2) << "two seconds after it fired";
  // Then the pause starts over.
  EXPECT_NEAR(stepUntil([&] { return monster->skillActive; }), 60, 1);
  EXPECT_EQ(timesPlayed(sound_id::kCharm), 2);
}

TEST_F(MonsterTest, CharmThatNeverWinsItsRollNeverFiresButKeepsTrying) {
  JEnity* monster = spawn(monster_test::kCharmerWithoutLuck, {20, 150});
  step(300);
  EXPECT_FALSE(monster->skillActive);
  EXPECT_EQ(timesPlayed(sound_id::kCharm), 0);
  // 300 frames are five seconds. A timer near 5 shows that a failed roll does not set it back to
  // zero.
  EXPECT_GT(monster->skillTimer, 4.9f) << "the timer runs on while the rolls fail";
  EXPECT_EQ(monster->moveSpeed, 60);
}

TEST_F(MonsterTest, CallSummonsTheRowsMonstersFromTheCallerEveryPause) {
  JEnity* monster = spawn(monster_test::kCaller, {20, 150});
  // A 2 s pause at double game speed is one second.
  int fired = stepUntil([&] { return layer->summonA.remaining > 0; }, 600, 2);
  EXPECT_NEAR(fired, 60, 1);
  EXPECT_EQ(timesPlayed(sound_id::kSummon), 1);
  // A reference into the layer, not a copy. The battle's own loop is not running here, so the
  // group still holds what the skill wrote into it.
  const GameRunLayer::SummonGroup& group = layer->summonA;
  EXPECT_EQ(group.monsterId, 1);
  EXPECT_EQ(group.remaining, 4);
  EXPECT_EQ(group.interval, 3);
  EXPECT_FLOAT_EQ(group.timer, 3) << "the first comes on the next running frame";
  EXPECT_EQ(group.hpPercent, 5000);
  EXPECT_EQ(group.direction, GameRunLayer::kRight);
  EXPECT_EQ(group.position, monster->sprite->position());
  EXPECT_EQ(monster->moveSpeed, 0) << "stands for its opening";

  // Emptied by hand, since no loop counts the group down. Left at 4, the condition below would
  // already hold after one frame.
  layer->summonA.remaining = 0;
  // Again 60 frames from call to call: the stand for the opening is part of the pause, not added
  // to it.
  EXPECT_NEAR(stepUntil([&] { return layer->summonA.remaining > 0; }, 600, 2), 60, 1);
  EXPECT_EQ(timesPlayed(sound_id::kSummon), 2);
}

TEST_F(MonsterTest, SplitterSplitsOnceWhenKilledWhereItFell) {
  JEnity* monster = spawn(monster_test::kSplitter, {20, 150});
  step(10);
  EXPECT_EQ(layer->summonB.remaining, 0) << "nothing while it lives";
  Vec2 fell = monster->sprite->position();
  // The split is written during this call, with no step in between, so the group can be checked at
  // once.
  monster->costHp(100, layer, 100);
  const GameRunLayer::SummonGroup& group = layer->summonB;
  EXPECT_EQ(group.monsterId, 1);
  EXPECT_EQ(group.hpPercent, 5000);
  EXPECT_EQ(group.remaining, 3);
  EXPECT_EQ(group.interval, 1);
  EXPECT_FLOAT_EQ(group.timer, 1);
  EXPECT_EQ(group.position, fell);
  EXPECT_EQ(group.direction, GameRunLayer::kRight);

  // Cleared so that a second split, from another hit on the dead monster or from its later frames,
  // would show.
  layer->summonB.remaining = 0;
  monster->costHp(100, layer, 100);
  step(30);
  EXPECT_EQ(layer->summonB.remaining, 0) << "only once";
}

TEST_F(MonsterTest, BoomGoesOffOnceAtLowHealthHurtingOnlyOthersInItsCircle) {
  JEnity* boomer = spawn(monster_test::kBoomer, {100, 150});
  JEnity* near = spawn(monster_test::kWalker, {140, 150});
  JEnity* far = spawn(monster_test::kWalker, {300, 150});
  // All three stand still so the distances hold: 40 points from the boomer to the near walker, 200
  // to the far one.
  near->setMoveSpeed(0);
  far->setMoveSpeed(0);
  boomer->setMoveSpeed(0);
  boomer->costHp(49, layer, 100);
  step();
  EXPECT_EQ(near->hp, 100) << "51 percent left is above the mark";
  // This leaves exactly 50 of 100, which sets off the blast: the mark itself counts as low health.
  // The blast goes off in the next step and takes 30 from the near walker, but nothing from the
  // boomer.
  boomer->costHp(1, layer, 100);
  step();
  EXPECT_EQ(boomer->hp, 50);
  EXPECT_EQ(near->hp, 70);
  EXPECT_EQ(far->hp, 100);
  EXPECT_EQ(boomer->skillType, JEnity::kNoSkill);
  EXPECT_EQ(boomer->moveSpeed, 100) << "walks at its new speed";

  boomer->costHp(10, layer, 100);
  step(5);
  EXPECT_EQ(near->hp, 70) << "once only";
}

// The first blast kills the second monster, whose own blast, set off by its
// death, kills the first while the first is still in its frame.
TEST_F(MonsterTest, TwoBlastsThatKillEachOtherKillEachMonsterOnce) {
  JEnity* first = spawn(monster_test::kBoomer, {100, 150});
  JEnity* second = spawn(monster_test::kBoomer, {140, 150});
  for (JEnity* boomer : {first, second}) {
    boomer->setMoveSpeed(0);
    boomer->costHp(75, layer, 100);  // 25 left: below the mark and below one blast
  }
  const int goldBefore = levelGold;
  // One blast takes 30, so 25 - 30 puts each below zero, both within this single frame.
  step();
  for (JEnity* boomer : {first, second}) {
    EXPECT_TRUE(boomer->isDead);
    ASSERT_TRUE(boomer->deathAction) << "the death plays";
    // A death handled twice would leave a second action running on the sprite.
    EXPECT_EQ(engine::Director::instance().actionManager().runningActionCount(boomer->sprite.get()), 1u) << "once";
  }
  EXPECT_EQ(levelGold, goldBefore + 2 * 10) << "each paid once";
  EXPECT_EQ(timesPlayed(sound_id::kMonsterDeath), 2);
  step(30);  // seven frames of 0.05 s
  EXPECT_TRUE(first->deathAction->isDone());
  EXPECT_TRUE(second->deathAction->isDone());
}

TEST_F(MonsterTest, ShellTakesFixedDamageFromEveryHitUntilItsTimeThenWalksOnForGood) {
  JEnity* monster = spawn(monster_test::kShell, {20, 150});
  monster->costHp(60, layer, 100);
  // The hit alone does not close the shell; the monster's next frame does, with 40 hit points
  // left.
  step();
  ASSERT_TRUE(monster->isShelled());
  EXPECT_EQ(monster->moveSpeed, 0);
  monster->costHp(30, layer, 100);
  EXPECT_EQ(monster->hp, 39) << "one point whatever the hit";

  // A burn's ticks are hits too.
  JBUff* burn = JBUff::create(9, 600, 0.5f, 100);
  monster->buffs.emplace_back(burn);
  Vec2 hidden = monster->sprite->position();
  // The burn is worth 600 a second, 10 a frame, and would kill within four frames. In the shell
  // each of the ten ticks costs one point: 39 - 10 = 29.
  step(10);
  EXPECT_EQ(monster->hp, 29);
  EXPECT_EQ(monster->sprite->position(), hidden);
  // The burn has 20 frames left. Without this they would go on taking hit points and upset the
  // last check, 29 - 10 = 19.
  monster->buffs.clear();

  // Two seconds of shell, counted from the first low-health frame.
  int opened = stepUntil([&] { return !monster->isShelled(); });
  EXPECT_NEAR(1 + 10 + opened, 120, 1);
  // With the skill gone the shell cannot close again, though health is still lower than when it
  // first did.
  EXPECT_EQ(monster->skillType, JEnity::kNoSkill);
  EXPECT_EQ(monster->moveSpeed, 60);
  step();
  EXPECT_GT(monster->sprite->position().x, hidden.x);
  monster->costHp(10, layer, 100);
  EXPECT_EQ(monster->hp, 19) << "hits count in full again";
}

}  // namespace
