// The heads-up display in a running level: the two speeds, the economy bar
// that brings a thief, the skill buttons' payment and cool-down, and the
// crazy-item counter.

#include <cmath>

#include "game/battle/monster_born.h"
#include "game/battle/ui_level_title.h"
#include "game/ui/nor_dialog.h"
#include "level_end_test_support.h"

namespace {

using namespace level_end_test;

// Prop 0 to 3: a 10 s cool-down and a price of 5 diamonds; none opens by level.
constexpr const char* kProps = R"({
  "0": [0, 0, 10000, 5, 10, 5, 0, 99], "1": [1, 0, 0, 0, 10, 5, 0, 99],
  "2": [2, 0, 10, 0, 10, 5, 0, 99], "3": [3, 0, 0, 0, 10, 5, 0, 99]})";
// Has to match the price in row 0 of kProps: the payment test works right at this limit.
constexpr int kPrice = 5;
// The 10000 ms of row 0 at 60 frames a second, so 600 frames at normal speed.
constexpr int kCooldownFrames = 10 * 60;

// The tests call the click handlers directly instead of sending touches, so a hidden or disabled
// button does not stop a press. What a handler refuses, it refuses by its own checks.
class HudTest : public LevelEndTest {
 protected:
  void SetUp() override {
    LevelEndTest::SetUp();
    if (HasFatalFailure()) return;
    writeTable("prop", kProps, propConfig);
  }
  // Read through the layer on each call, so that a test which starts several levels gets the HUD
  // of the current one.
  UILevelTitle* hud() const { return layer->levelTitle; }
  void press(int skill) { hud()->skillClick(hud()->skillButtons[skill], kTouchEnded); }
  // The level started and running, with skill 0 open.
  void startWithSkill(int charges, int diamonds) {
    user()->setPropOpen(0);
    user()->setFirstUseSkill(0, charges);
    // updateDiamond adds a difference. With 2 diamonds owned and 5 wanted it is given 3. The
    // profile is filled before startLevel so that the HUD is built from these values.
    user()->updateDiamond(diamonds - user()->getItemCountByID(0));
    startLevel(kLongWait);
    runUntilStarted();
  }
};

TEST_F(HudTest, DoubleSpeedKeepsTheGameClockAndTheWaveCadenceOfNormalSpeed) {
  // Each call starts the level afresh and hands back a snapshot, so the two runs can be compared
  // after the first level is gone. The speed is changed only once the level runs, which gives both
  // runs the same start.
  auto playFor = [this](int speed, int frameCount) {
    startLevel(kAllLeak);
    runUntilStarted();
    if (speed == 2) hud()->speed2Click(nullptr, kTouchEnded);
    EXPECT_EQ(hud()->speedFactor, speed);
    frames(frameCount);
    return state();
  };
  // Four seconds of game time either way.
  rapidjson::Document normal = playFor(1, 240);
  rapidjson::Document fast = playFor(2, 120);
  EXPECT_NEAR(normal["elapsed"].GetDouble(), fast["elapsed"].GetDouble(), 1e-3);
  EXPECT_EQ(normal["lives"].GetInt(), fast["lives"].GetInt());
  const auto& slow = normal["monsters"];
  const auto& quick = fast["monsters"];
  ASSERT_EQ(slow.Size(), quick.Size()) << "as many monsters have come";
  // With at least three monsters there is more than one neighbouring pair whose spacing can be
  // compared.
  ASSERT_GT(slow.Size(), 2u);
  // A double-speed frame walks twice as far, so the field may differ by what
  // a monster walks in a frame or two; the spacing of the monsters may not.
  constexpr double kFramesWalk = 240.0 / 30 * 2;
  // The tolerance for a single position is 240 / 30 * 2 = 16, while the gap between neighbours may
  // differ by only 0.5. A wave that spawned at the wrong rate could pass the first check but not
  // the second.
  for (rapidjson::SizeType i = 0; i < slow.Size(); ++i) {
    double slowX = slow[i]["position"][0].GetDouble(), quickX = quick[i]["position"][0].GetDouble();
    EXPECT_NEAR(slowX, quickX, kFramesWalk) << "monster " << i;
    // The first monster has none before it, and two monsters at different heights are on different
    // stretches of the path, where the difference in x is not their spacing.
    if (i == 0 || slow[i]["position"][1] != slow[i - 1]["position"][1]) continue;
    EXPECT_NEAR(slow[i - 1]["position"][0].GetDouble() - slowX, quick[i - 1]["position"][0].GetDouble() - quickX, 0.5)
        << "the gap between monsters " << i - 1 << " and " << i;
  }
  EXPECT_EQ(fast["hud"]["speedFactor"].GetInt(), 2);
  hud()->speed1Click(nullptr, kTouchEnded);
  EXPECT_EQ(hud()->speedFactor, 1);
  EXPECT_TRUE(hud()->speedUpButton->isVisible());
  EXPECT_FALSE(hud()->speedNormalButton->isVisible());
}

TEST_F(HudTest, SeventySecondsSavedBringOneThiefAndTheRestIsDropped) {
  startLevel(kLongWait);
  runUntilStarted();
  // Paused, the battle leaves the request for the test to see.
  hud()->gamePause(nullptr, kTouchEnded);
  // Neither zero nor a negative saving may move the bar; 120 frames leave time for a wrong request
  // to show.
  for (float nothing : {0.0f, -4.0f}) {
    hud()->economyClickUpdate(nothing);
    frames(120);
    EXPECT_EQ(hud()->economyShown, 0) << nothing;
    EXPECT_FALSE(hud()->thiefRequest) << nothing;
  }
  // The bar is full at 50, so 70 brings one thief and leaves 20 over.
  hud()->economyClickUpdate(70);
  frames(20);
  EXPECT_FALSE(hud()->thiefRequest) << "the bar is still appearing";
  frames(120);
  EXPECT_TRUE(hud()->thiefRequest);
  EXPECT_EQ(hud()->economyShown, 0);
  EXPECT_EQ(hud()->economyTarget, 0);
  EXPECT_EQ(timesPlayed(15000), 1);

  // Cleared by hand, as the paused battle does not take the request.
  hud()->thiefRequest = false;
  // This also shows that the surplus is gone: had the 20 been kept, 20 + 30 would fill the bar
  // here and bring a second thief.
  hud()->economyClickUpdate(30);
  frames(140);
  EXPECT_FALSE(hud()->thiefRequest) << "30 of 50";
  EXPECT_NEAR(state()["hud"]["economy"].GetDouble(), 30, 1e-3);
  // Reaching exactly 50 is enough; the bar need not go over.
  hud()->economyClickUpdate(20);
  frames(140);
  EXPECT_TRUE(hud()->thiefRequest) << "30 + 20 make 50";
}

TEST_F(HudTest, ASkillPaysWithAFreeChargeThenWithMoreDiamondsThanItsPrice) {
  // One free charge and exactly the price in diamonds, so the first press can only be told from a
  // paid one by the diamonds staying at 5.
  startWithSkill(1, kPrice);
  press(0);
  EXPECT_TRUE(hud()->isSkillCoolingDown(0)) << "the free charge is used";
  EXPECT_EQ(user()->isFirstUseSkill(0), 0);
  EXPECT_EQ(user()->getItemCountByID(0), kPrice);
  // One frame past the full 600, so that the end of the cool-down has been handled.
  frames(kCooldownFrames + 1);
  EXPECT_FALSE(hud()->isSkillCoolingDown(0));

  press(0);
  EXPECT_FALSE(hud()->isSkillCoolingDown(0)) << "exactly the price owned is refused";
  EXPECT_EQ(user()->getItemCountByID(0), kPrice);
  // Still 0 although the first press worked: a free charge does not count as a prop used, and
  // neither does a refused press.
  EXPECT_EQ(layer->propsUsed, 0);

  // 5 + 1 = 6 is more than the price, so the press is accepted and leaves 6 - 5 = 1.
  user()->updateDiamond(1);
  press(0);
  EXPECT_TRUE(hud()->isSkillCoolingDown(0));
  EXPECT_EQ(user()->getItemCountByID(0), 1);
  EXPECT_EQ(layer->propsUsed, 1);
  press(0);
  EXPECT_EQ(user()->getItemCountByID(0), 1) << "a cooling skill does nothing";
  EXPECT_TRUE(state()["hud"]["skills"][0]["coolingDown"].GetBool());
}

TEST_F(HudTest, TheCoolDownRunsOnGameTime) {
  startWithSkill(1, 0);
  hud()->speed2Click(nullptr, kTouchEnded);
  press(0);
  // 600 / 2 - 2 = 298 frames count as 596 at double speed, just short of the end; the 3 frames
  // after them bring it to 602, just past it.
  frames(kCooldownFrames / 2 - 2);
  EXPECT_TRUE(hud()->isSkillCoolingDown(0));
  frames(3);
  EXPECT_FALSE(hud()->isSkillCoolingDown(0)) << "twice as fast at double speed";
  EXPECT_TRUE(hud()->skillButtons[0]->isTouchEnabled());
}

TEST_F(HudTest, ALockedSkillPausesAndSaysSo) {
  // Only skill 0 is opened in the profile. The 100 diamonds make sure that skill 1 is refused for
  // its lock and not for its price.
  startWithSkill(1, 100);
  press(1);
  EXPECT_TRUE(hud()->paused);
  EXPECT_FALSE(hud()->isSkillCoolingDown(1));
  EXPECT_EQ(user()->getItemCountByID(0), 100);
  // The free charge is still there, so a locked press costs nothing at all.
  EXPECT_EQ(user()->isFirstUseSkill(1), 1);
  EXPECT_TRUE(state()["hud"]["skills"][1]["locked"].GetBool());
}

TEST_F(HudTest, CrazyItemsStartFromTheProfileAndShowAtMostNine) {
  struct Case {
    int owned, collected, used, shown, ownedAfter;
  };
  // Collected items raise only the counter, not the profile: 8 + 3 is cut to 9 shown while 8 stay
  // owned. Using one takes from the collected ones first: 3 + 2 - 1 shows 4 and still leaves 3
  // owned, whereas with none collected the profile drops from 3 to 2.
  const Case cases[] = {
      {9, 2, 0, 9, 9},  // already nine: collecting shows nine
      {8, 3, 0, 9, 8},  // one more fits
      {3, 0, 1, 2, 2},  // using one taken from the profile
      {3, 2, 1, 4, 3},  // using a collected one first
  };
  for (const Case& c : cases) {
    // The profile carries over from case to case, so the count is set by its difference from what
    // is owned now.
    user()->updateCrazyItem(c.owned - user()->getItemCountByID(1));
    startLevel(kLongWait);
    EXPECT_EQ(hud()->crazyShown, c.owned) << "starts from the profile";
    for (int i = 0; i < c.collected; ++i) hud()->updataCrazyItemCount(1);
    for (int i = 0; i < c.used; ++i) hud()->updataCrazyItemCount(-1);
    EXPECT_EQ(hud()->crazyShown, c.shown) << c.owned << " owned, " << c.collected << " collected";
    EXPECT_EQ(user()->getItemCountByID(1), c.ownedAfter) << c.owned << " owned";
    EXPECT_EQ(hud()->crazyCountText->string(), std::to_string(c.shown));
    EXPECT_EQ(layer->crazyItemsUsed, c.used);
  }
}

TEST_F(HudTest, TheShopsNoticeRefreshesTheCountersWithoutResuming) {
  startWithSkill(0, 100);
  EXPECT_FALSE(hud()->chargeBadges[0]->isVisible());
  EXPECT_TRUE(hud()->priceMarks[0]->isVisible());
  hud()->gamePause(nullptr, kTouchEnded);
  // The profile is changed behind the HUD's back, as a purchase would do it; the HUD shows the new
  // counts once the notice arrives.
  user()->setFirstUseSkill(0, 3);
  user()->updateCrazyItem(2);
  engine::NotificationCenter::instance().post("com.qarvo.td.skillBuy", "4");
  EXPECT_TRUE(hud()->chargeBadges[0]->isVisible());
  EXPECT_EQ(hud()->chargeTexts[0]->string(), "3");
  EXPECT_FALSE(hud()->priceMarks[0]->isVisible());
  EXPECT_EQ(hud()->crazyShown, 2);
  EXPECT_TRUE(hud()->paused);
}

TEST_F(HudTest, PauseAndPlaySwapTheirButtonsAndBlockedInputIgnoresThePlayer) {
  startLevel(kLongWait);
  runUntilStarted();
  // The sender tells who asks: a button stands for the player, nullptr for the game itself. Only
  // the player is held back by inputBlocked.
  hud()->gamePause(hud()->pauseButton, kTouchEnded);
  EXPECT_TRUE(hud()->paused);
  EXPECT_FALSE(hud()->pauseButton->isVisible());
  EXPECT_TRUE(hud()->playButton->isVisible());
  layer->inputBlocked = true;
  hud()->gamePlay(hud()->playButton, kTouchEnded);
  EXPECT_TRUE(hud()->paused) << "ignored while input is blocked";
  hud()->gamePlay(nullptr, kTouchEnded);
  EXPECT_FALSE(hud()->paused) << "the game itself may";
  hud()->gamePause(nullptr, 1);
  EXPECT_FALSE(hud()->paused) << "only the end of a touch acts";
}

}  // namespace

namespace {

using namespace level_end_test;

class CallWave : public LevelEndTest {
 protected:
  // Runs until the first wave has spawned its only monster.
  void startBetweenWaves(int level) {
    startLevel(level);
    runUntilStarted();
    // Limited to 120 frames, so a wave that never comes fails the test's own check instead of
    // hanging it.
    for (int i = 0; i < 120 && layer->currentWave < 1; ++i) frames(1);
    frames(1);
  }
};

TEST_F(CallWave, ShowsBetweenWavesAndAnEarlyCallFillsTheEconomyBarWithTheSecondsSaved) {
  startBetweenWaves(kLongWait);
  ASSERT_EQ(layer->currentWave, 1);
  EXPECT_TRUE(layer->callWaveButton->isVisible());
  frames(60);
  EXPECT_GT(layer->callWaveProgress->percentage(), 0) << "the wheel follows the wait";
  // Taken before the press, which ends the wait and would change both numbers.
  float saved = layer->spawnQueue.front()->wait - layer->spawnTimer;
  layer->speedUPMonsterBorn(layer->callWaveButton);
  EXPECT_FALSE(layer->callWaveButton->isVisible());
  EXPECT_EQ(layer->earlyCalls, 1);
  EXPECT_NEAR(layer->levelTitle->economyTarget, -saved, 1e-3) << "the bar's target while it appears";
  frames(1);
  EXPECT_EQ(layer->currentWave, 1) << "the wait is over, the interval still runs";
  // Far fewer frames than the wait that was left, so the second wave can only come from the early
  // call.
  frames(35);
  EXPECT_EQ(layer->currentWave, 2);
  EXPECT_EQ(timesPlayed(7000), 1);
}

TEST_F(CallWave, APressAfterTheWaitRanOutGivesTheBarNothing) {
  startBetweenWaves(kLongWait);
  // One second past the wait makes the saving -1. The call is still counted, but the bar takes no
  // negative amount.
  layer->spawnTimer = layer->spawnQueue.front()->wait + 1;
  layer->speedUPMonsterBorn(layer->callWaveButton);
  EXPECT_EQ(layer->earlyCalls, 1);
  EXPECT_EQ(layer->levelTitle->economyTarget, 0);
  frames(60);
  EXPECT_EQ(layer->levelTitle->economyShown, 0);
}

TEST_F(CallWave, BossLevelsNeverShowItNorTakeAnEarlyCall) {
  startBetweenWaves(kBossTwoWaves);
  ASSERT_EQ(layer->currentWave, 1);
  EXPECT_FALSE(layer->callWaveButton->isVisible());
  // Pressed although it is hidden: the handler itself must refuse, since hiding the button alone
  // would not stop this call.
  layer->speedUPMonsterBorn(layer->callWaveButton);
  EXPECT_EQ(layer->earlyCalls, 0);
  frames(60);
  EXPECT_EQ(layer->currentWave, 1);
}

}  // namespace
