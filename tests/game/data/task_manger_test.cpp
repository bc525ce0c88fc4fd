// Level tasks and achievements against a real profile store: every task
// kind's rule, the first-time rewards, the stored bits, and the achievements
// recounted at load and notified once.
#include <gtest/gtest.h>

#include <vector>

#include "data_test_support.h"
#include "engine/input/notification_center.h"
#include "game/data/config_documents.h"
#include "game/data/task_manger.h"

namespace {

// The last three arguments of updateTaskCompleteStatus. Their meaning depends on the kind: a kill
// is seconds, count, monster kind; gold is seconds, amount; an upgrade is tower kind, count, new
// level.
struct Event {
  int a, b, c;
};

// Tasks are fed events and told to the observer.
class Tasks : public data_test::ProfileTest, public TaskStatusObserver {
 protected:
  // The base fixture comes first because the manager works on the profile it prepares; only then
  // does this object register for notices.
  void SetUp() override {
    data_test::ProfileTest::SetUp();
    manager()->setTaskStatusObserver(this);
  }
  void TearDown() override {
    // The manager is a shared object, so the observer is cleared before this fixture is destroyed
    // and the pointer would dangle. The base TearDown runs last, in the reverse order of SetUp.
    manager()->setTaskStatusObserver(nullptr);
    taskConfig.SetNull();
    levelConfig.SetNull();
    achievementConfig.SetNull();
    data_test::ProfileTest::TearDown();
  }
  // Keeps every notice in order, so the tests can check both how many came and which task slot
  // they named.
  void didTaskComplete(int index) override { heard.push_back(index); }

  static TaskManger* manager() { return TaskManger::shareTaskManger(); }

  // Level 0's three tasks are task rows 1, 2 and 3 (`rows` in task.dat form).
  static void useTasks(const std::string& rows) {
    // The ninth field of a level row lists the ids of its tasks. They point to rows of the task
    // table, and their order gives the slots 0, 1 and 2.
    levelConfig.Parse(R"({"0": [0,0,0,0,0,0,0,0,[1,2,3],0,0], "1": [1,0,0,0,0,0,0,0,[1,2,3],0,30]})");
    taskConfig.Parse(rows.c_str());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_FALSE(taskConfig.HasParseError());
  }
  // One task of the given kind and parameters as task 0 of level 0, paying 4
  // diamonds; tasks 1 and 2 are of a kind no event reaches.
  void loadOne(int kind, int a, int b, int c) {
    char rows[512];
    // A task row starts with id, kind and the parameters A, B and C, followed by a pair whose
    // second number is the reward. The three rewards differ (4, 5 and 6), so a payment for the
    // wrong slot would show in the balance.
    std::snprintf(rows, sizeof rows,
                  R"({"1": [1,%d,%d,%d,%d,[0,4],"t1","-1","-1","-1"],
                      "2": [2,99,0,0,0,[0,5],"t2","-1","-1","-1"],
                      "3": [3,99,0,0,0,[0,6],"t3","-1","-1","-1"]})",
                  kind, a, b, c);
    useTasks(rows);
    manager()->loadTaskInfo(0);
    // Drops whatever was heard up to now, so a case counts only the notices of its own events.
    heard.clear();
  }
  const TaskInfo& first() const { return *manager()->tasks()[0]; }

  std::vector<int> heard;
};

TEST_F(Tasks, EveryKindFollowsItsRule) {
  struct Case {
    const char* what;
    int kind, a, b, c;
    std::vector<Event> events;
    bool completed, closed;
    // `progress` is the raw count and `shown` the value for display, which can differ: two lives
    // lost give progress 2 but shown 0 of 1, and a cleared field gives progress 0 but shown 1 of
    // 1.
    int progress, shown, target, notices;
  };
  // A filter or limit of -1 means none. Limits are inclusive: with 60 s, gold earned at 60 still
  // counts, while an event at 61 closes the task without being added, so 100 stays 100. Progress
  // is not cut off at the target: 100 + 60 gives 160 of 150. A task that is already won stays won
  // when a later event comes after the limit.
  const Case cases[] = {
      // Lives lost at most A: completed but left open, and told each time.
      {"2 lives lost, A = 2", 0, 2, 0, 0, {{2, 0, 0}}, true, false, 2, 0, 1, 1},
      {"3 lives lost, A = 2", 0, 2, 0, 0, {{3, 0, 0}}, false, false, 3, 0, 1, 0},
      {"no life lost, told twice", 0, 0, 0, 0, {{0, 0, 0}, {0, 0, 0}}, true, false, 0, 0, 1, 2},
      // Upgrades of kind A to level C or more, B times.
      {"two upgrades to level 2", 1, 200, 2, 2, {{200, 1, 2}, {200, 1, 3}}, true, true, 2, 2, 2, 1},
      {"upgrade to a level below C", 1, 200, 1, 3, {{200, 1, 2}}, false, false, 0, 0, 1, 0},
      {"upgrade of another kind", 1, 200, 1, 2, {{300, 1, 2}}, false, false, 0, 0, 1, 0},
      // Kills, of any kind or of kind A, within C seconds.
      {"three kills of any kind", 2, -1, 3, -1, {{5, 1, 100}, {6, 1, -1}, {7, 1, 300}}, true, true, 3, 3, 3, 1},
      {"kills by another kind", 2, 100, 1, -1, {{5, 1, 200}, {6, 1, -1}}, false, false, 0, 0, 1, 0},
      {"kill after the time limit", 2, -1, 2, 60, {{59, 1, 100}, {61, 1, 100}}, false, true, 1, 1, 2, 0},
      {"limit reached in time stays won", 2, -1, 1, 60, {{59, 1, 100}, {61, 1, 100}}, true, true, 1, 1, 1, 1},
      // Gold: A gold within B seconds.
      {"gold reaches the target", 3, 150, -1, 0, {{10, 100, 0}, {900, 60, 0}}, true, true, 160, 160, 150, 1},
      {"gold after the limit closes it", 3, 150, 60, 0, {{30, 100, 0}, {61, 100, 0}}, false, true, 100, 100, 150, 0},
      {"gold at the limit still counts", 3, 150, 60, 0, {{60, 150, 0}}, true, true, 150, 150, 150, 1},
      {"target at 59 s stays completed", 3, 150, 60, 0, {{59, 150, 0}, {61, 10, 0}}, true, true, 150, 150, 150, 1},
      // At most B towers of kind A: never told, failed on the one too many.
      {"none built of a kind allowed none", 4, 100, 0, 0, {{200, 1, 0}}, true, false, 0, 0, 1, 0},
      {"first forbidden tower fails it", 4, 100, 0, 0, {{100, 1, 0}, {200, 1, 0}}, false, true, 1, 0, 1, 0},
      {"two allowed, two built", 4, 100, 2, 0, {{100, 1, 0}, {100, 1, 0}}, true, false, 2, 0, 1, 0},
      // Obstacles: the battle decides; late destruction closes it.
      {"obstacle destroyed too late", 5, 3, 4, 80, {{81, 0, 0}}, false, true, 0, 0, 1, 0},
      {"obstacle destroyed in time", 5, 3, 4, 80, {{79, 0, 0}}, false, false, 0, 0, 1, 0},
      // All obstacles cleared.
      {"field cleared", 6, 0, 0, 0, {{1, 0, 0}}, true, true, 0, 1, 1, 1},
      // Crazy forms, of any kind or of kind A, B times.
      {"two crazy forms", 7, -1, 2, 0, {{100, 1, 0}, {300, 1, 0}}, true, true, 2, 2, 2, 1},
      {"crazy form of another kind", 7, 300, 1, 0, {{100, 1, 0}}, false, false, 0, 0, 1, 0},
      // Won within A seconds.
      {"won in time", 8, 330, 0, 0, {{330, 1, 0}}, true, false, 0, 0, 1, 1},
      {"won too late", 8, 330, 0, 0, {{331, 1, 0}}, false, true, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    // Loading again gives fresh tasks. Completion is not stored before the level is closed, so a
    // case that completes its task does not make the next one start completed.
    loadOne(c.kind, c.a, c.b, c.c);
    for (const Event& e : c.events) manager()->updateTaskCompleteStatus(c.kind, e.a, e.b, e.c);
    EXPECT_EQ(first().completed, c.completed) << c.what;
    EXPECT_EQ(first().closed, c.closed) << c.what;
    EXPECT_EQ(first().progress, c.progress) << c.what;
    EXPECT_EQ(first().shown, c.shown) << c.what;
    EXPECT_EQ(first().target, c.target) << c.what;
    EXPECT_EQ(static_cast<int>(heard.size()), c.notices) << c.what;
    // Tasks 1 and 2 have a kind that gets no events, so a notice for any slot but 0 would be
    // wrong.
    for (int index : heard) EXPECT_EQ(index, 0) << c.what;
  }
}

TEST_F(Tasks, EventsOfOtherKindsAndClosedTasksChangeNothing) {
  // One kill of any kind without a time limit: the first kill completes and closes the task. The
  // gold event sent before it must leave the progress at 0.
  loadOne(2, -1, 1, -1);
  manager()->updateTaskCompleteStatus(3, 5, 1, 100);
  EXPECT_EQ(first().progress, 0);
  manager()->updateTaskCompleteStatus(2, 5, 1, 100);
  manager()->updateTaskCompleteStatus(2, 6, 1, 100);
  EXPECT_EQ(first().progress, 1) << "a closed task ignores events";
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Tasks, TaskCompletedBeforeStartsCompletedAndClosed) {
  loadOne(3, 500, -1, 0);
  // Bit n stands for task slot n, so 0b010 marks only task 1. The bits are read when the tasks are
  // loaded, hence the second loadTaskInfo.
  manager()->setLevelTaskStatus(0, 0b010);
  manager()->loadTaskInfo(0);
  EXPECT_FALSE(manager()->tasks()[0]->closed);
  EXPECT_TRUE(manager()->tasks()[1]->completed);
  EXPECT_TRUE(manager()->tasks()[1]->closed);
  // The bits are stored as a decimal number: 0b010 is written as "2".
  EXPECT_EQ(storedPlain("level_0_task_progress"), "2");
}

TEST_F(Tasks, ClosingPaysFirstCompletionsOnceAndStoresTheirBits) {
  // Two lives tasks and a gold task: at most 9 lost (pays 1), 150 gold without a time limit (pays
  // 2), and none lost (pays 3). The rewards differ, so the balance tells which tasks were paid.
  useTasks(R"({"1": [1,0,9,0,0,[0,1],"t1","-1","-1","-1"],
               "2": [2,3,150,-1,0,[0,2],"t2","-1","-1","-1"],
               "3": [3,0,0,0,0,[0,3],"t3","-1","-1","-1"]})");
  // First play: won with 2 lives lost, 150 gold earned; the no-loss task fails.
  manager()->loadTaskInfo(0);
  manager()->updateTaskCompleteStatus(3, 10, 150, 0);
  // One event reaches both lives tasks: 2 is within 9, so task 0 completes, but it is more than 0,
  // so task 2 fails.
  manager()->updateTaskCompleteStatus(0, 2, 0, 0);
  manager()->startCloseTask();
  EXPECT_EQ(user()->getItemCountByID(0), 1 + 2);
  EXPECT_EQ(manager()->getLevelTaskStatus(0), 0b011);
  // The result is compared as bits, not as a number of tasks: two completed tasks give 0b011,
  // which is 3.
  EXPECT_EQ(manager()->getCompleteTaskCount(), 0b011);

  // Second play: task 0 again (no pay), task 2 for the first time.
  manager()->loadTaskInfo(0);
  // No life lost now satisfies both lives tasks. Task 0 already has its stored bit and pays
  // nothing, so only the 3 of task 2 are added: 3 + 3 = 6. Bit 2 joins the earlier 0b011, which
  // must not be lost.
  manager()->updateTaskCompleteStatus(0, 0, 0, 0);
  manager()->startCloseTask();
  EXPECT_EQ(user()->getItemCountByID(0), 3 + 3) << "only the new task pays";
  EXPECT_EQ(manager()->getLevelTaskStatus(0), 0b111);
  EXPECT_EQ(storedPlain("level_0_task_progress"), "7");
}

TEST_F(Tasks, ClosingJudgesEachTaskOnceMore) {
  struct Case {
    const char* what;
    int kind, a, b, c;
    bool paid;
  };
  // These tasks are closed without a single event. Kinds that forbid something (4, and 0 with its
  // limit of 9) are won when nothing broke the rule; kinds that need a deed or a win event (5, 6
  // and 8) are lost.
  const Case cases[] = {
      {"no tower of a forbidden kind built", 4, 100, 0, 0, true},
      {"obstacle task never completed by the battle", 5, 3, 4, -1, false},
      {"all-cleared task without the field cleared", 6, 0, 0, 0, false},
      {"time task without the win event", 8, 330, 0, 0, false},
      {"lives task without the win event", 0, 9, 0, 0, true},
  };
  for (const Case& c : cases) {
    // Clears the bits stored by the case before. Otherwise task 0 would start completed after a
    // paid case and a second completion would pay nothing.
    manager()->setLevelTaskStatus(0, 0);
    // The balance grows over the cases, so each one compares only the difference.
    int before = user()->getItemCountByID(0);
    loadOne(c.kind, c.a, c.b, c.c);
    manager()->startCloseTask();
    EXPECT_TRUE(first().closed) << c.what;
    EXPECT_EQ(first().completed, c.paid) << c.what;
    EXPECT_EQ(user()->getItemCountByID(0) - before, c.paid ? 4 : 0) << c.what;
    EXPECT_EQ(manager()->getLevelTaskStatus(0), c.paid ? 1 : 0) << c.what;
  }
}

TEST_F(Tasks, ObstacleTaskAndIndexLookups) {
  loadOne(5, 3, 4, -1);
  TaskInfo* task = manager()->checkLimitClearBarrier();
  // The returned pointer must be the very object in the task list, because getTaskIndex finds a
  // task by its address.
  ASSERT_EQ(task, manager()->tasks()[0].get());
  EXPECT_EQ(manager()->getTaskIndex(task), 0);
  TaskInfo stranger;
  // A task that is not in the list gives the list's size, one past the last valid index. Callers
  // have to check for it before they use the index.
  EXPECT_EQ(manager()->getTaskIndex(&stranger), 3);
  // Loading replaces the task list, so `task` must not be used from here on.
  loadOne(3, 5, -1, 0);
  EXPECT_EQ(manager()->checkLimitClearBarrier(), nullptr);
}

TEST_F(Tasks, MissingTaskRowsGiveTasksNoEventCompletes) {
  // Only row 2 exists, yet level 0 still names the ids 1, 2 and 3. The slots of the absent rows
  // must be filled all the same, because other code indexes the list by slot.
  useTasks(R"({"2": [2,3,150,-1,0,[0,2],"t2","-1","-1","-1"]})");
  std::vector<std::string> lines = data_test::logLinesOf([&] { manager()->loadTaskInfo(0); });
  ASSERT_EQ(manager()->tasks().size(), 3u);
  EXPECT_FALSE(lines.empty());
  // Sends one event of every kind from 0 to 8. The tasks standing in for absent rows must complete
  // on none of them, or they could pay a reward.
  for (int kind = 0; kind <= 8; ++kind) manager()->updateTaskCompleteStatus(kind, 1, 1, 1);
  EXPECT_FALSE(manager()->tasks()[0]->completed);
  EXPECT_FALSE(manager()->tasks()[2]->completed);
}

// Achievements are loaded from the table with the stored progress.
class Achievements : public Tasks {
 protected:
  void SetUp() override {
    Tasks::SetUp();
    // Registered with `this` as the key, which is what TearDown removes it by. The notice carries
    // the achievement's name as a text object, and textOf unpacks it.
    engine::NotificationCenter::instance().addObserver(this, TaskManger::kAchievementCompleteNotice,
                                                       [this](engine::Ref* name) {
                                                         notices.push_back(engine::StringRef::textOf(name));
                                                       });
  }
  void TearDown() override {
    // The callback captures this fixture, so it has to be gone before the object is.
    engine::NotificationCenter::instance().removeAllObservers(this);
    Tasks::TearDown();
  }
  static void useAchievements() {
    // After id, name and icon, the fifth field is the kind of event, the sixth the target, the
    // next two the filters (-1 for none) and the ninth the points. Row 2 therefore wants three
    // events of kind 2 with the values 7 and 5, for 40 points. Key 4 is absent, so row 5 is never
    // loaded.
    achievementConfig.Parse(R"({
      "0": [10, "ach_a", "i0.png", 0, 0, 2, -1, -1, 10, "d0", "UI/a0.png"],
      "1": [11, "ach_b", "i1.png", 1, 3, 2, 300, -1, 20, "d1", "UI/a1.png"],
      "2": [12, "ach_c", "i2.png", 2, 2, 3, 7, 5, 40, "d2", "UI/a2.png"],
      "3": [13, "ach_d", "i3.png", 3, 4, 1, -1, -1, 80, "d3", "UI/a3.png"],
      "5": [15, "ach_gap", "i5.png", 5, 1, 1, -1, -1, 1, "d5", "UI/a5.png"]})");
    manager()->loadAchievement();
  }
  // Takes the position in the list, not the id: entry(1) is achievement 11.
  const TaskInfo& entry(int n) const { return *manager()->achievements()[n]; }

  std::vector<std::string> notices;
};

TEST_F(Achievements, ListEndsAtTheFirstGapAndFreshDatesAreTheDefault) {
  useAchievements();
  ASSERT_EQ(manager()->achievements().size(), 4u);
  EXPECT_EQ(entry(1).id, 11);
  EXPECT_EQ(entry(1).achievement()->points, 20);
  // An achievement without a stored completion date reports this fixed one, so the date alone does
  // not tell that it was completed.
  EXPECT_EQ(manager()->getAchievementCompleteTime(12), "2014/07/25");
  EXPECT_EQ(user()->getcurAchievementPoint(), 0);
}

TEST_F(Achievements, EventsCountThroughTheirFiltersAndNotifyOnce) {
  useAchievements();
  // The arguments are kind, count and the two filter values. Row 1 asks for 300, so 200 is
  // skipped; the next two matching events bring it to its target of 2, and the third finds it
  // closed.
  manager()->updateAchievementCompleteStatus(3, 1, 200, -1);  // another tower kind
  manager()->updateAchievementCompleteStatus(3, 1, 300, -1);
  EXPECT_EQ(entry(1).progress, 1);
  EXPECT_FALSE(entry(1).completed);
  manager()->updateAchievementCompleteStatus(3, 1, 300, -1);
  manager()->updateAchievementCompleteStatus(3, 1, 300, -1);
  EXPECT_TRUE(entry(1).completed);
  EXPECT_TRUE(entry(1).closed);
  EXPECT_EQ(entry(1).progress, 2) << "a closed achievement counts no more";
  EXPECT_EQ(entry(1).shown, 2);
  EXPECT_EQ(notices, std::vector<std::string>{"ach_b"}) << "the name's text, once";
  // Completion is written at once; nothing here calls saveALLAchievement.
  EXPECT_EQ(storedPlain("achieve_11_status"), "2");
  EXPECT_EQ(manager()->getAchievementCompleteTime(11), entry(1).completeTime);
  EXPECT_NE(entry(1).completeTime, "2014/07/25");
  EXPECT_EQ(user()->getcurAchievementPoint(), 20);

  // Kills need both the monster and the level.
  manager()->updateAchievementCompleteStatus(2, 1, 7, 4);
  manager()->updateAchievementCompleteStatus(2, 1, 8, 5);
  manager()->updateAchievementCompleteStatus(2, 1, 7, 5);
  EXPECT_EQ(entry(2).progress, 1);
}

TEST_F(Achievements, ProgressIsSavedAndRecountedAtLoad) {
  useAchievements();
  manager()->updateAchievementCompleteStatus(2, 1, 7, 5);
  manager()->updateAchievementCompleteStatus(4, 1, 100, -1);
  // The one notice belongs to row 3, whose target is 1. Row 2 is at 1 of 3 and needs the explicit
  // save below to keep its progress.
  EXPECT_EQ(notices.size(), 1u);
  manager()->saveALLAchievement();
  EXPECT_EQ(storedPlain("achieve_12_status"), "1");

  // Two three-star levels complete the kind-0 one at load, silently and
  // without a stored date.
  user()->setLevelOpenStars(3, 3);
  user()->setLevelOpenStars(8, 3);
  user()->setLevelOpenStars(42, 3);  // the last level is not counted
  // Reopening makes the load below read what was really stored. The notices are cleared after it,
  // so the one from row 3 cannot hide a new one sent by the load.
  reopenStore();
  notices.clear();
  manager()->loadAchievement();
  EXPECT_EQ(entry(0).progress, 2);
  EXPECT_TRUE(entry(0).completed);
  EXPECT_EQ(entry(0).completeTime, "2014/07/25");
  EXPECT_EQ(entry(2).progress, 1);
  EXPECT_TRUE(entry(3).completed) << "completed in the earlier session";
  EXPECT_TRUE(notices.empty());
  // The points are added up from the completed achievements: 10 for row 0 and 80 for row 3. Row 2
  // is still at 1 of 3 and adds nothing.
  EXPECT_EQ(user()->getcurAchievementPoint(), 10 + 80);
}

}  // namespace
