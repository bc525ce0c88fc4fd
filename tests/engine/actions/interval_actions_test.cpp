// Timed property actions: when they finish, what they apply on the way and
// how the "By" actions combine.

#include <cmath>
#include <functional>
#include <typeinfo>

#include "action_test_support.h"

using namespace engine;
using namespace action_test;

namespace {

class IntervalActionTest : public SceneTest {};

// A 1 s action at 60 frames a second finishes on the 60th frame: the first
// frame after runAction already advances it by a whole frame.
struct TimingCase {
  // The expected frame count is the duration over dt, rounded up: 0.8 s at 60 a second is 48
  // frames, while 0.35 s at 30 a second is 10.5, so it takes 11.
  float duration, dt;
  int framesToFinish;
};

// Each case runs in three parts, 1 + (n - 2) + 1 frames, so it can look at the node after the
// first frame, just before the finishing frame and just after it. A case therefore needs at least
// 2 frames.
TEST_F(IntervalActionTest, FinishesOnTheFrameThatReachesItsDuration) {
  const TimingCase cases[] = {
      {1.0f, 1.0f / 60, 60}, {0.5f, 1.0f / 60, 30}, {0.8f, 1.0f / 60, 48}, {2.0f, 1.0f / 60, 120},
      {2.0f, 1.0f / 30, 60}, {0.35f, 1.0f / 30, 11}, {3.0f, 0.1f, 30},     {0.5f, 1.0f / 120, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", dt " << c.dt);
    // The previous case leaves the node at x 100, where a MoveTo to 100 would show no movement at
    // all.
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(c.duration, {100, 0}));
    runFrames(1, c.dt);
    EXPECT_NEAR(node->position().x, 100 * c.dt / c.duration, 1e-3f) << "first frame moves a full step";
    runFrames(c.framesToFinish - 2, c.dt);
    // One frame short of the end, the closest case is the 120-frame one at about 99.17, so 99.9
    // separates "not there yet" from "finished" for every row.
    EXPECT_LT(node->position().x, 99.9f);
    EXPECT_EQ(node->runningActionCount(), 1u);
    runFrames(1, c.dt);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_EQ(node->runningActionCount(), 0u);
  }
}

// One row of the property table. The action comes from a factory, so it is created when its case
// runs, and values are read back as a list so that one comparison serves both pairs, such as a
// position, and single numbers, such as a rotation.
struct PropertyCase {
  const char* name;
  std::function<void(Node*)> prepare;
  std::function<FiniteTimeAction*()> make;
  std::function<std::vector<float>(Node*)> read;
  std::vector<float> halfway, end;
};

std::vector<float> positionOf(Node* n) { return {n->position().x, n->position().y}; }
std::vector<float> scaleOf(Node* n) { return {n->scaleX(), n->scaleY()}; }
std::vector<float> rotationOf(Node* n) { return {n->rotation()}; }
std::vector<float> opacityOf(Node* n) { return {static_cast<float>(n->opacity())}; }

// The size check returns from this helper before the loop can index past the shorter list. It does
// not end the calling test, which carries on with its next check.
void expectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "value " << i;
}

TEST_F(IntervalActionTest, AppliesTheRightValueHalfwayAndAtTheEnd) {
  // These build the prepare functions. They capture by copy because the returned function runs
  // after the arguments of the outer call are gone.
  auto at = [](float x, float y) { return [=](Node* n) { n->setPosition(x, y); }; };
  auto scaled = [](float sx, float sy) { return [=](Node* n) { n->setScale(sx, sy); }; };
  auto turned = [](float degrees) { return [=](Node* n) { n->setRotation(degrees); }; };
  auto opaque = [](uint8_t o) { return [=](Node* n) { n->setOpacity(o); }; };
  // "To" rows end on the given value and "By" rows combine with the start: MoveBy adds, (20, 10) +
  // (30, -20) = (50, -10), and ScaleBy multiplies, (2, 1) times 3 = (6, 3). RotateTo from 350 to
  // 10 passes through 180, so it does not take the short way round. Fades start from the current
  // opacity, and the starts are picked to give whole midpoints: 1 to 255 is 128 halfway, 254 to 0
  // is 127.
  const PropertyCase cases[] = {
      {"MoveTo", at(20, 10), [] { return MoveTo::create(1, {100, 50}); }, positionOf, {60, 30}, {100, 50}},
      {"MoveBy", at(20, 10), [] { return MoveBy::create(1, {30, -20}); }, positionOf, {35, 0}, {50, -10}},
      {"ScaleTo", scaled(1, 1), [] { return ScaleTo::create(1, 3); }, scaleOf, {2, 2}, {3, 3}},
      {"ScaleTo xy", scaled(1, 1), [] { return ScaleTo::create(1, 2, 0.5f); }, scaleOf, {1.5f, 0.75f}, {2, 0.5f}},
      {"ScaleBy", scaled(2, 1), [] { return ScaleBy::create(1, 3); }, scaleOf, {4, 2}, {6, 3}},
      {"RotateTo forward", turned(180), [] { return RotateTo::create(1, 360); }, rotationOf, {270}, {360}},
      {"RotateTo without wrapping", turned(350), [] { return RotateTo::create(1, 10); }, rotationOf, {180}, {10}},
      {"RotateBy", turned(30), [] { return RotateBy::create(1, -90); }, rotationOf, {-15}, {-60}},
      {"FadeTo", opaque(255), [] { return FadeTo::create(1, 55); }, opacityOf, {155}, {55}},
      {"FadeIn", opaque(1), [] { return FadeIn::create(1); }, opacityOf, {128}, {255}},
      {"FadeIn from half", opaque(101), [] { return FadeIn::create(1); }, opacityOf, {178}, {255}},
      {"FadeOut", opaque(254), [] { return FadeOut::create(1); }, opacityOf, {127}, {0}},
      {"DelayTime", at(7, 8), [] { return DelayTime::create(1); }, positionOf, {7, 8}, {7, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(node);
    node->runAction(c.make());
    runFrames(30);
    expectNear(c.read(node), c.halfway);
    runFrames(30);
    expectNear(c.read(node), c.end);
    EXPECT_EQ(node->runningActionCount(), 0u);
    // Extra frames after the end show that a finished action leaves the property alone.
    runFrames(10);
    expectNear(c.read(node), c.end);
  }
}

// Three moves overlap on one node and their steps have to add up: x gets 10 + 5 and y gets 20 + 5.
// If each wrote a position worked out from its own start alone, the last writer would wipe out the
// others.
TEST_F(IntervalActionTest, MoveByAddsToOtherMovementOfTheSameNode) {
  node->setPosition(0, 0);
  node->runAction(Spawn::create({MoveBy::create(1, {10, 0}), MoveBy::create(0.5f, {0, 20})}));
  node->runAction(MoveBy::create(1, {5, 5}));
  runFrames(60);
  EXPECT_NEAR(node->position().x, 15, 1e-3f);
  EXPECT_NEAR(node->position().y, 25, 1e-3f);
}

TEST_F(IntervalActionTest, ZeroDurationFinishesOnTheFirstFrame) {
  node->runAction(MoveTo::create(0, {40, 40}));
  runFrames(1);
  // Compared exactly: with no duration there is no fraction to interpolate, and the first frame
  // has to land on the target itself.
  EXPECT_EQ(node->position(), Vec2(40, 40));
  EXPECT_EQ(node->runningActionCount(), 0u);
}

// The game keeps some actions and asks whether they are done, and runs
// kept ones again.
TEST_F(IntervalActionTest, KeptActionReportsDoneAndRunsAgain) {
  // The reference keeps the action alive after the node has let go of it, so it can still be
  // questioned and run again.
  RefPtr<MoveBy> move = MoveBy::create(0.5f, {10, 0});
  EXPECT_FALSE(move->isDone());
  node->runAction(move.get());
  runFrames(29);
  EXPECT_FALSE(move->isDone());
  runFrames(1);
  EXPECT_TRUE(move->isDone());
  // Running a finished action has to clear its done state at once, before any frame passes.
  node->runAction(move.get());
  EXPECT_FALSE(move->isDone());
  runFrames(30);
  EXPECT_TRUE(move->isDone());
  // Both runs add 10 from wherever the node stands, so the second ends at 20.
  EXPECT_NEAR(node->position().x, 20, 1e-3f);
}

class ZoomingNode : public Node, public TweenDelegate {
 public:
  static ZoomingNode* create() { return makeAutoreleased<ZoomingNode>(); }
  // Key and value are appended together, so the same index in both lists belongs to the same step.
  void updateTweenAction(float value, const std::string& key) override {
    keys.push_back(key);
    values.push_back(value);
  }
  std::vector<std::string> keys;
  std::vector<float> values;
};

// 0.1 s is 6 frames, and the value after frame i is 1 + i / 6: 1.167 first, 1.5 on the third,
// exactly 2 on the last. The starting value 1 is not handed over, and the four spare frames must
// add no further calls.
TEST_F(IntervalActionTest, TweenHandsEveryStepsValueAndKeyToTheDelegate) {
  ZoomingNode* zooming = ZoomingNode::create();
  scene->addChild(zooming);
  zooming->runAction(ActionTween::create(0.1f, "zoomScale", 1, 2));
  runFrames(10);
  ASSERT_EQ(zooming->values.size(), 6u);
  EXPECT_NEAR(zooming->values[0], 1 + 1.0f / 6, 1e-4f);
  EXPECT_NEAR(zooming->values[2], 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(zooming->values.back(), 2);
  EXPECT_EQ(std::count(zooming->keys.begin(), zooming->keys.end(), "zoomScale"), 6);
}

TEST_F(IntervalActionTest, TweenOnANodeWithoutDelegateJustRunsOut) {
  node->runAction(ActionTween::create(0.1f, "zoomScale", 1, 2));
  runFrames(6);
  EXPECT_EQ(node->runningActionCount(), 0u);
}

// A clone is the same kind of action with the same settings, unstarted, and
// runs on another node while the original runs on the first.
TEST_F(IntervalActionTest, CloneIsAnIndependentCopyOfTheSameKind) {
  // One action of each kind, held through the common base pointer, so a kind whose clone falls
  // back to another type is caught by the typeid check below.
  std::vector<FiniteTimeAction*> originals = {
      MoveTo::create(1, {10, 0}), MoveBy::create(1, {10, 0}), ScaleTo::create(1, 2),
      ScaleBy::create(1, 2),      RotateTo::create(1, 90),    RotateBy::create(1, 90),
      FadeTo::create(1, 10),      FadeIn::create(1),          FadeOut::create(1),
      DelayTime::create(1),       ActionTween::create(1, "k", 0, 1)};
  for (FiniteTimeAction* original : originals) {
    FiniteTimeAction* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    // Dereferencing makes typeid compare the objects' real types; the pointers themselves have the
    // same static type.
    EXPECT_EQ(typeid(*copy), typeid(*original));
    EXPECT_FLOAT_EQ(copy->duration(), original->duration());
  }
  Node* other = Node::create();
  scene->addChild(other);
  MoveBy* move = MoveBy::create(0.5f, {10, 0});
  node->runAction(move);
  runFrames(15);
  // The clone is taken halfway through the original's run. It must start from zero: 30 more frames
  // carry it the full 10, whereas inherited progress would leave it short.
  other->runAction(move->clone());
  runFrames(30);
  EXPECT_NEAR(node->position().x, 10, 1e-3f);
  EXPECT_NEAR(other->position().x, 10, 1e-3f);
}

}  // namespace
