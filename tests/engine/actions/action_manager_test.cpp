// Running actions on nodes: stopping mid-way, pausing with the node leaving
// the scene, pausing one node and not another.

#include <functional>

#include "action_test_support.h"

using namespace engine;
using namespace action_test;

namespace {

class ActionManagerTest : public SceneTest {
 protected:
  // A second's wait, a second's move to x = 60 alongside probe P, then a
  // call-back that must never fire once the move is stopped.
  Action* moveThenMark() {
    Action* action = Sequence::create(
        {DelayTime::create(1), Spawn::create({MoveTo::create(1, {60, 0}), Probe::create(&log, "P", 1)}),
         CallFunc::create([this] { log.push_back("X fired"); })});
    action->setTag(3);
    return action;
  }
  std::vector<std::string> log;
};

// Stopping leaves the node where it was at that moment and drops the rest.
struct StopCase {
  const char* name;
  std::function<void(Node*, Action*)> stop;
};

TEST_F(ActionManagerTest, StoppingMidWayLeavesTheNodeThereAndFiresNothingLater) {
  const StopCase cases[] = {
      {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
      {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(3); }},
      {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
      {"removed with cleanup", [](Node* n, Action*) { n->removeFromParent(true); }},
      {"parent removed with cleanup", [](Node* n, Action*) { n->parent()->removeFromParent(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    log.clear();
    Node* holder = Node::create();
    scene->addChild(holder);
    RefPtr<Node> mover = Node::create();
    holder->addChild(mover.get());
    Action* action = mover->runAction(moveThenMark());
    runFrames(60 + 30);
    EXPECT_NEAR(mover->position().x, 30, 1e-3f);
    c.stop(mover.get(), action);
    EXPECT_EQ(mover->runningActionCount(), 0u);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "P stop");
    size_t linesAtStop = log.size();
    runFrames(120);
    EXPECT_EQ(log.size(), linesAtStop);
    EXPECT_NEAR(mover->position().x, 30, 1e-3f);
    EXPECT_EQ(countOf(log, "X fired"), 0);
    EXPECT_EQ(countOf(log, "P stop"), 1);
  }
}

TEST_F(ActionManagerTest, FinishedOrStoppedActionIsStoppedExactlyOnce) {
  Probe* finishing = Probe::create(&log, "F", 0.1f);
  node->runAction(finishing);
  Probe* stopped = Probe::create(&log, "S", 1);
  node->runAction(stopped);
  runFrames(10);
  node->stopAction(stopped);
  node->stopAction(stopped);
  node->stopAllActions();
  runFrames(5);
  EXPECT_EQ(countOf(log, "F stop"), 1);
  EXPECT_EQ(countOf(log, "S stop"), 1);
  EXPECT_EQ(log.back(), "S stop");
}

TEST_F(ActionManagerTest, LeavingTheScenePausesAndReenteringResumes) {
  RefPtr<Node> mover = node;
  node->setPosition(0, 0);
  node->runAction(MoveTo::create(1, {60, 0}));
  runFrames(30);
  node->removeFromParent(false);
  runFrames(100);
  EXPECT_NEAR(node->position().x, 30, 1e-3f);
  EXPECT_EQ(node->runningActionCount(), 1u);
  scene->addChild(node);
  runFrames(29);
  EXPECT_NEAR(node->position().x, 59, 1e-3f);
  runFrames(1);
  EXPECT_FLOAT_EQ(node->position().x, 60);
  EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionManagerTest, NodeOutsideASceneStartsItsActionsWhenItEnters) {
  RefPtr<Node> waiting = Node::create();
  waiting->runAction(MoveBy::create(1, {60, 0}));
  runFrames(30);
  EXPECT_EQ(waiting->position().x, 0);
  scene->addChild(waiting.get());
  runFrames(30);
  EXPECT_NEAR(waiting->position().x, 30, 1e-3f);
}

TEST_F(ActionManagerTest, PausingOneNodeLeavesOthersRunning) {
  Node* other = Node::create();
  scene->addChild(other);
  node->runAction(MoveBy::create(1, {60, 0}));
  other->runAction(MoveBy::create(1, {60, 0}));
  runFrames(15);
  node->pause();
  // Actions added while the node is paused wait with the others.
  node->runAction(RotateBy::create(1, 60));
  runFrames(30);
  EXPECT_NEAR(node->position().x, 15, 1e-3f);
  EXPECT_EQ(node->rotation(), 0);
  EXPECT_NEAR(other->position().x, 45, 1e-3f);
  node->resume();
  runFrames(15);
  EXPECT_NEAR(node->position().x, 30, 1e-3f);
  EXPECT_NEAR(node->rotation(), 15, 1e-3f);
}

TEST_F(ActionManagerTest, ActionStartedDuringAFrameTakesItsFirstStepNextFrame) {
  node->setPosition(0, 0);
  node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(1, {60, 0})); }));
  runFrames(1);
  EXPECT_EQ(node->position().x, 0);
  runFrames(1);
  EXPECT_NEAR(node->position().x, 1, 1e-3f);
}

TEST_F(ActionManagerTest, TagsFindAndStopOneAction) {
  Action* tagged = MoveBy::create(1, {10, 0});
  tagged->setTag(5);
  node->runAction(tagged);
  node->runAction(RotateBy::create(1, 10));
  EXPECT_EQ(node->actionByTag(5), tagged);
  EXPECT_EQ(node->actionByTag(6), nullptr);
  node->stopActionByTag(5);
  EXPECT_EQ(node->actionByTag(5), nullptr);
  EXPECT_EQ(node->runningActionCount(), 1u);
}

// Each node's actions are kept apart; the whole list still steps in the
// order the actions were started, across nodes, whatever was removed.
TEST_F(ActionManagerTest, RemovingOneNodesActionsKeepsEveryOtherActionInStartOrder) {
  Node* other = Node::create();
  Node* third = Node::create();
  scene->addChild(other);
  scene->addChild(third);
  auto probe = [this](const char* name) { return Probe::create(&log, name, 10); };
  node->runAction(probe("a1"));
  other->runAction(probe("b1"));
  node->runAction(probe("a2"));
  third->runAction(probe("c1"));
  other->runAction(probe("b2"));
  log.clear();
  runFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1 t=0.00", "b1 t=0.00", "a2 t=0.00", "c1 t=0.00", "b2 t=0.00"}));

  other->stopAllActions();
  EXPECT_EQ(other->runningActionCount(), 0u);
  EXPECT_EQ(node->runningActionCount(), 2u);
  third->runAction(probe("c2"));
  log.clear();
  runFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1 t=0.00", "a2 t=0.00", "c1 t=0.00", "c2 t=0.00"}));
}

// Outside a frame a removed action lets go of its node at once; during a
// frame, at the end of that frame's step, as before.
TEST_F(ActionManagerTest, ANodeIsLetGoAtOnceOrAtTheEndOfTheStepItWasRemovedIn) {
  RefPtr<Node> held(Node::create());
  scene->addChild(held.get());
  runFrames(1);  // the creation reference goes with the pool
  const uint32_t alone = held->referenceCount();
  held->runAction(MoveBy::create(5, {10, 0}));
  EXPECT_EQ(held->referenceCount(), alone + 1);
  held->stopAllActions();
  EXPECT_EQ(held->referenceCount(), alone);

  held->runAction(MoveBy::create(5, {10, 0}));
  uint32_t duringStep = 0;
  node->runAction(CallFunc::create([&] {
    held->stopAllActions();
    duringStep = held->referenceCount();
  }));
  runFrames(1);
  EXPECT_EQ(duringStep, alone + 1);
  EXPECT_EQ(held->referenceCount(), alone);
}

TEST_F(ActionManagerTest, NullActionIsIgnored) {
  EXPECT_EQ(node->runAction(nullptr), nullptr);
  EXPECT_EQ(node->runningActionCount(), 0u);
  runFrames(1);
}

}  // namespace
