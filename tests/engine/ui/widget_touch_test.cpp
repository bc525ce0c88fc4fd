// Widget touches through the real dispatcher: taps on buttons, touches that
// end outside, widgets with touch off or hidden, the pressed look, and a
// layout root with touch off letting taps through to the screen behind.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using namespace engine;
using ui_test::events;
using ui_test::tap;

// Centres of the two buttons on screen (the frame panel sits at (140, 80)).
constexpr Vec2 kYes{290, 120};
constexpr Vec2 kNo{190, 120};
constexpr Vec2 kEmpty{50, 50};  // inside the root, over no other widget

class WidgetTouchTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The screen behind the layout takes every touch that reaches it.
    Layer* screen = Layer::create();
    scene->addChild(screen, -1);
    TouchListener* listener = TouchListener::create();
    listener->onBegan = [this](Touch&) {
      ++screenTouches;
      return true;
    };
    events().addTouchListener(listener, screen);

    root = LayoutLoader::load("UI/sample.json");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    yes = dynamic_cast<Button*>(root->findByTag(11));
    no = dynamic_cast<Button*>(root->findByTag(12));
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    yes->addTouchUpInside([this](Widget* sender) {
      EXPECT_EQ(sender, yes);
      ++yesTaps;
    });
    no->addTouchUpInside([this](Widget*) { ++noTaps; });
  }

  Widget* root = nullptr;
  Button* yes = nullptr;
  Button* no = nullptr;
  int yesTaps = 0, noTaps = 0, screenTouches = 0;
};

TEST_F(WidgetTouchTest, TapInsideFiresOnceAndOnlyForThatButton) {
  tap(kYes);
  EXPECT_EQ(yesTaps, 1);
  EXPECT_EQ(noTaps, 0);
  EXPECT_EQ(screenTouches, 0);  // the button swallowed it
  tap(kNo + Vec2(9, 4));        // near the corner, still inside
  EXPECT_EQ(yesTaps, 1);
  EXPECT_EQ(noTaps, 1);
}

TEST_F(WidgetTouchTest, TouchEndingOutsideDoesNotFire) {
  tap(kYes, kYes + Vec2(30, 0));
  EXPECT_EQ(yesTaps, 0);
  // Leaving and coming back before the end still counts.
  events().touchBegan(1, kYes);
  events().touchMoved(1, kYes + Vec2(30, 0));
  events().touchMoved(1, kYes);
  events().touchEnded(1, kYes);
  EXPECT_EQ(yesTaps, 1);
}

TEST_F(WidgetTouchTest, TouchBeginningOutsideIsNotClaimed) {
  tap(kYes + Vec2(11, 0), kYes);
  EXPECT_EQ(yesTaps, 0);
}

TEST_F(WidgetTouchTest, ButtonsWithTouchOffDisabledOrHiddenTakeNothing) {
  root->setTouchEnabled(false);
  yes->setTouchEnabled(false);
  tap(kYes);
  EXPECT_EQ(yesTaps, 0);
  EXPECT_EQ(screenTouches, 1);  // passed through to the screen

  yes->setTouchEnabled(true);
  yes->setEnabled(false);
  tap(kYes);
  EXPECT_EQ(yesTaps, 0);
  EXPECT_EQ(screenTouches, 2);

  yes->setEnabled(true);
  root->findByTag(10)->setVisible(false);  // an ancestor hidden
  tap(kYes);
  EXPECT_EQ(yesTaps, 0);
  EXPECT_EQ(screenTouches, 3);

  root->findByTag(10)->setVisible(true);
  tap(kYes);
  EXPECT_EQ(yesTaps, 1);
  EXPECT_EQ(screenTouches, 3);
}

TEST_F(WidgetTouchTest, RootWithTouchOffLetsTapsThroughToTheScreenBehind) {
  // As loaded, the root takes touches and hides the screen.
  tap(kEmpty);
  EXPECT_EQ(screenTouches, 0);
  root->setTouchEnabled(false);
  tap(kEmpty);
  EXPECT_EQ(screenTouches, 1);
  // Its buttons still take theirs.
  tap(kYes);
  EXPECT_EQ(yesTaps, 1);
  EXPECT_EQ(screenTouches, 1);
}

TEST_F(WidgetTouchTest, HeldButtonShowsItsPressedLook) {
  events().touchBegan(1, kYes);
  EXPECT_TRUE(yes->isHighlighted());
  EXPECT_TRUE(yes->pressedPicture()->isVisible());
  EXPECT_FALSE(yes->normalPicture()->isVisible());
  events().touchMoved(1, kYes + Vec2(40, 0));  // off the button: normal again
  EXPECT_FALSE(yes->pressedPicture()->isVisible());
  EXPECT_TRUE(yes->normalPicture()->isVisible());
  events().touchEnded(1, kYes + Vec2(40, 0));

  // Without a pressed picture the normal one grows while held.
  events().touchBegan(2, kNo);
  EXPECT_FLOAT_EQ(no->normalPicture()->scaleX(), Button::kPressedZoom);
  events().touchEnded(2, kNo);
  EXPECT_FLOAT_EQ(no->normalPicture()->scaleX(), 1.0f);
  EXPECT_FALSE(no->isHighlighted());
}

TEST_F(WidgetTouchTest, DisabledOrDimButtonShowsItsDisabledPicture) {
  yes->setEnabled(false);
  EXPECT_TRUE(yes->disabledPicture()->isVisible());
  EXPECT_FALSE(yes->normalPicture()->isVisible());
  yes->setEnabled(true);
  yes->setBright(false);
  EXPECT_TRUE(yes->disabledPicture()->isVisible());
  tap(kYes);  // dim but enabled: still acts
  EXPECT_EQ(yesTaps, 1);
}

TEST_F(WidgetTouchTest, ButtonRemovingItsLayoutFromItsCallbackIsSafe) {
  yes->addTouchUpInside([this](Widget*) { root->removeFromParent(); });
  tap(kYes);
  EXPECT_EQ(yesTaps, 1);
  ui_test::runFrames(1);
  tap(kYes);  // nothing left to take it but the screen
  EXPECT_EQ(yesTaps, 1);
  EXPECT_EQ(screenTouches, 1);
}

}  // namespace
