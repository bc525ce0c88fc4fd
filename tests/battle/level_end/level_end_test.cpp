// The end of a level in the running battle: what a win and a loss write to
// the profile, the tasks and achievements, the result panels, the level
// ending once whatever ends it, and the all-clear celebration.

#include "engine/render/armature.h"
#include "game/battle/ui_level_title.h"
#include "game/units/j_barrier.h"
#include "game/ui/ui_game_fail_layer.h"
#include "game/ui/ui_game_success_layer.h"
#include "level_end_test_support.h"

namespace {

using namespace level_end_test;

// Looks at direct children only and counts classes derived from T as well. The tests use it to see
// that a result panel was added once, or not at all.
template <typename T>
int childrenOfType(engine::Node* node) {
  int count = 0;
  for (engine::Node* child : node->children()) count += dynamic_cast<T*>(child) != nullptr;
  return count;
}

TEST_F(LevelEndTest, AWinRecordsStarsTasksDiamondsTheNextLevelAndTheTenLives) {
  std::vector<std::string> notices;
  // Registered before the level starts so that no notice is missed, and under this, which the
  // fixture's TearDown uses to remove it.
  engine::NotificationCenter::instance().addObserver(this, TaskManger::kAchievementCompleteNotice,
                                                     [&](engine::Ref* name) { notices.push_back(engine::StringRef::textOf(name)); });
  // A profile still marked as in a game is charged a heart at the next start, which would spoil
  // the count of 5 below.
  user()->setInGame(false);
  startLevel(kWonAtOnce);
  EXPECT_TRUE(user()->inGame());
  runUntilStarted();
  playUntilOver(20);
  ASSERT_TRUE(layer->gameOver);
  EXPECT_TRUE(layer->wonLevel);
  EXPECT_EQ(layer->lives, 10);
  EXPECT_FALSE(user()->inGame()) << "a won level charges no heart at the next start";
  EXPECT_EQ(tasks()->getLevelTaskStatus(kWonAtOnce), 0b011);
  EXPECT_EQ(user()->getLevelOpenStars(kWonAtOnce), 2);
  EXPECT_EQ(user()->getItemCountByID(0), 1 + 2);
  EXPECT_EQ(user()->getLevelOpenStars(kWonAtOnce + 1), 0) << "the next level opens";
  EXPECT_TRUE(user()->is10heartLife(kWonAtOnce));
  EXPECT_EQ(user()->getLoveingheartCount(), 5);
  EXPECT_EQ(notices, std::vector<std::string>{"ach_first_kill"});
  // The stored key is built from the achievement's id in the first column, 7, and not from its row
  // key, 0.
  EXPECT_EQ(user()->getKeyValueInt("achieve_7_status", 0), 1);
  EXPECT_EQ(childrenOfType<UIGameSuccessLayer>(layer), 1);
  EXPECT_TRUE(layer->inputBlocked);
  EXPECT_TRUE(layer->levelTitle->paused);

  rapidjson::Document shot = state();
  EXPECT_STREQ(shot["result"].GetString(), "won");
  ASSERT_EQ(shot["tasks"].Size(), 3u);
  EXPECT_TRUE(shot["tasks"][0]["completed"].GetBool());
  // The end of the level closes a task that is still open without completing it, so its star stays
  // dark.
  EXPECT_TRUE(shot["tasks"][2]["closed"].GetBool());
  EXPECT_FALSE(shot["tasks"][2]["completed"].GetBool());
  EXPECT_EQ(shot["hud"]["starFlags"].GetInt(), 0b011);
}

TEST_F(LevelEndTest, ALaterWinNeverLowersTheStarsNorReopensTheNextLevel) {
  // Only the third task is done beforehand. The win adds bits 0 and 1, so 0b100 becomes 0b111, and
  // only those two tasks pay.
  tasks()->setLevelTaskStatus(kWonAtOnce, 0b100);
  user()->setLevelOpenStars(kWonAtOnce, 3);  // more than the bits say: kept
  // Two stars on the next level show that opening it does not set a level already played back to
  // 0.
  user()->setLevelOpenStars(kWonAtOnce + 1, 2);
  startLevel(kWonAtOnce);
  runUntilStarted();
  playUntilOver(20);
  ASSERT_TRUE(layer->wonLevel);
  EXPECT_EQ(tasks()->getLevelTaskStatus(kWonAtOnce), 0b111);
  EXPECT_EQ(user()->getLevelOpenStars(kWonAtOnce), 3);
  EXPECT_EQ(user()->getLevelOpenStars(kWonAtOnce + 1), 2);
  EXPECT_EQ(user()->getItemCountByID(0), 1 + 2) << "the task done before pays nothing";
}

TEST_F(LevelEndTest, ALossChargesOneHeartAndShowsTheFailPanel) {
  startLevel(kAllLeak);
  runUntilStarted();
  playUntilOver(60);
  ASSERT_TRUE(layer->gameOver);
  EXPECT_FALSE(layer->wonLevel);
  EXPECT_EQ(layer->lives, 0);
  EXPECT_EQ(user()->getLoveingheartCount(), 4);
  EXPECT_FALSE(user()->inGame());
  EXPECT_EQ(tasks()->getLevelTaskStatus(kAllLeak), 0) << "a loss closes no task";
  EXPECT_EQ(user()->getLevelOpenStars(kAllLeak + 1), -1);
  EXPECT_EQ(childrenOfType<UIGameFailLayer>(layer), 1);
  EXPECT_STREQ(state()["result"].GetString(), "lost");

  // The monsters still on the field cannot end it a second time.
  layer->noticationGameRunFinshed(true);
  // The late report of a win changes neither the result nor the panels, and takes no second heart.
  EXPECT_FALSE(layer->wonLevel);
  EXPECT_EQ(childrenOfType<UIGameSuccessLayer>(layer), 0);
  EXPECT_EQ(user()->getLoveingheartCount(), 4);
}

TEST_F(LevelEndTest, TheBossClockTicksItsLastTenSecondsAndLosesTheLevelWhenItRunsOut) {
  // No pet is placed and the only monster is due long after the 12 seconds, so nothing but the
  // clock can end this level.
  startLevel(kBossClock);
  runUntilStarted();
  EXPECT_TRUE(state()["hud"]["bossClock"].IsInt());
  // One second more than the clock, so that its last tick and the loss fall within the limit.
  playUntilOver(kBossSeconds + 1);
  ASSERT_TRUE(layer->gameOver);
  EXPECT_FALSE(layer->wonLevel);
  EXPECT_EQ(timesPlayed(20000), 10) << "one tick for each of the last ten seconds";
  // No life was lost, so the loss came from the clock and not from monsters getting through.
  EXPECT_EQ(layer->lives, 10);
  EXPECT_EQ(user()->getLoveingheartCount(), 4);
}

// The clock of this level is 10 seconds, the same number as the lives of a level without a loss.
// The win keeps all 10 lives, and the record must still stay unset.
TEST_F(LevelEndTest, AShortBossClockNeverCountsAsTenLives) {
  startLevel(kShortBossWon);
  runUntilStarted();
  playUntilOver(10);
  ASSERT_TRUE(layer->wonLevel);
  EXPECT_EQ(layer->lives, 10);
  EXPECT_FALSE(user()->is10heartLife(kShortBossWon));
}

TEST_F(LevelEndTest, TheAllClearCelebrationPlaysOnceOnTheHud) {
  // The second wave is a long way off, which keeps the level running while the celebration plays
  // and goes.
  startLevel(kLongWait);
  runUntilStarted();
  // Setting hp to 0 is enough for the layer to count an obstacle as cleared, with no shots needed.
  for (const auto& barrier : layer->barriers) barrier->hp = 0;
  auto clears = [this] {
    int count = 0;
    for (engine::Node* child : layer->levelTitle->children()) {
      auto* armature = dynamic_cast<engine::Armature*>(child);
      count += armature && armature->armatureName() == "clear";
    }
    return count;
  };
  frames(3);
  EXPECT_EQ(clears(), 1);
  EXPECT_EQ(state()["tasks"][2]["completed"].GetBool(), true) << "the all-cleared task";
  frames(150);
  EXPECT_EQ(clears(), 0) << "it removes itself";
  // The flag stays set after the animation is gone, and no second celebration has followed it.
  EXPECT_EQ(layer->allObstaclesCleared, true);
}

}  // namespace

namespace {

using namespace level_end_test;

TEST_F(LevelEndTest, TheObstacleTaskCompletesWhenTheLastObstacleOfItsTypesFalls) {
  // No pet is placed and the monster comes late, so only the test changes the obstacles.
  startLevel(kObstacleTask);
  runUntilStarted();
  std::vector<JBarrier*> ofType;
  for (const auto& barrier : layer->barriers) {
    // These are the two types named in the row of task 4; obstacles of other types do not count
    // for it.
    if (barrier->blockType == 1 || barrier->blockType == 2) ofType.push_back(barrier.get());
  }
  ASSERT_GE(ofType.size(), 2u) << "the test map has obstacles of both types the task names";
  // Leaves the last one standing. Writing i + 1 < size also avoids subtracting from an unsigned
  // size.
  for (size_t i = 0; i + 1 < ofType.size(); ++i) ofType[i]->hp = 0;
  layer->checkBarrierLimitClear();
  // A reference to the live task, so the checks after the second call see its new state.
  const TaskInfo& task = *tasks()->tasks()[0];
  EXPECT_FALSE(task.completed) << "one still stands";
  EXPECT_FALSE(task.closed);
  EXPECT_EQ(task.shown, 0);
  ofType.back()->hp = 0;
  layer->checkBarrierLimitClear();
  EXPECT_TRUE(task.completed);
  EXPECT_TRUE(task.closed);
  EXPECT_EQ(task.shown, 1);
  EXPECT_EQ(layer->levelTitle->starFlags & 1, 1) << "its star is lit";
}

TEST_F(LevelEndTest, TheLastWaveBannerShowsOnTheHudAndGoes) {
  startLevel(kLongWait);
  runUntilStarted();
  auto banners = [this] {
    int count = 0;
    for (engine::Node* child : layer->levelTitle->children()) count += child->tag() == 1060;
    return count;
  };
  // The level has two waves, so the banner is due as soon as the first has come.
  for (int i = 0; i < 120 && layer->currentWave < 1; ++i) frames(1);
  EXPECT_EQ(banners(), 1) << "the next wave is the last";
  EXPECT_EQ(timesPlayed(15002), 1);
  frames(150);
  EXPECT_EQ(banners(), 0);
  // The layer must also drop its pointer, since the banner node has left the HUD by now.
  EXPECT_EQ(layer->lastWaveBanner, nullptr);
}

}  // namespace
