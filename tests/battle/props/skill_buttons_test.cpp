// The props fired from the HUD's skill buttons: a free charge first, then
// diamonds while more are owned than the price, refused otherwise; the
// cool-down on game time; a locked prop fires nothing; and `available` in
// the snapshot says whether a press would fire it now.

#include "game/battle/ui_level_title.h"
#include "game/ui/touch_type.h"
#include "props_test_support.h"

namespace {

using props_test::PropsTest;

constexpr int kBoost = 0, kLives = 1, kRocket = 2;
constexpr int kPrice = 20;  // diamonds, every fixture prop

// Plays the gift level, where props 0 and 1 are open and prop 2 is locked. Most tests use the
// lives prop, because a refill to 10 shows at once whether a press fired.
class SkillButtonsTest : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    if (HasFatalFailure()) return;
    play(props_test::kGiftLevel);
    ASSERT_NE(hud()->skillButtons[kLives], nullptr) << "the HUD's layout is in place";
  }

  UILevelTitle* hud() const { return layer->levelTitle; }
  static UserManger* user() { return UserManger::shareUserManger(); }

  // Calls the button's handler directly with a finished touch, so no hit testing takes part.
  // TapOnTheButtonFiresItsProp covers the way through a real touch.
  void press(int skill) { hud()->skillClick(hud()->skillButtons[skill], kTouchEnded); }

  // Presses the lives prop with three lives down; true when it refilled them.
  bool livesPropFires() {
    // The lives are taken even when the press is then refused, so a refused call leaves the level
    // three lives lower.
    layer->costLife(3, false);
    press(kLives);
    return layer->lives == 10;
  }

  bool available(int skill) const { return state()["hud"]["skills"][skill]["available"].GetBool(); }

  // updateDiamond adds a difference, so the target is turned into one: with 100 owned, asking for
  // 45 adds -55. Item 0 is the diamond count.
  void setDiamonds(int count) { user()->updateDiamond(count - user()->getItemCountByID(0)); }

  // Runs the 2 s cool-down of the lives prop out.
  void recover() { frames(121); }
};

TEST_F(SkillButtonsTest, FreeChargeFirstThenDiamondsWhileMoreAreOwnedThanThePrice) {
  setDiamonds(45);
  ASSERT_EQ(user()->isFirstUseSkill(kLives), 1);
  EXPECT_TRUE(available(kLives));
  EXPECT_TRUE(livesPropFires());
  EXPECT_EQ(user()->isFirstUseSkill(kLives), 0) << "the free charge went first";
  EXPECT_EQ(user()->getItemCountByID(0), 45);

  recover();
  EXPECT_TRUE(livesPropFires());
  EXPECT_EQ(user()->getItemCountByID(0), 25);
  recover();
  EXPECT_TRUE(livesPropFires());
  EXPECT_EQ(user()->getItemCountByID(0), 5);
  // Three uses fired, but the free one is left out.
  EXPECT_EQ(layer->propsUsed, 2) << "bought uses are counted";

  recover();
  EXPECT_FALSE(available(kLives));
  EXPECT_FALSE(livesPropFires()) << "5 diamonds do not pay 20";
  EXPECT_EQ(user()->getItemCountByID(0), 5);
  EXPECT_FALSE(state()["hud"]["skills"][kLives]["coolingDown"].GetBool()) << "a refused press starts no cool-down";
}

TEST_F(SkillButtonsTest, PriceExactlyTheDiamondsOwnedIsRefused) {
  // Uses up the free charge, so that only the diamonds decide.
  user()->setFirstUseSkill(kLives, 0);
  // The refused case has to come first: it starts no cool-down, so the next pass can fire at once
  // without waiting.
  for (auto [diamonds, fires] : {std::pair{kPrice, false}, std::pair{kPrice + 1, true}}) {
    SCOPED_TRACE(diamonds);
    setDiamonds(diamonds);
    EXPECT_EQ(available(kLives), fires);
    EXPECT_EQ(livesPropFires(), fires);
    // 21 - 20 leaves 1, while the refused press leaves all 20.
    EXPECT_EQ(user()->getItemCountByID(0), fires ? 1 : kPrice);
    // Gives lives back, as the refused pass ended with three missing.
    layer->costLife(-10, false);
  }
}

TEST_F(SkillButtonsTest, CoolDownBlocksThePropForItsSecondsOfGameTime) {
  setDiamonds(100);
  ASSERT_TRUE(livesPropFires());
  EXPECT_FALSE(available(kLives));
  frames(110);
  EXPECT_FALSE(livesPropFires()) << "still cooling down after 110 frames of 120";
  // The first use took the free charge, so 100 shows that neither press was paid for.
  EXPECT_EQ(user()->getItemCountByID(0), 100) << "and nothing paid";
  // 110 + 11 = 121 frames, one past the 2 s. The refused press in between must not have restarted
  // the cool-down.
  frames(11);
  EXPECT_TRUE(available(kLives));
  EXPECT_TRUE(livesPropFires());

  // At double speed the 2 s pass in one.
  hud()->speedFactor = 2;
  // The last use began a new cool-down of 120 frames of game time, which double speed runs through
  // in 60: 55 is too few, 61 enough.
  frames(55);
  EXPECT_FALSE(available(kLives));
  frames(6);
  EXPECT_TRUE(available(kLives));
}

TEST_F(SkillButtonsTest, LockedPropFiresNothingAndCostsNothing) {
  // A witness for the rocket, which would take 40 of its 1000 hit points.
  JEnity* monster = summon(props_test::kBigSnail, {200, 150});
  setDiamonds(100);
  EXPECT_FALSE(available(kRocket)) << "prop 2 opens at level 1";
  press(kRocket);
  EXPECT_EQ(monster->hp, 1000);
  EXPECT_EQ(user()->isFirstUseSkill(kRocket), 1);
  EXPECT_EQ(user()->getItemCountByID(0), 100);
}

TEST_F(SkillButtonsTest, TapOnTheButtonFiresItsProp) {
  JTower* tower = buildAt(2, 1);
  const int base = tower->damage;
  engine::Button* button = hud()->skillButtons[kBoost];
  const engine::Size size = button->contentSize();
  // The middle of the button in its own space, turned into the world point that a touch carries.
  tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
  EXPECT_EQ(tower->damage, static_cast<int>(base * 1.5));
  EXPECT_TRUE(state()["hud"]["skills"][kBoost]["coolingDown"].GetBool());
}

// Built on PropsTest, since SkillButtonsTest would start the gift level first.
TEST_F(PropsTest, SkillGuideHighlightsItsButtonEndsCoolDownsAndMakesTheNextUseFree) {
  // Level 2's tutorial teaches the attack boost at wave 5.
  UserManger::shareUserManger()->setPropOpen(kBoost);
  play(props_test::kQuietUfoLevel);
  UILevelTitle* hud = layer->levelTitle;
  UserManger::shareUserManger()->updateDiamond(100);
  // Spends the free charge and starts the cool-down, so the guide has both to undo.
  hud->skillClick(hud->skillButtons[kBoost], kTouchEnded);
  ASSERT_TRUE(hud->isSkillCoolingDown(kBoost));
  ASSERT_EQ(UserManger::shareUserManger()->isFirstUseSkill(kBoost), 0);

  // Sets the wave by hand instead of playing up to it.
  layer->currentWave = 5;
  layer->doSkillGuide();
  engine::Button* button = hud->skillButtons[kBoost];
  EXPECT_EQ(layer->guideRect, engine::Rect(button->convertToWorldSpace({0, 0}), button->contentSize()));
  EXPECT_TRUE(layer->guideActive);
  EXPECT_TRUE(layer->inputBlocked);
  EXPECT_EQ(layer->guideStep, 90);
  EXPECT_FALSE(hud->isSkillCoolingDown(kBoost)) << "every cool-down ended";

  JTower* tower = buildAt(2, 1);
  const int base = tower->damage;
  hud->skillClick(button, kTouchEnded);
  EXPECT_EQ(tower->damage, static_cast<int>(base * 1.5));
  // A paid use would have left 80.
  EXPECT_EQ(UserManger::shareUserManger()->getItemCountByID(0), 100) << "the tutorial's use is free";
  // The press itself moves the guide on from step 90 and lifts the input block.
  EXPECT_EQ(layer->guideStep, 91);
  EXPECT_FALSE(layer->inputBlocked);
  EXPECT_FALSE(layer->guideActive);
}

}  // namespace
