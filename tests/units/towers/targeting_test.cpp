// Which target a tower takes: the farthest-walked monster in range (ties to
// the later one), what a hold tower passes over, the player's mark, keeping
// a target until it is lost, and a marked obstacle winning over monsters;
// the same with the battle's grid of monsters open.

#include "tower_test_support.h"

namespace {

using engine::Vec2;
using tower_test::TowerTest;

constexpr Vec2 kTowerAt{200, 160};
constexpr int kPop = 100, kHoldTower = 200;
constexpr int kHoldEffect = 12;
// A 30-point monster this far right of the tower just touches the 100-point range.
constexpr float kEdgeOfRange = 115;

struct MonsterCase {
  Vec2 offset;  // from the tower
  int distance;
  int hitPoints = 100;
  bool dead = false;
  bool marked = false;
  bool held = false;  // carries a hold effect of type 12
};

struct TargetCase {
  const char* name;
  int towerCode;
  std::vector<MonsterCase> monsters;
  int expected;  // index into monsters, -1 for none
};

class TargetChoice : public TowerTest, public ::testing::WithParamInterface<TargetCase> {};

// Each case is chosen twice: by a tower walking the whole list, and by one
// acting in the battle's step, with its grid of monsters open.
TEST_P(TargetChoice, TakesTheRightMonster) {
  const TargetCase& c = GetParam();
  JTower* tower = buildTower(c.towerCode, kTowerAt);
  JTower* inStep = buildTower(c.towerCode, kTowerAt);
  std::vector<JEnity*> monsters;
  for (const MonsterCase& m : c.monsters) {
    JEnity* monster = addMonster(kTowerAt + m.offset, m.distance, m.hitPoints);
    monster->hp = static_cast<float>(m.hitPoints);
    monster->isDead = m.dead;
    if (m.marked) monster->setSelected(true);
    if (m.held) monster->buffs.emplace_back(JBUff::create(kHoldEffect, 10000, 5, 200));
    monsters.push_back(monster);
  }
  step(tower, 1);
  layer->monsterGrid.open(layer->monsters);
  step(inStep, 1);
  layer->monsterGrid.close();
  for (JTower* chooser : {tower, inStep}) {
    EXPECT_EQ(chooser->target.get(), c.expected < 0 ? nullptr : monsters[c.expected]);
    EXPECT_EQ(chooser->targetBarrier.get(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetChoice,
    ::testing::Values(
        TargetCase{"FarthestWalked", kPop, {{{30, 0}, 5}, {{-30, 0}, 9}, {{0, 30}, 7}}, 1},
        TargetCase{"TieGoesToTheLaterOne", kPop, {{{30, 0}, 8}, {{-30, 0}, 8}}, 1},
        TargetCase{"OutOfRangeIsIgnored", kPop, {{{kEdgeOfRange + 6, 0}, 50}, {{kEdgeOfRange, 0}, 3}}, 1},
        TargetCase{"DeadIsIgnored", kPop, {{{30, 0}, 4}, {{-30, 0}, 9, 100, true}}, 0},
        TargetCase{"NoHitPointsIsIgnored", kPop, {{{30, 0}, 4}, {{-30, 0}, 9, 0}}, 0},
        TargetCase{"HoldTowerPassesOverHeld", kHoldTower, {{{30, 0}, 4}, {{-30, 0}, 9, 100, false, false, true}}, 0},
        TargetCase{"HoldTowerTakesHeldWhenAllAre",
                   kHoldTower,
                   {{{30, 0}, 6, 100, false, false, true},
                    {{-30, 0}, 7, 100, false, false, true},
                    {{0, 30}, 7, 100, false, false, true}},
                   1},
        TargetCase{"OtherTowersIgnoreHolds", kPop, {{{30, 0}, 4}, {{-30, 0}, 9, 100, false, false, true}}, 1},
        TargetCase{"MarkedWinsOverFarther", kPop, {{{30, 0}, 4, 100, false, true}, {{-30, 0}, 9}}, 0},
        TargetCase{"MarkedOutOfRangeDoesNothing", kPop, {{{kEdgeOfRange + 6, 0}, 1, 100, false, true}, {{0, 30}, 2}}, 1},
        TargetCase{"NobodyInRange", kPop, {{{0, kEdgeOfRange + 6}, 3}}, -1}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST_F(TowerTest, KeepsItsTargetUntilItLeavesRangeThenTakesTheFarthest) {
  JTower* tower = buildTower(kPop, kTowerAt);
  JEnity* first = addMonster(kTowerAt + Vec2(30, 0), 2);
  step(tower, 1);
  ASSERT_EQ(tower->target.get(), first);
  JEnity* farther = addMonster(kTowerAt + Vec2(-30, 0), 20);
  step(tower, 1);
  EXPECT_EQ(tower->target.get(), first) << "a farther monster does not take over by itself";
  first->sprite->setPosition(kTowerAt + Vec2(kEdgeOfRange + 6, 0));
  step(tower, 1);
  EXPECT_EQ(tower->target.get(), farther);
}

TEST_F(TowerTest, AMarkReplacesTheCurrentTargetAtOnce) {
  JTower* tower = buildTower(kPop, kTowerAt);
  JEnity* first = addMonster(kTowerAt + Vec2(30, 0), 9);
  JEnity* other = addMonster(kTowerAt + Vec2(-30, 0), 1);
  step(tower, 1);
  ASSERT_EQ(tower->target.get(), first);
  other->setSelected(true);
  step(tower, 1);
  EXPECT_EQ(tower->target.get(), other);
}

TEST_F(TowerTest, DropsATargetThatWasFreedAndTakesTheNext) {
  JTower* tower = buildTower(kPop, kTowerAt);
  JEnity* first = addMonster(kTowerAt + Vec2(30, 0), 9);
  JEnity* second = addMonster(kTowerAt + Vec2(-30, 0), 1);
  step(tower, 1);
  ASSERT_EQ(tower->target.get(), first);
  // With the frame's creations let go, erasing the monster frees it.
  engine::AutoreleasePool::instance().drain();
  layer->monsters.erase(layer->monsters.begin());
  step(tower, 1);
  EXPECT_EQ(tower->target.get(), second);
}

TEST_F(TowerTest, AMarkedObstacleInRangeWinsOverMarkedMonstersUntilUnmarked) {
  JBarrier* obstacle = layer->barriers.front().get();
  const Vec2 towerAt = obstacle->blockCentre() + Vec2(60, 0);
  JTower* tower = buildTower(kPop, towerAt);
  JEnity* monster = addMonster(towerAt + Vec2(30, 0), 5);
  monster->setSelected(true);
  obstacle->setSelected(true);

  step(tower, 1);
  EXPECT_EQ(tower->targetBarrier.get(), obstacle);
  EXPECT_EQ(tower->target.get(), nullptr);
  EXPECT_FALSE(tower->body->isFlippedX()) << "the obstacle stands left of the tower";
  // Aimed at the block's centre, straight left.
  EXPECT_FLOAT_EQ(tower->lastAimAngle, -90);
  ASSERT_EQ(step(tower, 40).size(), 1u);
  JBullet* bullet = layer->bullets.back().get();
  EXPECT_EQ(bullet->targetBarrier.get(), obstacle);
  EXPECT_EQ(bullet->target.get(), nullptr);

  obstacle->setSelected(false);
  step(tower, 1);
  EXPECT_EQ(tower->targetBarrier.get(), nullptr);
  EXPECT_EQ(tower->target.get(), monster) << "unmarking frees the tower for the farthest monster at once";
}

}  // namespace
