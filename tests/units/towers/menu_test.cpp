// A tower's ring menu: where its buttons fly at every part of the map, what
// the buttons show, and upgrading and selling with their gold, plus the
// upgrade hint that says an upgrade is affordable.

#include "game/app/sound_ids.h"
#include "tower_test_support.h"

namespace {

using engine::Vec2;
using tower_test::TowerTest;

constexpr int kPop = 100;
constexpr float kCell = 40;
// Ring animation plus a margin: 0.2 s is 12 frames.
constexpr int kMenuFrames = 14;

// Tile (5, 4) has its centre at (5 x 40 + 20, 4 x 40 + 20) = (220, 180).
Vec2 tileCentre(int tx, int ty) { return {tx * kCell + kCell / 2, ty * kCell + kCell / 2}; }

// A tile and the places of the three buttons relative to the tower, once they have finished flying
// out.
struct RingCase {
  int tx, ty;
  Vec2 upgrade, sell, crazy;
};

class RingLayout : public TowerTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingLayout, ButtonsFlyToTheirPlaceForTheTile) {
  const RingCase& c = GetParam();
  // The layout is asked for by tile alone first, then checked on a real tower, so an error in the
  // table can be told from one in the animation.
  JTower::RingLayout ring = JTower::ringLayoutForTile(c.tx, c.ty);
  EXPECT_EQ(ring.upgrade, c.upgrade);
  EXPECT_EQ(ring.sell, c.sell);
  EXPECT_EQ(ring.crazy, c.crazy);

  // A tower standing on that tile opens its ring there.
  JTower* tower = buildTower(kPop, tileCentre(c.tx, c.ty));
  tower->setSelected(true, layer);
  frames(kMenuFrames);
  EXPECT_EQ(tower->upgradeButtonNode->position(), c.upgrade);
  EXPECT_EQ(tower->sellButton->position(), c.sell);
  EXPECT_EQ(tower->crazyButton->position(), c.crazy);
  EXPECT_FLOAT_EQ(tower->sellButton->scale(), 1);
}

// The offsets shift a little with the tile. In the middle, x is tx - 4 and the upgrade button's y
// is 40 + ty, so tile (5, 4) gives (1, 44). The two right columns use tx - 14 and the two left
// ones tx + 6. A button at the side stands 56 points from that x. In a corner two buttons share
// the one free side, so the crazy button takes the height that the button moved aside has left.
INSTANTIATE_TEST_SUITE_P(
    Tiles, RingLayout,
    ::testing::Values(
        // Middle of the map: upgrade above, sell below, crazy to the right.
        RingCase{5, 4, {1, 44}, {1, -52}, {57, -5}},
        RingCase{2, 2, {-2, 42}, {-2, -54}, {54, -7}},
        RingCase{9, 5, {5, 45}, {5, -51}, {61, -4}},
        // Right and left columns: the ring turns inwards.
        RingCase{10, 3, {-4, 43}, {-4, -53}, {-60, -6}},
        RingCase{11, 4, {-3, 44}, {-3, -52}, {-59, -5}},
        RingCase{0, 3, {6, 43}, {6, -53}, {62, -6}},
        RingCase{1, 5, {7, 45}, {7, -51}, {63, -4}},
        // Bottom rows: the sell button moves to a side.
        RingCase{5, 0, {1, 40}, {-55, -9}, {57, -9}},
        RingCase{6, 1, {2, 41}, {-54, -8}, {58, -8}},
        RingCase{11, 0, {-3, 40}, {-59, -9}, {-59, 40}},
        RingCase{0, 1, {6, 41}, {62, -8}, {62, 41}},
        // Top rows: the upgrade button moves to a side.
        RingCase{5, 6, {-55, -3}, {1, -50}, {57, -3}},
        RingCase{4, 7, {-56, -2}, {0, -49}, {56, -2}},
        RingCase{10, 7, {-60, -2}, {-4, -49}, {-60, -49}},
        RingCase{1, 6, {63, -3}, {7, -50}, {63, -50}}));

TEST_F(TowerTest, TheRingOpensOverTheNeighboursAndClosesBack) {
  JTower* tower = buildTower(kPop, tileCentre(5, 4));
  // Kept for the comparison after closing. The order is 1000 less the tile's row, so towers in
  // lower rows are drawn in front.
  const int resting = tower->localZOrder();
  EXPECT_EQ(resting, 1000 - 4);
  EXPECT_FALSE(tower->upgradeButtonNode->isVisible());
  EXPECT_FALSE(tower->radar->isVisible());

  tower->setSelected(true, layer);
  frames(kMenuFrames);
  EXPECT_TRUE(tower->menuOpen);
  // The open ring lifts the whole tower by 4000 but keeps the row's share, which puts it above
  // resting towers of every row.
  EXPECT_EQ(tower->localZOrder(), 5000 - 4);
  EXPECT_TRUE(tower->upgradeButtonNode->isVisible());
  EXPECT_TRUE(tower->sellButton->isVisible());
  EXPECT_TRUE(tower->crazyButton->isVisible());
  // The circle's diameter is 200 points for a range of 100, so the 128-point picture is scaled by
  // 1.5625.
  EXPECT_FLOAT_EQ(tower->radar->scale(), 2.0f * 100 / 128) << "the 128-point circle spans the range";

  tower->setSelected(false, layer);
  frames(kMenuFrames);
  EXPECT_FALSE(tower->menuOpen);
  EXPECT_EQ(tower->localZOrder(), resting);
  EXPECT_EQ(tower->sellButton->position(), Vec2(0, 0));
  EXPECT_FALSE(tower->sellButton->isVisible());
  EXPECT_FALSE(tower->radar->isVisible());
}

TEST_F(TowerTest, TheOpenRingShowsWhatCanBeAfforded) {
  JTower* tower = buildTower(kPop, tileCentre(5, 4));
  tower->sellable = false;
  layer->levelTitle->crazyShown = 0;
  // One less than the price of 150. The test raises it to exactly 150 below, which pins the limit
  // as at least and not more than.
  levelGold = 149;
  tower->setSelected(true, layer);
  // No frame has run yet, so opening the ring must itself bring the buttons up to date.
  EXPECT_FALSE(tower->sellButton->isVisible()) << "a tower that may not be sold shows no sell button";
  EXPECT_EQ(tower->upgradeButtonNode->buttonKind, btnUpgrade::kUpgradeUnaffordable);
  EXPECT_EQ(tower->upgradeButtonNode->price, 150);
  EXPECT_EQ(tower->crazyButton->buttonKind, btnUpgrade::kCrazyUnavailable);

  levelGold = 150;
  layer->levelTitle->crazyShown = 1;
  frames(1);  // the battle refreshes an open menu every frame
  EXPECT_EQ(tower->upgradeButtonNode->buttonKind, btnUpgrade::kUpgrade);
  EXPECT_EQ(tower->crazyButton->buttonKind, btnUpgrade::kCrazy);
}

struct UpgradeCase {
  int upgrades;       // taps on the upgrade button, each with enough gold
  int goldAfter;      // after the upgrades and the sale
  int levelReached;
};

class UpgradeThenSell : public TowerTest, public ::testing::WithParamInterface<UpgradeCase> {};

// The upgrades cost 150 and 250; the refunds are 60, 120 and 250.
TEST_P(UpgradeThenSell, GoldMovesByTheRecordsAmounts) {
  const UpgradeCase& c = GetParam();
  JTower* tower = buildTower(kPop, tileCentre(5, 4));
  levelGold = 1000;
  // An upgrade closes the menu, so each round selects the tower again. The 30 frames let the 0.3 s
  // effect, which is 18 frames, end before the next tap.
  for (int i = 0; i < c.upgrades; ++i) {
    tower->setSelected(true, layer);
    tower->upgradeAction();
    frames(30);  // the 0.3 s upgrade effect
  }
  EXPECT_EQ(tower->level, c.levelReached);
  tower->setSelected(true, layer);
  tower->destroyAction();
  EXPECT_EQ(levelGold, c.goldAfter);
}

// From 1000 gold: no upgrade gives 1000 + 60 = 1060, one gives 1000 - 150 + 120 = 970, two give
// 1000 - 150 - 250 + 250 = 850. A third tap finds no further level and takes no gold, so the
// result is again 850.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeThenSell,
                         ::testing::Values(UpgradeCase{0, 1060, 0}, UpgradeCase{1, 970, 1}, UpgradeCase{2, 850, 2},
                                           UpgradeCase{3, 850, 2}));

TEST_F(TowerTest, AnUpgradeTakesTheNextRecordAndHoldsFireDuringItsEffect) {
  JTower* tower = buildTower(kPop, tileCentre(5, 4));
  addMonster(tileCentre(5, 4) + Vec2(0, 60), 1);
  levelGold = 200;
  tower->setSelected(true, layer);
  tower->upgradeAction();
  EXPECT_EQ(levelGold, 50);
  EXPECT_EQ(tower->level, 1);
  EXPECT_EQ(tower->damage, 20);
  EXPECT_EQ(tower->range, 110);
  EXPECT_EQ(tower->sellValue, 120);
  // The cost is what the record now held was bought for, not the 250 that the next level asks.
  EXPECT_EQ(tower->cost, 150);
  EXPECT_FALSE(tower->menuOpen);
  EXPECT_FALSE(tower->upgradeButtonNode->isVisible());
  EXPECT_EQ(timesPlayed(sound_id::kUpgrade), 1);

  EXPECT_TRUE(tower->busy);
  // These steps drive the tower but do not advance the effect's animation, so even sixty of them
  // find the tower still busy.
  EXPECT_TRUE(step(tower, 60).empty()) << "no target and no shot while the effect plays";
  EXPECT_EQ(tower->target.get(), nullptr);
  // The effect lasts 0.3 s, or 18 frames, and one more frame lets its end take hold.
  frames(19);  // six frames of 0.05 s
  EXPECT_FALSE(tower->busy);
  EXPECT_FALSE(tower->upgradeEffect->isVisible());
  step(tower, 1);
  EXPECT_NE(tower->target.get(), nullptr);
}

TEST_F(TowerTest, AnUpgradeWithoutEnoughGoldChangesNothing) {
  JTower* tower = buildTower(kPop, tileCentre(5, 4));
  levelGold = 149;
  tower->setSelected(true, layer);
  tower->upgradeAction();
  EXPECT_EQ(levelGold, 149);
  EXPECT_EQ(tower->level, 0);
  EXPECT_EQ(tower->damage, 10);
  EXPECT_FALSE(tower->busy);
  // The tap closes the menu even when the upgrade is refused.
  EXPECT_FALSE(tower->menuOpen);
}

TEST_F(TowerTest, ASaleRefundsAboveTheTowerAndRemovesItAfterItsPuff) {
  JTower* tower = buildTower(kPop, tileCentre(5, 4));
  addMonster(tileCentre(5, 4) + Vec2(0, 60), 1);
  // One step gives the tower a target, so that letting go of it on the sale can be seen.
  step(tower, 1);
  ASSERT_NE(tower->target, nullptr);
  levelGold = 0;
  tower->destroyAction();
  EXPECT_EQ(levelGold, 60);
  int refundLabels = 0;
  // The label is looked for among the layer's children by its drawing order and position. Counting
  // the matches also catches a refund shown twice.
  for (engine::Node* child : layer->gameLayer->children()) {
    refundLabels += child->localZOrder() == GameRunLayer::kZGoldLabel &&
                    child->position() == tileCentre(5, 4) + Vec2(0, 40);
  }
  EXPECT_EQ(refundLabels, 1) << "the refund shows 40 points above the tower";
  EXPECT_TRUE(tower->sold);
  EXPECT_TRUE(tower->busy);
  EXPECT_EQ(tower->target.get(), nullptr);
  EXPECT_FALSE(tower->body->isVisible());
  EXPECT_EQ(timesPlayed(sound_id::kSell), 1);
  // The sale happens in two stages. Gold, the sold flag and the hidden body change at once, but
  // removed waits for the end of the puff.
  EXPECT_FALSE(tower->removed);

  // Seven frames of 0.05 s are 0.35 s, or 21 frames of the battle, and one more lets the removal
  // happen.
  frames(22);  // seven frames of 0.05 s
  EXPECT_TRUE(tower->removed);
  EXPECT_FALSE(tower->busy);
  EXPECT_FALSE(tower->isVisible());
  EXPECT_EQ(tower->childCount(), 0u);
}

TEST_F(TowerTest, TheUpgradeHintFollowsTheGoldUntilTheLastLevel) {
  JTower* tower = buildTower(kPop, tileCentre(5, 4));
  levelGold = 149;
  frames(1);
  EXPECT_FALSE(tower->upgradeHintShown);
  // The hint's sprite is made only when an upgrade first becomes affordable. Later it is hidden
  // and kept, so the pointer stays valid when the gold falls again.
  EXPECT_EQ(tower->upgradeHint, nullptr);

  levelGold = 150;
  frames(1);
  EXPECT_TRUE(tower->upgradeHintShown);
  ASSERT_NE(tower->upgradeHint, nullptr);
  EXPECT_EQ(tower->upgradeHint->parent(), tower->body.get());
  EXPECT_TRUE(tower->upgradeHint->isVisible());
  engine::Size body = tower->body->contentSize();
  // Being a child of the body, the hint is placed in the body's own coordinates: 15 points left of
  // its centre and 15 above.
  EXPECT_EQ(tower->upgradeHint->position(), Vec2(body.width * 0.5f - 15, body.height * 0.5f + 15));

  levelGold = 149;
  frames(1);
  EXPECT_FALSE(tower->upgradeHint->isVisible());

  levelGold = 10000;
  // Two upgrades in a row, without opening the menu or waiting: the first one's effect does not
  // hold back the second. The gold far exceeds the 400 they cost together, so the hint can only
  // vanish because the last level is reached.
  tower->upgradeAction();
  tower->upgradeAction();
  ASSERT_EQ(tower->level, 2);
  frames(1);
  EXPECT_FALSE(tower->upgradeHintShown) << "nothing left to buy";
  EXPECT_FALSE(tower->upgradeHint->isVisible());
}

}  // namespace
