// The drag-tolerant button on a scroll view's content: a press survives a
// small wobble and a drag beyond the tolerance scrolls instead of firing,
// whether the button sits on the container or on an animation on it.

#include "game/ui/my_control_button.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "tests/game/ui/scroll_view_test_support.h"

namespace {

using engine::Vec2;
using scroll_test::drag;
using scroll_test::events;
using scroll_test::runFrames;

// The handler keeps a reference to the counter, so the counter must outlive the button; the
// callers pass a member of the test fixture.
MyControlButton* makeButton(int& presses) {
  MyControlButton* button = MyControlButton::create();
  button->setPreferredSize({40, 40});
  button->addTarget(engine::PushButton::Event::TouchUpInside, [&presses](engine::PushButton*) { ++presses; });
  return button;
}

// A case is one drag and its two results. They are listed separately because a drag can lose the
// press without scrolling the view, as fiveDown does.
struct WobbleCase {
  const char* name;
  // Offset in points from the button's centre to where the finger is lifted.
  Vec2 travel;
  bool fires;
  bool scrolls;
};

class ButtonOnScrollViewTest : public scroll_test::ScrollViewTest,
                               public ::testing::WithParamInterface<WobbleCase> {
 protected:
  void SetUp() override {
    ScrollViewTest::SetUp();
    // Container x 700 now appears at 700 - 500 = 200 on the screen, which is where the drags
    // begin.
    view->setContentOffset({-500, 0}, false);
  }

  // The button is centred on screen at (200, 100) in every placement.
  void dragFromTheCentreOf(MyControlButton* button) {
    runFrames(1);
    drag({200, 100}, Vec2(200, 100) + GetParam().travel);
    // Compares the exact number, so a button that fired twice for one touch would fail as well.
    EXPECT_EQ(presses, GetParam().fires ? 1 : 0);
    // Any change of the offset counts as scrolling, to the right as in five or to the left as in
    // far.
    EXPECT_EQ(offsetX() != -500, GetParam().scrolls);
    // Whether the press fired or was lost, the button must end the touch with both flags cleared,
    // ready for the next one.
    EXPECT_FALSE(button->moved());
    EXPECT_FALSE(button->isHighlighted());
  }

  int presses = 0;
};

TEST_P(ButtonOnScrollViewTest, OnTheContainer) {
  MyControlButton* button = makeButton(presses);
  button->setPosition(700, 50);
  content->addChild(button);
  dragFromTheCentreOf(button);
}

TEST_P(ButtonOnScrollViewTest, OnAnAnimationOnTheContainer) {
  engine::Node* box = engine::Node::create();
  // The button sits at (20, 20) in the box, so 680 + 20 and 30 + 20 give the same container point
  // (700, 50) as in the test above, this time through an extra parent.
  box->setPosition(680, 30);
  content->addChild(box);
  MyControlButton* button = makeButton(presses);
  button->setPosition(20, 20);
  box->addChild(button);
  dragFromTheCentreOf(button);
}

// The press is lost between 4 and 5 points: fourUp still fires, five does not. The distance counts
// in any direction for the button, but the view moves sideways only, so fiveDown neither fires nor
// scrolls.
INSTANTIATE_TEST_SUITE_P(
    Drags, ButtonOnScrollViewTest,
    ::testing::Values(WobbleCase{"still", {0, 0}, true, false}, WobbleCase{"three", {3, 0}, true, false},
                      WobbleCase{"fourUp", {0, 4}, true, false}, WobbleCase{"five", {5, 0}, false, true},
                      WobbleCase{"fiveDown", {0, -5}, false, false}, WobbleCase{"far", {-60, 0}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

class ControlButtonTest : public scroll_test::ScrollViewTest {
 protected:
  int presses = 0;
};

TEST_F(ControlButtonTest, LogsTheMoveThatTakesThePressAway) {
  MyControlButton* button = makeButton(presses);
  button->setPosition(700, 50);
  content->addChild(button);
  view->setContentOffset({-500, 0}, false);
  runFrames(1);
  // Capturing starts after the set-up and the first frame, so the list holds just what the touches
  // write.
  testing_support::LogCapture log;
  // The fractions show that the log cuts coordinates down to whole numbers: 200.6 is written as
  // 200 and 206.9 as 206.
  events().touchBegan(1, {200.6f, 100});
  // This move is 2.4 points from the start and logs its entry line alone. The next is 6.3 points
  // away, beyond the tolerance, and adds the line with both positions.
  events().touchMoved(1, {203, 100});
  events().touchMoved(1, {206.9f, 101});
  events().touchEnded(1, {206.9f, 101});
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "MyControlButton::onTouchMoved",
                             "MyControlButton::onTouchMoved",
                             "move, beginPos.x = 200, beginPos.y = 100, movePos.x = 206, movePos.y = 101",
                         }));
}

TEST_F(ControlButtonTest, AwayFromAScrollViewItIsAPlainPushButton) {
  MyControlButton* button = makeButton(presses);
  button->setPosition(240, 250);
  // The button goes on the scene and not on the scroll content. A drag of 10 points, twice what
  // loses the press there, still fires, because it ends inside the button, 20 points wide on each
  // side of its centre.
  scene->addChild(button);
  runFrames(1);
  drag({240, 250}, {250, 250});
  EXPECT_EQ(presses, 1);
}

TEST_F(ControlButtonTest, ACancelledTouchLeavesTheScrollViewReadyForTheNextDrag) {
  MyControlButton* button = makeButton(presses);
  button->setPosition(700, 50);
  content->addChild(button);
  view->setContentOffset({-500, 0}, false);
  runFrames(1);
  events().touchBegan(1, {200, 100});
  // The touch began on the button, yet the view must forget it too; a touch it still held would
  // turn the next drag into a second finger.
  events().touchCancelled(1, {200, 100});
  EXPECT_FALSE(view->dragging());
  drag({200, 100}, {230, 100}, 2);
  EXPECT_EQ(presses, 0);
  EXPECT_FLOAT_EQ(offsetX(), -500 + 26);  // the threshold's 4 points are not carried
}

}  // namespace
