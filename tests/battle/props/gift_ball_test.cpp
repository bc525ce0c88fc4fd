// Gift balls from the level's placements: shown and animated, opened by a
// tap on their cell and then their button for 200 gold, paying what their
// assembly holds once, and staying shut without the gold.

#include "game/battle/btn_upgrade.h"
#include "game/battle/slickball.h"
#include "props_test_support.h"

namespace {

using engine::Vec2;
using props_test::PropsTest;

// Starts each test on the gift level with 500 gold and two balls, 10001 holding gold and 10002 a
// drop. Tests drive a ball by real touches: a tap on its cell, a tap on its button, then frames
// until the layer lets it go. The pointers from ball() are not owned and dangle after the burst,
// so a ball is looked up again by its giftId.
class GiftBallTest : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so it has to be checked here
    // before a level is started.
    if (HasFatalFailure()) return;
    play(props_test::kGiftLevel);
    ASSERT_EQ(layer->slickballs.size(), 2u);
  }

  slickball* ball(int giftId) const {
    for (const auto& b : layer->slickballs) {
      if (b->giftId == giftId) return b.get();
    }
    return nullptr;
  }

  // Touches are sent in world coordinates, while the button's position is relative to its ball.
  // The tap goes out whether or not the button is showing.
  static void press(slickball* b) {
    Vec2 button = b->convertToWorldSpace(b->openButton->position());
    tap(button);
  }

  // Opens a ball through its cell and its button, and waits for its burst.
  void open(slickball* b) {
    // Copied first, because b is destroyed during the wait below and must not be read after it.
    const int giftId = b->giftId;
    tap(b->position());
    press(b);
    // The ball is gone once it has given what it held.
    framesUntil([&] { return ball(giftId) == nullptr; }, 60);
  }
};

TEST_F(GiftBallTest, BallsLieOnTheirCellsAnimatedWithTheirButtonHidden) {
  slickball* gold = ball(10001);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->position(), layer->tmapPointToLocPoint({7, 1}));
  EXPECT_EQ(gold->localZOrder(), 1000 - 6) << "the depth of grid row 6";
  EXPECT_GT(gold->contentSize().width, 0) << "drawn from the gift frames";
  EXPECT_GT(gold->runningActionCount(), 0u);
  EXPECT_FALSE(gold->openButton->isVisible());
  EXPECT_EQ(state()["giftBalls"].GetInt(), 2);
}

TEST_F(GiftBallTest, TapOnTheCellShowsTheButtonOverEverythingAndAnyOtherTapHidesIt) {
  slickball* gold = ball(10001);
  tap(gold->position());
  EXPECT_TRUE(gold->openButton->isVisible());
  EXPECT_EQ(gold->localZOrder(), 5000 - 6);
  EXPECT_FALSE(state()["buildMenuOpen"].GetBool()) << "the ball took the tap";
  frames(1);
  EXPECT_EQ(gold->openButton->buttonKind, btnUpgrade::kOpen) << "500 gold pays 200";
  tap(cellCentre(3, 1));
  EXPECT_FALSE(gold->openButton->isVisible());
  EXPECT_EQ(gold->localZOrder(), 1000 - 6);
}

TEST_F(GiftBallTest, OpeningCostsTwoHundredAndPaysItsGoldOnce) {
  slickball* gold = ball(10001);
  tap(gold->position());
  press(gold);
  EXPECT_EQ(state()["gold"].GetInt(), 300);
  // The second press lands during the burst: it must neither charge another 200 nor pay the 300
  // twice.
  press(gold);
  tap(gold->position());
  EXPECT_FALSE(gold->openButton->isVisible()) << "a bursting ball shows no button";
  framesUntil([&] { return ball(10001) == nullptr; }, 60);
  EXPECT_EQ(state()["gold"].GetInt(), 300 + 300) << "paid once";
  EXPECT_EQ(state()["giftBalls"].GetInt(), 1);
  frames(60);
  EXPECT_EQ(state()["gold"].GetInt(), 600);
}

TEST_F(GiftBallTest, DropContentLeavesAnEnergyOrbWhereTheBallLay) {
  slickball* drop = ball(10002);
  // Taken before opening, since drop no longer points at a ball afterwards.
  const Vec2 where = drop->position();
  open(drop);
  ASSERT_EQ(layer->dropItems.size(), 1u);
  EXPECT_EQ(layer->dropItems.front()->position(), where);
  EXPECT_EQ(state()["gold"].GetInt(), 300);
}

TEST_F(GiftBallTest, TowerContentBuildsThatTowerFreeAndAnUnknownKindNothing) {
  for (auto [kind, column] : {std::pair{100, 3}, std::pair{4242, 5}}) {
    SCOPED_TRACE(kind);
    // Parse replaces the whole table, so 10003 is the only assembly left. Each pass uses its own
    // column, which keeps the second ball off the first pass's tower.
    assemblyConfig.Parse((R"({"10003": [10003, [)" + std::to_string(kind) + R"(], [10000], [], 0, 0]})").c_str());
    layer->creatSlickball(10003, layer->tmapPointToLocPoint({static_cast<float>(column), 1}));
    const size_t towers = layer->towers.size();
    open(ball(10003));
    EXPECT_EQ(layer->towers.size(), towers + (kind == 100 ? 1 : 0));
    EXPECT_EQ(ball(10003), nullptr);
  }
  // 500 - 200 - 200 = 100.
  EXPECT_EQ(state()["gold"].GetInt(), 100) << "two openings paid, nothing for the towers";
}

TEST_F(GiftBallTest, WithoutTwoHundredGoldTheButtonHidesAndTheBallStays) {
  // 500 - 301 = 199, one gold short of the price.
  layer->costMoney(301);
  slickball* gold = ball(10001);
  tap(gold->position());
  frames(1);
  EXPECT_EQ(gold->openButton->buttonKind, btnUpgrade::kOpenUnavailable);
  press(gold);
  EXPECT_FALSE(gold->openButton->isVisible());
  frames(60);
  // Compares pointers, so it must be the very same ball and not a new one with its id.
  EXPECT_EQ(ball(10001), gold);
  EXPECT_EQ(state()["gold"].GetInt(), 199);
}

}  // namespace
