// The battle's main loop on the test level: spawning on schedule, walking
// and turning along the path, leaking at the exit, dying, pausing, depth,
// the end of the level, and the aims towers keep at monsters that are freed.

#include <cmath>

#include "battle_test_support.h"
#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "game/ui/touch_type.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace {

using battle_test::BattleTest;
using battle_test::pointOf;
using engine::Vec2;

// Lives taken by one leak in the test tables. The four monsters of level 0 therefore bring 10
// lives down to 10 - 4 * 2 = 2, which is not yet a loss.
constexpr int kMonsterLifeCost = 2;
constexpr int kMonsterGold = 10;

// The result points into `monsters`, so the document from state() has to stay in a variable for as
// long as it is used. It is null when no monster on the field has that id, either before its spawn
// or after its removal.
const rapidjson::Value* monsterById(const rapidjson::Value& monsters, int id) {
  for (const auto& m : monsters.GetArray()) {
    if (m["id"].GetInt() == id) return &m;
  }
  return nullptr;
}

// The checks straddle the spawn times by a few frames: 1.5 s is frame 90, looked at after 85 and
// 95 frames, and the second monster is due at 2 s, frame 120, looked at after 127. Other waits in
// the test table need other counts here.
TEST_F(BattleTest, FirstMonsterSpawnsAfterItsGroupsWaitAndInterval) {
  startLevel(0);
  runUntilStarted();
  // Wave 1 waits 1 s, then its first monster comes 0.5 s later.
  frames(85);
  EXPECT_EQ(state()["monsters"].Size(), 0u);
  EXPECT_EQ(state()["wave"].GetInt(), 0);
  frames(10);
  auto s = state();
  // An assertion rather than an expectation, because the lines below index the first monster.
  ASSERT_EQ(s["monsters"].Size(), 1u);
  EXPECT_EQ(s["wave"].GetInt(), 1);
  EXPECT_EQ(s["monsters"][0]["kind"].GetInt(), 1);
  EXPECT_EQ(s["monsters"][0]["hp"].GetDouble(), 100);
  EXPECT_EQ(layer->levelTitle->waveText->string(), "1");
  EXPECT_EQ(layer->levelTitle->totalWavesText->string(), "2");
  // The second of the group follows 0.5 s later.
  frames(32);
  EXPECT_EQ(state()["monsters"].Size(), 2u);
  // Both waves together hold four monsters, and two of them are out by now.
  EXPECT_EQ(state()["queued"].GetInt(), 2);
}

TEST_F(BattleTest, MonsterTurnsAtEachCornerAndLeavesAtTheExitCostingItsLivesOnce) {
  startLevel(0);
  runUntilStarted();
  bool wentUpAtCornerColumn = false, wentRightOnUpperRow = false;
  int lastLives = 10;
  size_t lastCount = 0;
  // The cap is 25 s of play at 60 frames a second, so a level that never ends cannot hang the run.
  for (int i = 0; i < 1500 && !state()["gameOver"].GetBool(); ++i) {
    frames(1);
    auto s = state();
    if (const auto* first = monsterById(s["monsters"], 1)) {
      Vec2 p = pointOf((*first)["position"]);
      int direction = (*first)["direction"].GetInt();
      // Column 5 has its centre at 5 * 40 + 20 = 220. The exact comparison passes only if the turn
      // puts the monster right on the column, without the overshoot of its last step.
      if (direction == GameRunLayer::kUp && p.x == 220) wentUpAtCornerColumn = true;
      // The walking line is 10 points above the cell centre, so row 5 gives 5 * 40 + 20 + 10 =
      // 230. An x above 240 means the monster has left the corner cell, which spans 200 to 240.
      if (direction == GameRunLayer::kRight && p.y == 230 && p.x > 240) wentRightOnUpperRow = true;
    }
    int lives = s["lives"].GetInt();
    size_t count = s["monsters"].Size();
    // Compared frame by frame, so a monster charged twice would show up as a drop of 4 or as a
    // drop without a removal. The count check also relies on no spawn falling in the same frame as
    // a leak, which matters when the test waves are retimed.
    if (lives != lastLives) {
      EXPECT_EQ(lastLives - lives, kMonsterLifeCost) << "frame " << i;
      EXPECT_EQ(count + 1, lastCount) << "a leak removes exactly its monster";
    }
    // Leaking pays nothing.
    EXPECT_EQ(s["gold"].GetInt(), 300);
    lastLives = lives;
    lastCount = count;
  }
  EXPECT_TRUE(wentUpAtCornerColumn);
  EXPECT_TRUE(wentRightOnUpperRow);
  // The last frame run is still recorded before the loop condition sees the end of the level, so
  // the fourth leak is counted here.
  EXPECT_EQ(lastLives, 10 - 4 * kMonsterLifeCost);
}

TEST_F(BattleTest, KilledMonsterPaysItsGoldAndIsRemovedWithoutCostingLives) {
  startLevel(0);
  runUntilStarted();
  while (layer->monsters.empty()) frames(1);
  // This raw pointer is good only while the layer keeps the monster. The frame run further down
  // removes it, and from there on the test reads the summary alone.
  JEnity* monster = layer->monsters.front().get();
  // The monster has 100 hp: the first hit leaves 40 and returns false, the second kills it and
  // returns true.
  EXPECT_FALSE(monster->costHp(60, layer, 100));
  EXPECT_TRUE(monster->costHp(60, layer, 100));
  EXPECT_TRUE(monster->costHp(60, layer, 100)) << "a dead monster reports dead again";
  auto s = state();
  EXPECT_EQ(s["gold"].GetInt(), 300 + kMonsterGold) << "paid once";
  // Death only marks the monster. It stays in the list until the next frame of the main loop takes
  // it out.
  EXPECT_TRUE(s["monsters"][0]["dead"].GetBool());
  frames(1);
  s = state();
  EXPECT_EQ(s["monsters"].Size(), 0u);
  EXPECT_EQ(s["lives"].GetInt(), 10);
}

TEST_F(BattleTest, ATowerLetsGoOfItsMonsterWhenTheLayerFreesIt) {
  startLevel(0);
  runUntilStarted();
  while (layer->monsters.empty()) frames(1);
  JEnity* monster = layer->monsters.front().get();
  // A false return is expected here, so the new tower is fetched from the back of the layer's
  // list. It stands on the monster's own position.
  ASSERT_FALSE(layer->creatTower(100, monster->sprite->position(), false, false));
  JTower* tower = layer->towers.back().get();
  tower->setTarget(monster);
  // A charmed tower skips its own targeting, so only the layer can clear its aim.
  tower->canAttack = false;
  EXPECT_TRUE(monster->costHp(1000, layer, 100));
  // The removal happens in the frame loop, not in costHp. The loop stops as soon as the field is
  // empty, before the next monster of the group can fill it again.
  for (int i = 0; i < 300 && !layer->monsters.empty(); ++i) frames(1);
  ASSERT_TRUE(layer->monsters.empty()) << "the dead monster was removed";
  EXPECT_EQ(tower->target.get(), nullptr);
}

TEST_F(BattleTest, LevelIsWonOnlyOnceTheLastWaveStartedAndNothingIsLeft) {
  startLevel(0);
  runUntilStarted();
  // The field empties between the waves, and again inside the last wave,
  // whose two monsters come 3 s apart.
  bool sawEmptyFieldBetweenWaves = false, sawEmptyFieldInLastWave = false;
  // The summary is read before each frame, so the state left by one frame is examined before the
  // next one changes it.
  for (int frame = 0; frame < 1500 && !state()["gameOver"].GetBool(); ++frame) {
    auto s = state();
    if (s["monsters"].Size() == 0 && s["queued"].GetInt() > 0) {
      (s["wave"].GetInt() == 1 ? sawEmptyFieldBetweenWaves : sawEmptyFieldInLastWave) = true;
    }
    frames(1);
  }
  auto s = state();
  // The loop also ends at its cap of 1500 frames, and this tells the two cases apart.
  ASSERT_TRUE(s["gameOver"].GetBool()) << "never ended";
  // No tower stands on this level and its monsters all leak, yet it counts as won because 2 lives
  // are left.
  EXPECT_TRUE(s["wonLevel"].GetBool());
  EXPECT_EQ(s["wave"].GetInt(), 2);
  EXPECT_EQ(s["monsters"].Size(), 0u);
  EXPECT_EQ(s["queued"].GetInt(), 0);
  EXPECT_TRUE(s["paused"].GetBool());
  EXPECT_TRUE(sawEmptyFieldBetweenWaves) << "the level must not end between waves";
  EXPECT_TRUE(sawEmptyFieldInLastWave) << "nor while the last wave still has monsters to come";
  // Nothing runs after the end.
  double elapsed = s["elapsed"].GetDouble();
  // Half a second of frames must leave the clock exactly where it was, hence the comparison
  // without a tolerance.
  frames(30);
  EXPECT_EQ(state()["elapsed"].GetDouble(), elapsed);
}

TEST_F(BattleTest, LosingTheLastLifeEndsTheLevelAsALoss) {
  startLevel(0);
  runUntilStarted();
  // Three lives do not divide evenly by the cost of 2: the first leak leaves 1, and the second
  // would leave -1. The summary must then show 0.
  layer->lives = 3;
  for (int i = 0; i < 900 && !layer->gameOver; ++i) frames(1);
  auto s = state();
  EXPECT_TRUE(s["gameOver"].GetBool());
  EXPECT_FALSE(s["wonLevel"].GetBool());
  EXPECT_EQ(s["lives"].GetInt(), 0);
  EXPECT_EQ(s["monsters"].Size(), 0u) << "the second leak of wave 1 ended it";
}

TEST_F(BattleTest, PausedHudFreezesTheLevelButTowersStillShowWhenUpgradesBecomeAffordable) {
  startLevel(1);
  runUntilStarted();
  while (layer->monsters.empty()) frames(1);
  frames(10);
  // The button handlers are called directly with a finished touch and no sender, so no touch has
  // to be aimed at the display.
  layer->levelTitle->gamePause(nullptr, kTouchEnded);
  auto before = state();
  ASSERT_FALSE(before["towers"][0]["upgradeHint"].GetBool()) << "120 gold, the upgrade costs 150";

  frames(30);
  // The gold is a global, so it can be raised past the cost of 150 while the level stands still.
  // One paused frame has to be enough to update the hint.
  levelGold = 200;
  frames(1);
  auto paused = state();
  EXPECT_TRUE(paused["towers"][0]["upgradeHint"].GetBool());
  EXPECT_EQ(paused["elapsed"].GetDouble(), before["elapsed"].GetDouble());
  EXPECT_EQ(pointOf(paused["monsters"][0]["position"]), pointOf(before["monsters"][0]["position"]));
  EXPECT_EQ(paused["queued"].GetInt(), before["queued"].GetInt());
  EXPECT_FALSE(paused["gameOver"].GetBool());

  layer->levelTitle->gamePlay(nullptr, kTouchEnded);
  frames(1);
  auto resumed = state();
  EXPECT_GT(resumed["elapsed"].GetDouble(), before["elapsed"].GetDouble());
  EXPECT_NE(pointOf(resumed["monsters"][0]["position"]), pointOf(before["monsters"][0]["position"]));
}

// Six frames are 0.1 s of game time at normal speed and 0.2 s at double speed. Comparing x alone
// works because the monster stays on the straight stretch before its first corner for all twelve
// frames.
TEST_F(BattleTest, DoubleSpeedScalesTheGameClockAndTheWalk) {
  startLevel(0);
  runUntilStarted();
  while (layer->monsters.empty()) frames(1);
  auto start = state();
  frames(6);
  auto normal = state();
  layer->levelTitle->speedFactor = 2;
  frames(6);
  auto fast = state();
  double normalClock = normal["elapsed"].GetDouble() - start["elapsed"].GetDouble();
  double fastClock = fast["elapsed"].GetDouble() - normal["elapsed"].GetDouble();
  EXPECT_NEAR(fastClock, 2 * normalClock, 1e-4);
  float normalWalk = pointOf(normal["monsters"][0]["position"]).x - pointOf(start["monsters"][0]["position"]).x;
  float fastWalk = pointOf(fast["monsters"][0]["position"]).x - pointOf(normal["monsters"][0]["position"]).x;
  EXPECT_NEAR(fastWalk, 2 * normalWalk, 0.01);
}

TEST_F(BattleTest, DepthFollowsTheScreenPositionOfMonstersAndTowers) {
  // A 20 x 30 point walking frame, so the monster's height counts.
  auto* texture = engine::Texture::createWithPixels(40, 60, std::vector<uint8_t>(40 * 60 * 4, 255));
  // Registered before the level starts, so the frame is there when the first monster is made. Its
  // 40 x 60 pixels become 20 x 30 points at the content scale of 2.
  engine::SpriteFrameCache::instance().addSpriteFrame(engine::SpriteFrame::create(texture, {0, 0, 40, 60}),
                                                      "snail_1.png");
  startLevel(1);
  EXPECT_EQ(layer->towers.front()->localZOrder(), 1000 - 6) << "tower at y 260 stands in row 6";
  // Depth drops by one per row of 40 points: y 39 is still row 0 and gives 1000, y 40 is row 1 and
  // gives 999.
  EXPECT_EQ(layer->depthOfCellAt({140, 39}), 1000);
  EXPECT_EQ(layer->depthOfCellAt({140, 40}), 999);
  runUntilStarted();
  while (layer->monsters.empty()) frames(1);
  JEnity* monster = layer->monsters.front().get();
  for (int i = 0; i < 60; ++i) {
    frames(1);
    // The monster is a raw pointer into the layer's list, so it is not read once that list is
    // empty.
    if (layer->monsters.empty()) break;
    Vec2 p = monster->sprite->position();
    // The frame's z was set before this frame's step moved the monster.
    int zNow = GameRunLayer::depthOfMonster(monster);
    // The 15 is half the height of the walking frame, so depth goes by the feet: a monster at (60,
    // 150) gets 1000 - 135 + 60 = 925. Being lower on the screen or further right raises it.
    EXPECT_EQ(zNow, static_cast<int>(1000 - (p.y - 15) + p.x));
    EXPECT_LE(std::abs(monster->sprite->localZOrder() - zNow), 5);
  }
  // The frame cache is shared by the whole process, and TearDown does not empty it. Left in place,
  // the frame would change the monsters of later tests.
  engine::SpriteFrameCache::instance().removeAll();
}

}  // namespace
