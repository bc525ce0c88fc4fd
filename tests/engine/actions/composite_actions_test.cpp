// Sequence, Spawn, Repeat and RepeatForever: every inner action finishes
// exactly once and in order, whatever the length of the frames.

#include <cmath>
#include <functional>
#include <map>

#include "action_test_support.h"

using namespace engine;
using namespace action_test;

namespace {

class CompositeActionTest : public SceneTest {
 protected:
  Probe* probe(const std::string& name, float duration) { return Probe::create(&log, name, duration); }
  CallFunc* mark(const std::string& name) {
    return CallFunc::create([this, name] { log.push_back(name + " fired"); });
  }
  // Runs frames of dt until the node has no action left (at most `limit`).
  int runUntilIdle(float dt, int limit = 10000) {
    int frames = 0;
    while (node->runningActionCount() > 0 && frames < limit) {
      runFrames(1, dt);
      ++frames;
    }
    return frames;
  }

  std::vector<std::string> log;
};

TEST_F(CompositeActionTest, SequenceStartsEachActionOnlyAfterThePreviousFinished) {
  node->runAction(Sequence::create({probe("A", 0.1f), probe("B", 0.1f)}));
  std::map<std::string, int> firstFrame;
  for (int frame = 1; frame <= 15; ++frame) {
    runFrames(1);
    for (const auto& line : log) firstFrame.emplace(line, frame);
  }
  // A takes frames 1-6; B starts in frame 6 at progress 0 and ends in frame 12.
  EXPECT_EQ(firstFrame["A t=0.17"], 1);
  EXPECT_EQ(firstFrame["A t=1"], 6);
  EXPECT_EQ(firstFrame["B t=0.00"], 6);
  EXPECT_EQ(firstFrame["B t=1"], 12);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "A start", "A t=0.17", "A t=0.33", "A t=0.50", "A t=0.67", "A t=0.83", "A t=1",
                     "A stop", "B start", "B t=0.00", "B t=0.17", "B t=0.33", "B t=0.50", "B t=0.67",
                     "B t=0.83", "B t=1", "B stop"}));
}

// One long frame jumps over several boundaries: each action it passes still
// gets its final update once, call-backs included, in order.
TEST_F(CompositeActionTest, SequenceCompletesEveryActionAFrameJumpsOver) {
  const std::vector<std::string> expected = {
      "A start", "A t=1", "A stop", "X fired", "B start", "B t=1", "B stop",
      "Y fired", "Z fired",  "C start", "C t=1", "C stop"};
  for (float dt : {1.0f / 60, 0.15f, 0.25f, 0.4f, 10.0f}) {
    SCOPED_TRACE(testing::Message() << "dt " << dt);
    log.clear();
    node->runAction(Sequence::create(
        {probe("A", 0.1f), mark("X"), probe("B", 0.2f), mark("Y"), mark("Z"), probe("C", 0.1f)}));
    int frames = runUntilIdle(dt);
    EXPECT_EQ(milestones(log), expected);
    EXPECT_EQ(frames, static_cast<int>(std::ceil(0.4f / dt - 1e-3f)));
  }
}

TEST_F(CompositeActionTest, CallBackSeesTheNodeWhereThePreviousActionLeftIt) {
  std::vector<Vec2> seen;
  node->setPosition(0, 0);
  node->runAction(Sequence::create({MoveTo::create(0.5f, {100, 0}),
                                    CallFunc::create([&] { seen.push_back(node->position()); }),
                                    MoveBy::create(0.5f, {0, 50})}));
  runFrames(1, 5.0f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], Vec2(100, 0));
  EXPECT_NEAR(node->position().y, 50, 1e-4f);
}

TEST_F(CompositeActionTest, SequenceOfOnlyCallBacksFiresEachOnceOnTheFirstFrame) {
  node->runAction(Sequence::create({mark("X"), nullptr, mark("Y")}));
  runFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"X fired", "Y fired"}));
  EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(CompositeActionTest, ShowAndHideInASequence) {
  node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create()}));
  runFrames(1);
  EXPECT_FALSE(node->isVisible());
  runFrames(4);
  EXPECT_FALSE(node->isVisible());
  runFrames(1);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(CompositeActionTest, SpawnPadsShorterActionsAndLastsAsLongAsTheLongest) {
  Spawn* spawn = Spawn::create({probe("A", 0.1f), probe("B", 0.3f), mark("X")});
  EXPECT_FLOAT_EQ(spawn->duration(), 0.3f);
  node->runAction(spawn);
  runFrames(1);
  EXPECT_EQ(countOf(log, "X fired"), 1);
  runFrames(5);
  EXPECT_EQ(countOf(log, "A t=1"), 1);
  size_t linesAfterA = log.size();
  runFrames(11);
  EXPECT_EQ(node->runningActionCount(), 1u);
  runFrames(1);
  EXPECT_EQ(node->runningActionCount(), 0u);
  // After finishing, A was left alone while B went on.
  for (size_t i = linesAfterA; i < log.size(); ++i) EXPECT_EQ(log[i][0], 'B') << log[i];
  EXPECT_EQ(countOf(log, "B t=1"), 1);
  EXPECT_EQ(countOf(log, "X fired"), 1);
}

TEST_F(CompositeActionTest, SpawnFinishesEverythingInOneLongFrame) {
  node->runAction(Spawn::create({probe("A", 0.1f), Sequence::create({probe("B", 0.2f), mark("X")})}));
  runFrames(1, 1.0f);
  EXPECT_EQ(milestones(log), (std::vector<std::string>{"A start", "A t=1", "A stop", "B start",
                                                       "B t=1", "B stop", "X fired"}));
}

// Repeat runs each repetition to its end before restarting and ends after
// exactly n of them, however far the last frame overshoots.
struct RepeatCase {
  float dt;
  int frames;
};

TEST_F(CompositeActionTest, RepeatCompletesExactlyNRuns) {
  const RepeatCase cases[] = {{1.0f / 60, 18}, {0.04f, 8}, {0.25f, 2}, {1.0f, 1}};
  std::vector<std::string> oneRun = {"A start", "A t=1", "A stop"};
  std::vector<std::string> threeRuns;
  for (int i = 0; i < 3; ++i) threeRuns.insert(threeRuns.end(), oneRun.begin(), oneRun.end());
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt);
    log.clear();
    node->runAction(Repeat::create(probe("A", 0.1f), 3));
    EXPECT_EQ(runUntilIdle(c.dt), c.frames);
    EXPECT_EQ(milestones(log), threeRuns);
  }
}

TEST_F(CompositeActionTest, RepeatedMoveByStopsAtExactlyNSteps) {
  node->setPosition(0, 0);
  node->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 3));
  runFrames(1, 0.25f);
  EXPECT_NEAR(node->position().x, 25, 1e-3f);
  runFrames(1, 0.25f);
  EXPECT_NEAR(node->position().x, 30, 1e-3f);
  runFrames(3, 0.25f);
  EXPECT_NEAR(node->position().x, 30, 1e-3f);
}

TEST_F(CompositeActionTest, RepeatOfACallBackFiresNTimesInOneFrame) {
  node->runAction(Repeat::create(mark("X"), 4));
  runFrames(1);
  EXPECT_EQ(countOf(log, "X fired"), 4);
  runFrames(3);
  EXPECT_EQ(countOf(log, "X fired"), 4);
}

TEST_F(CompositeActionTest, RepeatRefusesNothingToRepeat) {
  EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
  EXPECT_EQ(Repeat::create(DelayTime::create(1), 0), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(CompositeActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRun) {
  node->setPosition(0, 0);
  node->runAction(RepeatForever::create(MoveBy::create(0.1f, {10, 0})));
  runFrames(1, 0.25f);
  EXPECT_NEAR(node->position().x, 25, 1e-3f);
  runFrames(1, 0.25f);
  EXPECT_NEAR(node->position().x, 50, 1e-3f);
  runFrames(1, 0.07f);
  EXPECT_NEAR(node->position().x, 57, 1e-3f);
  EXPECT_EQ(node->runningActionCount(), 1u);
}

// A once-a-second call-back on a forever loop stays on the second: frames
// 60, 120, ... with no drift over many runs.
TEST_F(CompositeActionTest, RepeatForeverLoopFiresOnTimeWithoutDrift) {
  std::vector<int> firedAt;
  int frame = 0;
  node->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(1), CallFunc::create([&] { firedAt.push_back(frame); })})));
  for (frame = 1; frame <= 600; ++frame) runFrames(1);
  std::vector<int> expected;
  for (int k = 1; k <= 10; ++k) expected.push_back(60 * k);
  EXPECT_EQ(firedAt, expected);
}

TEST_F(CompositeActionTest, RepeatForeverRestartsTheInnerActionAfterEachRun) {
  node->runAction(RepeatForever::create(probe("A", 0.1f)));
  runFrames(1, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "A t=1", "A stop", "A start", "A t=1",
                                           "A stop", "A start", "A t=0.50"}));
  log.clear();
  node->stopAllActions();
  EXPECT_EQ(log, (std::vector<std::string>{"A stop"}));
}

// Each frame ends at most kMaxRunsPerStep runs. The run started after the
// last of them fires its leading call-back at once, at its own time zero.
TEST_F(CompositeActionTest, RepeatForeverOfANearZeroLoopDoesNotHangAFrame) {
  const int cap = static_cast<int>(RepeatForever::kMaxRunsPerStep);
  int fired = 0;
  node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++fired; })})));
  runFrames(1);
  EXPECT_EQ(fired, cap + 1);
  runFrames(1);
  EXPECT_EQ(fired, 2 * cap + 1);
}

// Ways a call-back can end the sequence it sits in; nothing after it fires,
// even when the frame would have reached it, and the running action stops
// exactly once.
struct StopFromInsideCase {
  const char* name;
  std::function<void(Node*, Action*)> stop;
};

TEST_F(CompositeActionTest, CallBackThatStopsItsSequenceEndsItThere) {
  const StopFromInsideCase cases[] = {
      {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
      {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
      {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(7); }},
      {"removeFromParent", [](Node* n, Action*) { n->removeFromParent(); }},
      {"parent removes all children", [](Node* n, Action*) { n->parent()->removeAllChildren(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    log.clear();
    RefPtr<Node> keep = node;
    Action* outer = nullptr;
    Node* target = node;
    Sequence* inner = Sequence::create(
        {probe("A", 0.1f), CallFunc::create([&] { c.stop(target, outer); }), mark("X"), probe("B", 0.1f)});
    outer = Repeat::create(inner, 3);
    outer->setTag(7);
    node->runAction(outer);
    runFrames(1, 10.0f);
    runFrames(3);
    EXPECT_EQ(milestones(log), (std::vector<std::string>{"A start", "A t=1", "A stop"}));
    EXPECT_EQ(keep->runningActionCount(), 0u);
  }
}

// An inner action that stops its own composite while finishing is stopped
// once, by the composite's stop, and the composite goes no further.
TEST_F(CompositeActionTest, InnerActionThatStopsItsCompositeIsStoppedOnce) {
  struct Case {
    const char* name;
    std::function<Action*(Probe*)> wrap;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"spawn", [this](Probe* s) { return Spawn::create({s, mark("X"), probe("B", 0.5f)}); },
       {"S start", "B start", "S t=1", "S stop", "B stop"}},
      {"sequence", [this](Probe* s) { return Sequence::create({s, mark("X")}); },
       {"S start", "S t=1", "S stop"}},
      {"repeat", [](Probe* s) { return Repeat::create(s, 3); }, {"S start", "S t=1", "S stop"}},
      {"repeat forever", [](Probe* s) { return RepeatForever::create(s); }, {"S start", "S t=1", "S stop"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Probe* stopper = probe("S", 0.1f);
    stopper->onFinish = [this] { node->stopAllActions(); };
    node->runAction(c.wrap(stopper));
    runFrames(1, 1.0f);
    runFrames(3);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(countOf(log, "X fired"), 0);
  }
}

// Its final step marks an action done before applying it, so a call-back
// fired on the way out already reads it as done.
TEST_F(CompositeActionTest, ActionReadsAsDoneInsideItsLastCallBack) {
  std::vector<bool> doneSeen;
  Sequence* sequence = nullptr;
  sequence = Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { doneSeen.push_back(sequence->isDone()); })});
  node->runAction(sequence);
  runFrames(3);
  EXPECT_EQ(doneSeen, (std::vector<bool>{true}));
}

TEST_F(CompositeActionTest, RemoveSelfEndsTheSequenceWithTheNode) {
  RefPtr<Node> keep = node;
  node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), mark("X")}));
  runFrames(5);
  EXPECT_EQ(node->parent(), scene);
  runFrames(1);
  EXPECT_EQ(node->parent(), nullptr);
  EXPECT_EQ(scene->childCount(), 0u);
  runFrames(3);
  EXPECT_TRUE(log.empty());
}

// The game keeps a death sequence and plays it again later; each run starts
// from the beginning and fires its call-back once.
TEST_F(CompositeActionTest, KeptSequenceRunsAgainFromTheStart) {
  RefPtr<Sequence> kept = Sequence::create({probe("A", 0.1f), mark("X")});
  node->runAction(kept.get());
  runFrames(3);
  node->stopAction(kept.get());
  EXPECT_EQ(countOf(log, "X fired"), 0);
  for (int run = 1; run <= 2; ++run) {
    log.clear();
    node->runAction(kept.get());
    runUntilIdle(kFrame);
    EXPECT_EQ(milestones(log), (std::vector<std::string>{"A start", "A t=1", "A stop", "X fired"}));
  }
}

TEST_F(CompositeActionTest, ClonedCompositeRunsOnItsOwn) {
  Sequence* original = Sequence::create({probe("A", 0.1f), Repeat::create(mark("X"), 2)});
  Node* other = Node::create();
  scene->addChild(other);
  node->runAction(original);
  other->runAction(RepeatForever::create(original->clone()));
  runFrames(6);
  EXPECT_EQ(countOf(log, "X fired"), 4);
  EXPECT_EQ(countOf(log, "A t=1"), 2);
  EXPECT_EQ(node->runningActionCount(), 0u);
  EXPECT_EQ(other->runningActionCount(), 1u);
}

}  // namespace
