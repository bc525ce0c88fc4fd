// The control button over nine-slice backgrounds: its size rules, the
// background shown per state, and touch-up-inside / outside events.

#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "engine/ui/push_button.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using namespace engine;
using ui_test::events;
using ui_test::tap;

// Callers pass only the picture's file name; the sample folder is put in front here.
NineSliceSprite* background(const char* name) {
  return NineSliceSprite::createWithFile(std::string("UI/UI/sample/") + name);
}

// Puts one button on the scene and counts its two touch-up events. Centred at (100, 100) with 20 x
// 10 points, it covers x from 90 to 110 and y from 95 to 105, which the touch positions in the
// tests rely on.
class PushButtonTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because the button is added to the scene below.
    UiTest::SetUp();
    button = PushButton::create(background("yes.png"));  // 20 x 10 points
    ASSERT_NE(button, nullptr);
    button->setPosition(100, 100);
    scene->addChild(button);
    button->addTarget(PushButton::Event::TouchUpInside, [this](PushButton* sender) {
      EXPECT_EQ(sender, button);
      ++inside;
    });
    button->addTarget(PushButton::Event::TouchUpOutside, [this](PushButton*) { ++outside; });
  }

  PushButton* button = nullptr;
  int inside = 0, outside = 0;
};

TEST_F(PushButtonTest, TakesItsBackgroundsSizeUntilGivenOne) {
  EXPECT_EQ(button->contentSize(), Size(20, 10));
  EXPECT_EQ(button->backgroundForState(PushButton::State::Normal)->preferredSize(), Size(20, 10));
}

TEST_F(PushButtonTest, PreferredSizeWithoutAdjustmentStaysWhateverTheContent) {
  // Switched off before the size is set: with adjustment on, the 12 x 6 asked for would grow to
  // the picture's 20 x 10.
  button->setAdjustBackgroundImage(false);
  button->setPreferredSize({12, 6});  // smaller than the picture
  EXPECT_EQ(button->contentSize(), Size(12, 6));
  EXPECT_EQ(button->backgroundForState(PushButton::State::Normal)->preferredSize(), Size(12, 6));
  Label* price = Label::create("1234567890", "Arial", 20);
  button->addChild(price);
  // Added after the size was fixed, so this background has to take over the button's 12 x 6, not
  // bring its own size. The label added just before must not widen the button either.
  button->setBackgroundForState(background("yes_pressed.png"), PushButton::State::Highlighted);
  EXPECT_EQ(button->contentSize(), Size(12, 6));
  EXPECT_EQ(button->backgroundForState(PushButton::State::Highlighted)->preferredSize(), Size(12, 6));
}

TEST_F(PushButtonTest, AdjustmentKeepsAtLeastTheBackgroundsOwnSize) {
  // Adjustment is on unless switched off, and works on each axis separately: the width is the
  // larger of 12 and 20, the height the larger of 30 and 10, giving 20 x 30.
  button->setPreferredSize({12, 30});
  EXPECT_EQ(button->contentSize(), Size(20, 30));
  button->setPreferredSize({60, 30});
  EXPECT_EQ(button->contentSize(), Size(60, 30));
}

TEST_F(PushButtonTest, ReportsTouchUpInsideAndOutside) {
  // Centred at (100, 100), 20 x 10.
  tap({105, 103});
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(outside, 0);
  // Begins inside and ends at x = 140, past the right edge at 110, so only the outside count
  // rises.
  tap({95, 97}, {140, 100});
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(outside, 1);
  tap({115, 100});  // begins outside: not claimed at all
  EXPECT_EQ(inside + outside, 2);
}

TEST_F(PushButtonTest, SwallowsTheTouchesItClaims) {
  int behind = 0;
  TouchListener* listener = TouchListener::create();
  // Counts the touch and then claims it; the comma expression returns true.
  listener->onBegan = [&](Touch&) { return ++behind, true; };
  events().addTouchListener(listener, 5);
  tap({100, 100});
  EXPECT_EQ(behind, 0);
  // This tap misses the button and reaches the listener, which shows that the zero above came from
  // the button swallowing the touch and not from a listener that never hears anything.
  tap({200, 200});
  EXPECT_EQ(behind, 1);
}

TEST_F(PushButtonTest, ShowsTheHighlightedBackgroundWhileHeldInside) {
  NineSliceSprite* highlighted = background("yes_pressed.png");
  button->setBackgroundForState(highlighted, PushButton::State::Highlighted);
  NineSliceSprite* normal = button->backgroundForState(PushButton::State::Normal);
  // The touch is sent step by step instead of with tap, because the states between begin and end
  // are what is checked. All steps use touch id 1.
  events().touchBegan(1, {100, 100});
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_TRUE(highlighted->isVisible());
  EXPECT_FALSE(normal->isVisible());
  // Sliding off to x = 150 drops the highlight but not the push: the button still follows this
  // touch, so lifting the finger there reports the outside event.
  events().touchMoved(1, {150, 100});
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_TRUE(normal->isVisible());
  EXPECT_TRUE(button->isPushed());
  events().touchEnded(1, {150, 100});
  EXPECT_FALSE(button->isPushed());
  EXPECT_EQ(outside, 1);
}

TEST_F(PushButtonTest, DisabledButtonTakesNothingAndShowsItsDisabledBackground) {
  NineSliceSprite* disabled = background("yes_disabled.png");
  button->setBackgroundForState(disabled, PushButton::State::Disabled);
  button->setEnabled(false);
  EXPECT_TRUE(disabled->isVisible());
  EXPECT_FALSE(button->backgroundForState(PushButton::State::Normal)->isVisible());
  tap({100, 100});
  EXPECT_EQ(inside, 0);
  // Enabling the button again must be enough for the next tap to count, so the ignored tap may
  // leave nothing behind.
  button->setEnabled(true);
  tap({100, 100});
  EXPECT_EQ(inside, 1);
}

TEST_F(PushButtonTest, WorksFromAFrameName) {
  Texture* texture = TextureCache::instance().addImage("UI/UI/sample/no.png");
  // The name is only a key in the frame cache; the picture itself comes from no.png. It must be
  // registered before the button asks for it. The 40 x 20 rectangle gives a 20 x 10 button, so two
  // texture pixels make one point here.
  SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 40, 20)), "call.png");
  PushButton* framed = PushButton::createWithSpriteFrameName("call.png");
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(framed->contentSize(), Size(20, 10));
}

}  // namespace
