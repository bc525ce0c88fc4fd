// The level's task panel over a running level, built from the shipped
// layout: what each row shows against the task states the battle's events
// leave (marks, counts, countdowns), the level waiting while it is open, and
// its close button.

#include <string>

#include "battle/level_end/level_end_test_support.h"
#include "game/battle/ui_level_title.h"
#include "game/ui/touch_type.h"
#include "game/ui/ui_game_task_layer.h"

namespace {

using namespace level_end_test;

// Each value is the key of a row in kTaskLevels and the number handed to startLevel. The two
// levels list different tasks, so row 0 is task 10 in one and task 13 in the other, while row 1 is
// task 11 in both.
enum Level { kRacing = 0, kBuilding = 1 };
// A level that waits 90 s for its second wave, with a pet that can reach
// the first wave's monster.
constexpr const char* kTaskLevels = R"({
  "0": [0, 0, 300, 2, [100], [[[0.5, 1, 1, 100, 0.5, 1]], [[90, 1, 1, 100, 0.5, 1]]], [[100, 3, 3]], [], [10, 11, 12], -1, 0, 0, 0, 0],
  "1": [0, 0, 300, 2, [100], [[[0.5, 1, 1, 100, 0.5, 1]], [[90, 1, 1, 100, 0.5, 1]]], [], [], [13, 11, 14], -1, 0, 0, 0, 0]
})";
// 10: 500 gold within 90 s; 11: 500 gold at any time; 12: a kill within
// 60 s; 13: no bubble fish built; 14: at most 9 lives lost.
constexpr const char* kTaskRows = R"({
  "10": [10, 3, 500, 90, 0, [0, 1], "t10", "task_icon_3.png", "-1", "task_badge_time.png"],
  "11": [11, 3, 500, -1, 0, [0, 2], "t11", "task_icon_3.png", "-1", "-1"],
  "12": [12, 2, -1, 1, 60, [0, 3], "t12", "task_icon_2.png", "-1", "-1"],
  "13": [13, 4, 100, 0, 0, [0, 1], "t13", "task_icon_4.png", "pop_1_stand1.png", "-1"],
  "14": [14, 0, 9, 0, 0, [0, 2], "t14", "task_icon_0.png", "-1", "-1"]
})";
constexpr int kCloseTag = 89;
// This array and the three after it are indexed by panel row, 0 to 2; the same index in each
// belongs to the same row.
constexpr int kDoneTags[] = {540, 541, 542};
constexpr int kFailedTags[] = {1714, 1715, 1716};
constexpr int kBoxTags[] = {452, 531, 532};
constexpr int kCurrentTags[] = {534, 537, 539};
constexpr int kPanelCloseEffect = 14003;
// Counted in frames, about a second; a shorter wait could find the panel still leaving.
constexpr int kLongerThanItsAnimations = 60;

// SetUp replaces the level and task tables, start runs a level until it is under way, and open
// goes through the HUD. Checks then compare two views: the battle's summary from state(), and the
// widgets on the panel found by tag. The panel is looked up anew each time, since closing removes
// it and opening builds another.
class TaskPanelTest : public LevelEndTest {
 protected:
  void SetUp() override {
    LevelEndTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this stops the
    // tables being written after it failed.
    if (HasFatalFailure()) return;
    writeTable("level", kTaskLevels, levelConfig);
    writeTable("task", kTaskRows, taskConfig);
  }

  void start(int level) {
    startLevel(level);
    runUntilStarted();
  }
  // Through the HUD's task button, as a tap on it would.
  UIGameTaskLayer* open() {
    layer->levelTitle->taskClick(nullptr, kTouchEnded);
    frames(1);
    return panel();
  }
  // Null when no panel is among the layer's children, which is how the close test sees that it has
  // gone.
  UIGameTaskLayer* panel() const {
    for (engine::Node* child : layer->children()) {
      if (auto* found = dynamic_cast<UIGameTaskLayer*>(child)) return found;
    }
    return nullptr;
  }
  void closeAndWait() {
    tapOn(part(kCloseTag));
    frames(kLongerThanItsAnimations);
  }
  engine::Widget* part(int tag) const {
    UIGameTaskLayer* open = panel();
    // A closed panel gives an empty list, so the lookup ends in null. The temporary vector lives
    // until the loop is over.
    for (engine::Node* child : open ? open->children() : std::vector<engine::Node*>{}) {
      if (auto* widget = dynamic_cast<engine::Widget*>(child)) {
        if (engine::Widget* found = widget->findByTag(tag)) return found;
      }
    }
    return nullptr;
  }
  // False both for a hidden widget and for one that can't be found.
  bool shown(int tag) const {
    engine::Widget* widget = part(tag);
    return widget && widget->isVisible();
  }
  // Plain pictures among a node's children (widgets left out).
  static int picturesIn(engine::Node* node) {
    int count = 0;
    for (engine::Node* child : node ? node->children() : std::vector<engine::Node*>{}) {
      // The bool adds 0 or 1; a node that is both a sprite and a widget adds 0.
      count += dynamic_cast<engine::Sprite*>(child) && !dynamic_cast<engine::Widget*>(child);
    }
    return count;
  }
  // Returns void because ASSERT_NE needs it; on a null node the tap is dropped and the caller goes
  // on. Both touches share one id and one point, so they read as a tap and not a drag.
  static void tapOn(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Rect box = node->worldBoundingBox();
    engine::Vec2 centre{box.midX(), box.midY()};
    engine::Director::instance().eventDispatcher().touchBegan(1, centre);
    engine::Director::instance().eventDispatcher().touchEnded(1, centre);
  }
  // What row `task` reads as in the battle's summary.
  std::string rowState(int task) const { return state()["taskPanel"][task]["state"].GetString(); }
  std::string rowText(int task) const {
    // The document is kept in a local because text refers into it.
    rapidjson::Document summary = state();
    const rapidjson::Value& text = summary["taskPanel"][task]["text"];
    return text.IsNull() ? "(none)" : text.GetString();
  }
  // "shown/target" of a task as the battle holds it.
  std::string countOf(int task) const {
    rapidjson::Document summary = state();
    const rapidjson::Value& held = summary["tasks"][task];
    return std::to_string(held["shown"].GetInt()) + "/" + std::to_string(held["target"].GetInt());
  }
};

TEST_F(TaskPanelTest, ATimedTaskCountsDownFromItsLimitAndStopsAtZero) {
  start(kRacing);
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(state()["paused"].GetBool());
  EXPECT_EQ(rowState(0), "countdown");
  EXPECT_EQ(rowText(0), "90");
  EXPECT_FALSE(shown(kCurrentTags[0])) << "the count gives way to the clock";
  // Row 1 has no time limit, so its box serves as the measure of one without a clock.
  EXPECT_EQ(picturesIn(part(kBoxTags[0])), picturesIn(part(kBoxTags[1])) + 1) << "one clock beside the seconds";

  struct Case {
    float clock;
    const char* shows;
  };
  // Fractions are dropped and the result stops at zero: 90 - 30.5 = 59.5 shows 59, 0.1 shows 0,
  // and 200 would give -110 but shows 0.
  for (Case c : {Case{30.5f, "59"}, Case{89.9f, "0"}, Case{200, "0"}}) {
    layer->elapsed = c.clock;
    frames(1);
    EXPECT_EQ(rowText(0), c.shows) << "at " << c.clock << " s";
  }
  // The panel still refreshes during these frames; only the level's clock must stand still.
  frames(60);
  EXPECT_FLOAT_EQ(layer->elapsed, 200) << "the level's clock waits while the panel is open";
}

TEST_F(TaskPanelTest, GoldWithoutATimeLimitShowsTheGoldSoFarAndTheTarget) {
  start(kRacing);
  open();
  EXPECT_EQ(rowState(1), "count");
  EXPECT_EQ(rowText(1), "0/500");
  closeAndWait();

  layer->addMoney(120, {100, 100});
  layer->addMoney(30, {100, 100});
  open();
  // 120 + 30, summed over both gains; the next line holds the panel's text against the battle's
  // own figures.
  EXPECT_EQ(rowText(1), "150/500");
  EXPECT_EQ(rowText(1), countOf(1));
}

TEST_F(TaskPanelTest, EachOpeningShowsTheStatesTheBattleLeft) {
  // Bit 2 stands for row 2. It is set before the level starts, as a save from an earlier play
  // would be.
  TaskManger::shareTaskManger()->setLevelTaskStatus(kBuilding, 0b100);
  start(kBuilding);
  open();
  EXPECT_EQ(rowState(2), "done") << "completed in an earlier play";
  EXPECT_TRUE(shown(kDoneTags[2]));
  EXPECT_FALSE(shown(kFailedTags[2]));
  EXPECT_EQ(rowState(0), "count") << "no bubble fish built yet";
  EXPECT_EQ(rowText(0), countOf(0));
  EXPECT_FALSE(shown(kDoneTags[0]));
  EXPECT_FALSE(shown(kFailedTags[0]));
  closeAndWait();

  // The 100 is the same number that task row 13 carries, so a single build is enough to break that
  // task.
  ASSERT_FALSE(layer->creatTower(100, layer->tmapPointToLocPoint({5, 3}), true, false)) << "a bubble fish stands";
  open();
  EXPECT_EQ(rowState(0), "failed");
  EXPECT_EQ(rowText(0), "(none)");
  EXPECT_TRUE(shown(kFailedTags[0]));
  EXPECT_FALSE(shown(kDoneTags[0]));
}

TEST_F(TaskPanelTest, ATimedTaskThatCompletesStopsCountingDown) {
  start(kRacing);
  open();
  layer->elapsed = 10;
  frames(1);
  EXPECT_EQ(rowText(2), "50");
  // A kill by the bubble fish at 10 s, as the battle reports it.
  TaskManger::shareTaskManger()->updateTaskCompleteStatus(2, 10, 1, 100);
  layer->elapsed = 25;
  frames(1);
  // Still counting, it would read 60 - 25 = 35; row 0 does go on, to 90 - 25 = 65.
  EXPECT_EQ(rowText(2), "50") << "the completed task keeps its last seconds";
  EXPECT_EQ(rowText(0), "65") << "the open one counts on";
  closeAndWait();

  open();
  EXPECT_EQ(rowState(2), "done") << "rebuilt, the row shows its mark";
}

TEST_F(TaskPanelTest, CloseTappedTwiceLeavesOnceAndTheLevelGoesOn) {
  start(kRacing);
  open();
  ASSERT_TRUE(layer->inputBlocked);
  // The pointer is used again two frames later, while the panel is still playing its exit and its
  // widgets still exist.
  engine::Widget* close = part(kCloseTag);
  tapOn(close);
  frames(2);
  tapOn(close);
  EXPECT_TRUE(panel()->busy());
  frames(kLongerThanItsAnimations);
  EXPECT_EQ(timesPlayed(kPanelCloseEffect), 1) << "one disappear";
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(state()["taskPanel"].IsNull());
  EXPECT_FALSE(state()["paused"].GetBool());
  EXPECT_FALSE(layer->inputBlocked);
  // Taken after the panel has gone, so the later gain can only come from the level running again.
  float before = layer->elapsed;
  frames(30);
  EXPECT_GT(layer->elapsed, before) << "the level runs again";
}

}  // namespace
