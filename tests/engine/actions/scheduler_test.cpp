// The scheduler: per-frame updates in priority order, timers with interval,
// repeat and delay, changes made from inside callbacks, pausing per target.

#include "engine/core/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_test_support.h"

using namespace engine;
using namespace action_test;

namespace {

// Drives a scheduler of its own by hand, with no scene or director involved, so a test decides
// exactly how many updates happen and how long each one is.
class SchedulerTest : public ::testing::Test {
 protected:
  // Opaque targets: the scheduler only compares the pointers.
  const void* target(int i) const { return &targets_[i]; }
  // The name is captured by copy because the callback outlives this call.
  Scheduler::Callback logAs(const std::string& name) {
    return [this, name](float) { log.push_back(name); };
  }
  void frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) scheduler.update(dt);
  }

  Scheduler scheduler;
  std::vector<std::string> log;

 private:
  // Just a source of distinct addresses; the values are not read. Indices passed to target() must
  // stay within 0 to 7.
  int targets_[8] = {};
};

// Lower numbers run first, negatives included, and equal priorities keep their registration order:
// b before e at -1, c before d at 0. The second frame must repeat the same order.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenInOrderOfRegistration) {
  scheduler.scheduleUpdate(target(0), 5, logAs("a5"));
  scheduler.scheduleUpdate(target(1), -1, logAs("b-1"));
  scheduler.scheduleUpdate(target(2), 0, logAs("c0"));
  scheduler.scheduleUpdate(target(3), 0, logAs("d0"));
  scheduler.scheduleUpdate(target(4), -1, logAs("e-1"));
  frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b-1", "e-1", "c0", "d0", "a5", "b-1", "e-1", "c0", "d0", "a5"}));
}

// A target has one update at a time. The new registration brings its own priority, 2, which moves
// it behind "other" at 1.
TEST_F(SchedulerTest, SchedulingAnUpdateAgainReplacesIt) {
  scheduler.scheduleUpdate(target(0), 0, logAs("old"));
  scheduler.scheduleUpdate(target(1), 1, logAs("other"));
  scheduler.scheduleUpdate(target(0), 2, logAs("new"));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"other", "new"}));
}

// Timers at 60 frames a second: on which frames they fire.
struct TimerCase {
  const char* name;
  float interval;
  // Counts the firings after the first one, so 2 means three in all and 0 means a single shot.
  unsigned repeat;
  // Takes the place of the first interval instead of adding to it: delay 1 with interval 0.25
  // fires on frame 60 and then on 75, not first on 75.
  float delay;
  float dt;
  int frames;
  std::vector<int> firesOn;
};

TEST_F(SchedulerTest, TimersFireOnTheFramesTheirSettingsSay) {
  const unsigned forever = Scheduler::kRepeatForever;
  const TimerCase cases[] = {
      {"every frame", 0, forever, 0, kFrame, 4, {1, 2, 3, 4}},
      {"every half second", 0.5f, forever, 0, kFrame, 100, {30, 60, 90}},
      {"three times in all", 0.5f, 2, 0, kFrame, 300, {30, 60, 90}},
      {"delay then interval", 0.25f, 1, 1, kFrame, 300, {60, 75}},
      {"delay then every frame", 0, 2, 0.5f, kFrame, 100, {30, 31, 32}},
      {"once after a second", 0, 0, 1, kFrame, 300, {60}},
      {"once after three seconds", 0, 0, 3, kFrame, 300, {180}},
      {"two seconds at 30 a second", 2, forever, 0, 1.0f / 30, 130, {60, 120}},
      // A timer more than an interval behind fires once and drops the rest.
      {"far behind", 0.1f, forever, 0, 0.35f, 3, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> fired;
    int frame = 0;
    // The callback holds frame by reference and so records whichever frame the loop below has
    // reached; that is why the loop reuses this variable instead of declaring its own.
    scheduler.schedule(target(0), "t", [&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay);
    for (frame = 1; frame <= c.frames; ++frame) scheduler.update(c.dt);
    EXPECT_EQ(fired, c.firesOn);
    // Needed between cases: a forever timer would otherwise go on holding references to this
    // pass's fired and frame after they are gone.
    scheduler.unscheduleAll();
  }
}

// Each timer fires twice. The interval 0 one does so on frames 1 and 2 with one frame's time, the
// half-second one on frames 30 and 60 with the 0.5 s built up since its last firing, hence the
// order of the four values.
TEST_F(SchedulerTest, IntervalTimerIsHandedTheTimeSinceItLastFired) {
  std::vector<float> handed;
  scheduler.schedule(target(0), "t", [&](float dt) { handed.push_back(dt); }, 0.5f, 1);
  scheduler.schedule(target(1), "f", [&](float dt) { handed.push_back(dt); }, 0, 1);
  frames(60);
  ASSERT_EQ(handed.size(), 4u);
  EXPECT_NEAR(handed[0], kFrame, 1e-6f);
  EXPECT_NEAR(handed[1], kFrame, 1e-6f);
  EXPECT_NEAR(handed[2], 0.5f, 1e-4f);
  EXPECT_NEAR(handed[3], 0.5f, 1e-4f);
}

// A frame of 100 s covers the 0.5 s delay 200 times over, yet the timer fires once and is then
// forgotten.
TEST_F(SchedulerTest, OneShotFiresOnceEvenAcrossAHugeFrame) {
  int fired = 0;
  scheduler.scheduleOnce(target(0), "once", [&](float) { ++fired; }, 0.5f);
  frames(1, 100);
  frames(10, 100);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(scheduler.isScheduled(target(0), "once"));
}

// Updates run before timers within a frame, so "self" is logged last in frame 1 although it was
// scheduled first. Frame 1 gives first, third, self; frames 2 and 3 have just "third" left.
TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
  scheduler.schedule(target(0), "self", [&](float) {
    log.push_back("self");
    scheduler.unschedule(target(0), "self");
  }, 0);
  // The first update drops the second one before it runs this frame, and
  // itself for the frames after.
  scheduler.scheduleUpdate(target(1), 0, [&](float) {
    log.push_back("first");
    scheduler.unscheduleUpdate(target(2));
    // Drops the very update that is running, so the scheduler must cope with an entry that
    // disappears during its own call.
    scheduler.unscheduleAllForTarget(target(1));
  });
  scheduler.scheduleUpdate(target(2), 1, logAs("second"));
  scheduler.scheduleUpdate(target(3), 2, logAs("third"));
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "self", "third", "third"}));
}

TEST_F(SchedulerTest, WhatACallbackSchedulesStartsNextFrame) {
  int frame = 0;
  std::vector<std::string> seen;
  scheduler.scheduleUpdate(target(0), 0, [&](float) {
    // Without this guard the update would schedule both again on frame 2 and replace the entries
    // under test.
    if (frame == 1) {
      // A lower priority would sort before this one: still not this frame.
      scheduler.scheduleUpdate(target(1), -5, [&](float) { seen.push_back("update@" + std::to_string(frame)); });
      scheduler.schedule(target(2), "t", [&](float) { seen.push_back("timer@" + std::to_string(frame)); }, 0);
    }
  });
  for (frame = 1; frame <= 2; ++frame) scheduler.update(kFrame);
  EXPECT_EQ(seen, (std::vector<std::string>{"update@2", "timer@2"}));
}

TEST_F(SchedulerTest, TimerRescheduledFromItsOwnCallbackRestartsNextFrame) {
  std::vector<int> fired;
  int frame = 0;
  // The function refers to itself so that it can hand the scheduler a fresh copy each time it
  // fires.
  std::function<void(float)> tick = [&](float) {
    fired.push_back(frame);
    scheduler.schedule(target(0), "t", tick, 0.1f, 0);
  };
  scheduler.schedule(target(0), "t", tick, 0.1f, 0);
  for (frame = 1; frame <= 25; ++frame) scheduler.update(kFrame);
  // The new wait starts counting with the next frame: fired on 6, it counts frames 7 to 12.
  // Counting the current frame as well would bring the second firing forward to 11.
  EXPECT_EQ(fired, (std::vector<int>{6, 12, 18, 24}));
}

TEST_F(SchedulerTest, PausingATargetFreezesItsUpdatesAndTimersOnly) {
  std::vector<int> fired;
  int frame = 0;
  scheduler.scheduleUpdate(target(0), 0, logAs("paused update"));
  scheduler.schedule(target(0), "t", [&](float) { fired.push_back(frame); }, 0.5f);
  scheduler.scheduleUpdate(target(1), 0, logAs("other update"));
  for (frame = 1; frame <= 10; ++frame) scheduler.update(kFrame);
  scheduler.pauseTarget(target(0));
  EXPECT_TRUE(scheduler.isTargetPaused(target(0)));
  EXPECT_FALSE(scheduler.isTargetPaused(target(1)));
  // Continues the same frame count: 1 to 10 ran normally, 11 to 110 pass while target 0 is paused.
  for (; frame <= 110; ++frame) scheduler.update(kFrame);
  EXPECT_EQ(countOf(log, "paused update"), 10);
  EXPECT_EQ(countOf(log, "other update"), 110);
  EXPECT_TRUE(fired.empty());
  scheduler.resumeTarget(target(0));
  // The timer had 10 frames of its half second; paused time does not count.
  for (; frame <= 200; ++frame) scheduler.update(kFrame);
  // The timer still needs 20 of its 30 frames after resuming at frame 110, so it fires on 130 and
  // every 30 frames from there. The update ran 10 + 90 times.
  EXPECT_EQ(fired, (std::vector<int>{130, 160, 190}));
  EXPECT_EQ(countOf(log, "paused update"), 100);
}

// The scale is applied before callbacks see the time: a 0.25 s frame at scale 2 arrives as 0.5 s.
TEST_F(SchedulerTest, TimeScaleStretchesWhatCallbacksAreHanded) {
  std::vector<float> handed;
  scheduler.scheduleUpdate(target(0), 0, [&](float dt) { handed.push_back(dt); });
  scheduler.setTimeScale(2);
  frames(1, 0.25f);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_FLOAT_EQ(handed[0], 0.5f);
}

// Through nodes and the director's frames.
class NodeTimerTest : public SceneTest {};

TEST_F(NodeTimerTest, OneSecondOneShotFiresOnFrameSixty) {
  std::vector<int> fired;
  int frame = 0;
  node->scheduleOnce([&](float) { fired.push_back(frame); }, 1.0f, "once");
  for (frame = 1; frame <= 200; ++frame) runFrames(1);
  EXPECT_EQ(fired, (std::vector<int>{60}));
}

TEST_F(NodeTimerTest, NodeTimersWaitOffSceneAndWhilePaused) {
  RefPtr<Node> offScene = Node::create();
  int updates = 0, ticks = 0;
  struct Counting : Node {
    int* counter = nullptr;
    void update(float) override { ++*counter; }
  };
  RefPtr<Counting> counting = makeAutoreleased<Counting>();
  // Has to be set before the node goes on the scene, since update writes through this pointer.
  counting->counter = &updates;
  // Scheduling on a node outside the scene is accepted but stays dormant; the five frames below
  // must not reach either node.
  counting->scheduleUpdate();
  offScene->schedule([&](float) { ++ticks; }, "tick");
  runFrames(5);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(ticks, 0);
  scene->addChild(counting.get());
  scene->addChild(offScene.get());
  runFrames(5);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(ticks, 5);
  counting->pause();
  runFrames(5);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(ticks, 10);
  counting->resume();
  // Passing false takes the node off the scene but keeps its timer, which is why ticks goes on to
  // 11 after the node is added back without being scheduled again.
  offScene->removeFromParent(false);
  runFrames(5);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(ticks, 10);
  scene->addChild(offScene.get());
  runFrames(1);
  EXPECT_EQ(ticks, 11);
}

TEST_F(NodeTimerTest, RemovingANodeWithCleanupEndsItsTimers) {
  // Holds the node through its removal, so it can be questioned and added back.
  RefPtr<Node> keep = node;
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "tick", 0.1f);
  runFrames(12);
  EXPECT_EQ(ticks, 2);
  node->removeFromParent(true);
  EXPECT_FALSE(node->isScheduled("tick"));
  // With cleanup the timer is gone for good, not waiting: 30 frames back on the scene would
  // otherwise add 5 more ticks.
  scene->addChild(node);
  runFrames(30);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
