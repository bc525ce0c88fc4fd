// Energy orbs from dead monsters and destroyed obstacles, their
// collection, and free towers hidden under obstacles.

#include <cstdlib>

#include "building_test_support.h"
#include "game/app/sound_ids.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace {

using building_test::BuildingTest;
using engine::Vec2;


// The two chances go into the monster's two drop fields, and orbs is the number that must lie on
// the field afterwards. The cases use only 0 and 10000, the never and the certain end, so the
// count does not depend on the draws.
struct LootCase {
  int chanceA, chanceB;
  size_t orbs;
};

class MonsterLoot : public BuildingTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(MonsterLoot, EachOfTheTwoChancesIsDrawnOnItsOwn) {
  play(0);
  srand48(7);
  // The loot check is called directly, so the monster needs only a sprite position and its two
  // chances. Nothing has to kill it.
  JEnity* monster = JEnity::create("snail");
  monster->sprite->setPosition(300, 120);
  monster->dropChanceA = GetParam().chanceA;
  monster->dropChanceB = GetParam().chanceB;
  layer->checkMonsterDeadLoot(monster);
  ASSERT_EQ(layer->dropItems.size(), GetParam().orbs);
  for (size_t i = 0; i < layer->dropItems.size(); ++i) {
    EXPECT_EQ(layer->dropItems[i]->position(), Vec2(300, 120));
    // Each further orb lies one step higher, so orbs dropped on the same spot keep a fixed
    // stacking order.
    EXPECT_EQ(layer->dropItems[i]->localZOrder(), GameRunLayer::kZDropBase + static_cast<int>(i));
    EXPECT_EQ(layer->dropItems[i]->contentSize(), engine::Size(40, 40));
  }
  EXPECT_EQ(layer->dropCount, static_cast<int>(GetParam().orbs));
}

// Two certain chances must give two orbs, which one shared draw with a single result could not.
// The mixed cases show that either chance works without the other.
INSTANTIATE_TEST_SUITE_P(Chances, MonsterLoot,
                         ::testing::Values(LootCase{10000, 10000, 2}, LootCase{0, 0, 0}, LootCase{10000, 0, 1},
                                           LootCase{0, 10000, 1}));

TEST_F(BuildingTest, AnObstacleLeavesItsOwnDrops) {
  play(0);
  JBarrier* crate = layer->barriers.front().get();
  crate->dropChanceA = 10000;
  crate->dropChanceB = 0;
  // The orb lands at the point passed in, which is not read back from the crate.
  layer->checkBairrerDeadDropItem(crate, {360, 80});
  ASSERT_EQ(layer->dropItems.size(), 1u);
  EXPECT_EQ(layer->dropItems[0]->position(), Vec2(360, 80));
}

TEST_F(BuildingTest, ATappedOrbFliesToTheCornerAndBecomesACrazyItem) {
  play(0);
  layer->crateDropItem(1, 0, {300, 120});
  layer->crateDropItem(2, 0, {300, 120});
  ASSERT_EQ(layer->dropItems.size(), 1u) << "only kind 1 exists";
  engine::PushButton* orb = layer->dropItems[0];
  tap({305, 125});
  // A tapped orb leaves dropItems at once, while its flight is still to come. No frame runs
  // between the two taps, so the second hits the same spot and still collects nothing.
  EXPECT_TRUE(layer->dropItems.empty());
  EXPECT_EQ(timesPlayed(sound_id::kCollect), 1);
  EXPECT_FALSE(layer->buildCursor->isVisible()) << "the orb took the tap";
  tap({305, 125});
  EXPECT_EQ(timesPlayed(sound_id::kCollect), 1) << "a flying orb is not collected twice";
  // The crazy item is counted on arrival, not on the tap.
  EXPECT_EQ(layer->levelTitle->crazyShown, 0);
  engine::RefPtr<engine::PushButton> held(orb);  // it leaves the scene on arrival
  frames(32);
  EXPECT_EQ(orb->position(), Vec2(480, 0));
  EXPECT_EQ(orb->parent(), nullptr);
  EXPECT_EQ(layer->levelTitle->crazyShown, 1);
}

TEST_F(BuildingTest, AnObstacleWithAHiddenAssemblyLeavesItsFreeTowersAroundItsCell) {
  play(0);
  srand48(11);
  // Both refusals come first and must build nothing, since the tower count below allows only the
  // four of the matching call. Rows here count from the top: (8, 5) is x 8 × 40 + 20 = 340 and y
  // (7 − 5) × 40 + 20 = 100.
  EXPECT_FALSE(layer->checkBairrerDeadCreatTower(2, {8, 5})) << "another obstacle type";
  EXPECT_FALSE(layer->checkBairrerDeadCreatTower(1, {8, 6})) << "another cell";
  EXPECT_TRUE(layer->checkBairrerDeadCreatTower(1, {8, 5}));
  auto s = state();
  EXPECT_EQ(s["gold"].GetInt(), 300) << "hidden towers are free";
  // Places 1 to 4 are the cell, right of it, below it and below right; 7 is none.
  std::vector<Vec2> expected{{340, 100}, {380, 100}, {340, 60}, {380, 60}};
  ASSERT_EQ(s["towers"].Size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(battle_test::pointOf(s["towers"][i]["position"]), expected[i]);
    // All the weight is on the second member.
    EXPECT_EQ(s["towers"][i]["kind"].GetInt(), 200);
  }
}

TEST_F(BuildingTest, AHiddenTowerOfChanceZeroNeedsADrawOfExactlyZero) {
  play(0);
  srand48(3);
  // Fifty draws from a fixed seed keep the result repeatable, as a draw of exactly zero would
  // still build the tower.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(layer->checkBairrerDeadCreatTower(2, {2, 1}));
  EXPECT_EQ(state()["towers"].Size(), 0u);
}

// No level is started: the pick is static and needs only the tables loaded in SetUp.
TEST_F(BuildingTest, AssemblyMembersArePickedByTheirWeightsOrElseTheFirst) {
  srand48(5);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(GameRunLayer::pickAssemblyMember(9001), 300) << "all weight on the first";
    EXPECT_EQ(GameRunLayer::pickAssemblyMember(9002), 200) << "all weight on the second";
    EXPECT_EQ(GameRunLayer::pickAssemblyMember(9004), 600) << "weights that run out give the first";
  }
}

}  // namespace
