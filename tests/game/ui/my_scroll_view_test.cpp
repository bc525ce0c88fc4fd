// The scroll view's physics on a small container: the scroll range with its
// margins, the move threshold, resistance past an edge, fling and
// spring-back, animated offsets, pinches held by the scale limits, the
// mouse wheel and the clip it draws inside.

#include "game/ui/my_scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/renderer.h"
#include "tests/game/ui/scroll_view_test_support.h"

namespace {

using engine::Vec2;
using scroll_test::drag;
using scroll_test::events;
using scroll_test::runFrames;

class MyScrollViewTest : public scroll_test::ScrollViewTest {};

TEST_F(MyScrollViewTest, RangeLeavesOutBothMarginsOfTheContent) {
  // The left margin of 170 points stays out of reach, so the largest offset is -170. At the other
  // end 480 - 2400 + 145 = -1775 keeps out the right margin of 145.
  EXPECT_EQ(view->maxContainerOffset(), Vec2(-170, 0));
  EXPECT_EQ(view->minContainerOffset(), Vec2(480 - 2400 + 145, 0));
  // Scaling shrinks the content but not the margin: the lower limit becomes 480 - 1200 + 145 =
  // -575. The content is then 50 points high in a view of 100, which gives the y limit of 50.
  view->getContainer()->setScale(0.5f);
  EXPECT_EQ(view->minContainerOffset(), Vec2(480 - 1200 + 145, 100 - 50));
}

struct FlingCase {
  const char* name;
  // Container offset before the drag, chosen near enough to one end for the fling to overrun it.
  float startX;
  float step;  // points per finger event, the sign gives the way
  float restsAt;
};

class FlingTest : public MyScrollViewTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(FlingTest, FlungPastAnEndComesBackToTheRange) {
  const FlingCase& c = GetParam();
  view->setContentOffset({c.startX, 0}, false);
  events().touchBegan(1, {240, 100});
  Vec2 at{240, 100};
  // The assignment inside the call moves the finger on and keeps the new point for the next round
  // and for touchEnded. The first move only starts the drag, so five of the six carry the content:
  // in the left case from -1600 to -1750, and the fling then crosses -1775.
  for (int i = 0; i < 6; ++i) events().touchMoved(1, at = at + Vec2(c.step, 0));
  events().touchEnded(1, at);
  runFrames(2);
  // Shows that a fling is really running; without this check a plain spring-back to the same
  // resting place would pass too.
  EXPECT_TRUE(view->isScheduled("deaccelerateScrolling"));
  settle();
  EXPECT_FLOAT_EQ(offsetX(), c.restsAt);
}

// The resting places are the two ends of the scroll range, -170 and -1775.
INSTANTIATE_TEST_SUITE_P(
    BothEnds, FlingTest,
    ::testing::Values(FlingCase{"right", -300, 30, -170}, FlingCase{"left", -1600, -30, -1775}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyScrollViewTest, FlingLosesFivePercentEachFrameAndStopsBelowOnePoint) {
  view->setContentOffset({-1000, 0}, false);
  events().touchBegan(1, {200, 100});
  events().touchMoved(1, {196, 100});  // passes the threshold, moves nothing
  events().touchMoved(1, {186, 100});  // a step of 10 points
  EXPECT_FLOAT_EQ(offsetX(), -1010);
  events().touchEnded(1, {186, 100});
  // The first frame after the release repeats the last step of 10 points in full; the loss applies
  // from the second frame on.
  runFrames(1);
  EXPECT_FLOAT_EQ(offsetX(), -1020);
  settle();
  // Steps of 10, 9.5, 9.025 ... for as long as they are a point or more.
  float travel = 0;
  // The steps from 10 down to the last one of at least 1 point are 45 in number and add up to
  // about 180, so the content rests near -1190. That is well inside the range, and no spring-back
  // disturbs the sum.
  for (float step = 10; step >= 1; step *= 0.95f) travel += step;
  EXPECT_NEAR(offsetX(), -1010 - travel, 0.01f);
}

TEST_F(MyScrollViewTest, DragsBelowTheThresholdMoveNothing) {
  view->setContentOffset({-500, 0}, false);
  events().touchBegan(1, {200, 100});
  events().touchMoved(1, {203, 100});  // 3 points: 6 pixels, under 7/160 inch at 160 dpi
  EXPECT_FALSE(view->touchMoved());
  EXPECT_FLOAT_EQ(offsetX(), -500);
  events().touchEnded(1, {203, 100});
  // Frames after the release would reveal a fling started by the small movement.
  runFrames(3);
  EXPECT_FLOAT_EQ(offsetX(), -500);
  EXPECT_FALSE(view->isScheduled("deaccelerateScrolling"));
}

TEST_F(MyScrollViewTest, TheFirstMoveOverTheThresholdOnlyStartsTheDrag) {
  view->setContentOffset({-500, 0}, false);
  events().touchBegan(1, {200, 100});
  // Just over 5 points, enough to start the drag. The content stays where it is, so it does not
  // jump by the distance used to pass the threshold.
  events().touchMoved(1, {205, 102});
  EXPECT_TRUE(view->touchMoved());
  EXPECT_FLOAT_EQ(offsetX(), -500);
  // Measured from the previous point, the finger goes 20 points right and 38 up; the offset
  // changes by the 20 alone, from -500 to -480.
  events().touchMoved(1, {225, 140});
  EXPECT_EQ(view->getContentOffset(), Vec2(-480, 0));  // horizontal only
  events().touchCancelled(1, {225, 140});
  EXPECT_FALSE(view->dragging());
}

TEST_F(MyScrollViewTest, PastAnEdgeTheContentFollowsAtAThirdOfTheFinger) {
  view->setContentOffset({-150, 0}, false);  // 20 points past the left end
  events().touchBegan(1, {200, 100});
  // Spent on passing the threshold, so the next move is the first that carries the content.
  events().touchMoved(1, {205, 100});
  events().touchMoved(1, {215, 100});
  // Ten points of finger travel move the content 3.5, from -150 to -146.5. The way back is damped
  // by the same factor and ends at -150 again.
  EXPECT_FLOAT_EQ(offsetX(), -150 + 10 * 0.35f);
  events().touchMoved(1, {205, 100});  // still past the edge going back
  EXPECT_FLOAT_EQ(offsetX(), -150 + 10 * 0.35f - 10 * 0.35f);
}

TEST_F(MyScrollViewTest, ReleasedPastAnEdgeSpringsBackInAFractionOfASecond) {
  view->setContentOffset({-170, 0}, false);
  drag({200, 100}, {260, 100});
  float pulled = offsetX();
  EXPECT_GT(pulled, -170);
  runFrames(2);  // the fling ends at once: the last step was one point
  // The one action on the container is the spring-back, which starts once the fling has stopped.
  EXPECT_EQ(view->getContainer()->runningActionCount(), 1u);
  runFrames(10);  // 0.15 s and a frame to spare
  EXPECT_FLOAT_EQ(offsetX(), -170);
}

TEST_F(MyScrollViewTest, AnimatedOffsetReportsEveryFrameUntilItArrives) {
  view->setContentOffset({-400, 0}, true);
  // Cleared after the offset is set, so reports made during that call are left out and just those
  // from the frames count.
  delegate.scrolls = 0;
  runFrames(12);
  EXPECT_FLOAT_EQ(offsetX(), -400);
  // A lower bound instead of an exact number leaves room for how the animation's time falls on
  // whole frames.
  EXPECT_GE(delegate.scrolls, 9);
  int after = delegate.scrolls;
  runFrames(3);
  // After arrival the reports must stop, or the delegate would be called for a view at rest.
  EXPECT_EQ(delegate.scrolls, after);
}

TEST_F(MyScrollViewTest, WithoutBounceOffsetsAreClampedIntoTheRange) {
  view->setBounceable(false);
  // Both axes are clamped: 50 goes back to -170 and 20 to 0.
  view->setContentOffset({50, 20}, false);
  EXPECT_EQ(view->getContentOffset(), Vec2(-170, 0));
  view->setContentOffset({-5000, 0}, false);
  EXPECT_EQ(view->getContentOffset(), Vec2(-1775, 0));
}

TEST_F(MyScrollViewTest, TwoFingersCannotZoomPastScaleLimitsOfOne) {
  events().touchBegan(1, {100, 100});
  events().touchBegan(2, {200, 100});
  // The second finger turns the drag into a pinch, so the content no longer follows one finger.
  EXPECT_FALSE(view->dragging());
  // The fingers go from 100 to 200 points apart, which asks for a scale of 2; the upper limit
  // holds it at 1.
  events().touchMoved(2, {300, 100});
  EXPECT_FLOAT_EQ(view->getZoomScale(), 1);
  view->setMaxScale(2);
  // The scale follows the distance at the start of the pinch: 150 / 100 = 1.5. Measured from the
  // previous distance of 200 it would be 0.75.
  events().touchMoved(2, {250, 100});  // fingers 150 points apart, from 100
  EXPECT_FLOAT_EQ(view->getZoomScale(), 1.5f);
  EXPECT_GT(delegate.zooms, 0);
}

TEST_F(MyScrollViewTest, ATouchThatEndsWhileTheViewIsHiddenIsStillForgotten) {
  events().touchBegan(1, {100, 100});
  view->setVisible(false);
  // The end of the touch arrives while the view is hidden and must still clear it from the view's
  // record of fingers.
  events().touchEnded(1, {100, 100});
  view->setVisible(true);
  EXPECT_FALSE(view->dragging());
  drag({200, 100}, {240, 100}, 2);
  EXPECT_GT(offsetX(), 0) << "a new drag moves the content, it is not taken for a second finger";
}

TEST_F(MyScrollViewTest, ATouchOutsideTheViewIsNotTaken) {
  // The view covers y from 50 to 150, so y = 10 lies below it. The handler is called directly
  // because its return value is what says whether the touch is taken.
  engine::Touch outside{1, {100, 10}, {100, 10}, {100, 10}};
  EXPECT_FALSE(view->onTouchBegan(outside));
  view->setVisible(false);
  engine::Touch inside{1, {100, 100}, {100, 100}, {100, 100}};
  EXPECT_FALSE(view->onTouchBegan(inside));
}

TEST_F(MyScrollViewTest, WheelScrollsSidewaysByStepsAndStaysInRange) {
  view->setContentOffset({-500, 0}, false);
  // One wheel step is 40 points: -500 - 40 = -540. The sideways swipe of 2 then takes 80 more, to
  // -620.
  events().wheelScrolled({200, 100}, {0, -1});  // towards the user: further right on the map
  EXPECT_FLOAT_EQ(offsetX(), -540);
  events().wheelScrolled({200, 100}, {2, 0});  // a sideways swipe to the right
  EXPECT_FLOAT_EQ(offsetX(), -620);
  // A hundred steps would be 4000 points to the right, far past the end, so the offset stops at
  // -170 without overshooting.
  events().wheelScrolled({200, 100}, {0, 100});
  EXPECT_FLOAT_EQ(offsetX(), -170);
  // Over the view this step would give -210; an unchanged offset shows that the pointer's position
  // is checked first.
  events().wheelScrolled({200, 10}, {0, -1});  // below the view
  EXPECT_FLOAT_EQ(offsetX(), -170);
}

// Records the clip regions pushed while drawing.
class ClipRecorder : public engine::Renderer {
 public:
  void beginFrame(engine::Color4B) override {}
  void endFrame() override {}
  void drawQuad(const engine::Texture&, const engine::TexturedQuad&) override {}
  void fillPolygon(const Vec2*, int, engine::Color4B) override {}
  // The one override that records anything. The others are empty, so a scene can be drawn without
  // real output and leaves just its clip polygons behind.
  void pushClip(const std::vector<Vec2>& polygon) override { clips.push_back(polygon); }
  void popClip() override {}
  std::vector<std::vector<Vec2>> clips;
};

TEST_F(MyScrollViewTest, DrawsItsContentInsideTheViewRectangle) {
  ClipRecorder renderer;
  engine::Director::instance().drawScene(renderer);
  ASSERT_EQ(renderer.clips.size(), 1u);
  // The corners run from the lower left round by the lower right, in screen coordinates; the
  // comparison depends on that order as well as on the points.
  EXPECT_EQ(renderer.clips[0], (std::vector<Vec2>{{0, 50}, {480, 50}, {480, 150}, {0, 150}}));
  EXPECT_EQ(view->getViewRect(), engine::Rect(0, 50, 480, 100));
  view->setClippingToBounds(false);
  // The recorder adds up over frames, so the polygon of the first drawing has to go before the
  // second is judged.
  renderer.clips.clear();
  engine::Director::instance().drawScene(renderer);
  EXPECT_TRUE(renderer.clips.empty());
}

TEST_F(MyScrollViewTest, NodesOnTheContentAreVisibleOnlyInTheWindow) {
  engine::Node* near = engine::Node::create();
  near->setContentSize({20, 20});
  near->setPosition(300, 10);
  engine::Node* far = engine::Node::create();
  far->setContentSize({20, 20});
  far->setPosition(1500, 10);
  content->addChild(near);
  content->addChild(far);
  // On the screen the near node is now at 300 - 170 = 130, inside the 480-point window, and the
  // far one at 1330. At -1300 they change places: -1000 and 200.
  view->setContentOffset({-170, 0}, false);
  EXPECT_TRUE(view->isNodeVisible(near));
  EXPECT_FALSE(view->isNodeVisible(far));
  view->setContentOffset({-1300, 0}, false);
  EXPECT_FALSE(view->isNodeVisible(near));
  EXPECT_TRUE(view->isNodeVisible(far));
}

}  // namespace
