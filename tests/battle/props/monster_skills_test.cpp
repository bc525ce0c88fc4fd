// What monster skills do on the field: the charm stops the towers whose box
// meets its circle and is lifted for all at once, summon groups bring real
// monsters on their timer, a split brings its children where the monster
// fell, and a new group replaces a running one.

#include "game/data/util.h"
#include "props_test_support.h"

namespace {

using engine::Vec2;
using props_test::PropsTest;

class MonsterSkillsTest : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    if (HasFatalFailure()) return;
    play(props_test::kGiftLevel);
    // No wave monster gets in the way of the counts.
    layer->spawnQueue.clear();
  }

  // Monsters of a kind on the field.
  int monstersOfKind(int kind) const {
    int count = 0;
    for (const auto& monster : layer->monsters) count += monster->kind == kind;
    return count;
  }
};

TEST_F(MonsterSkillsTest, CharmStopsTowersOnItsCircleAndNotOneStepBeyond) {
  // Towers stand at cell centres; a tower is a point for the circle.
  const Vec2 centre = cellCentre(4, 1);  // (180, 60)
  struct Case {
    int column, row;
    int radius;
    bool charmed;
  };
  const Case cases[] = {
      {6, 1, 80, true},   // 80 points to the right: on the circle
      {6, 1, 79, false},  // one point short
      {4, 3, 80, true},   // 80 points up
      {6, 3, 114, true},  // the corner, 80 × √2 ≈ 113.1 away
      {6, 3, 113, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.column << "," << c.row << " radius " << c.radius);
    JTower* tower = buildAt(c.column, c.row);
    layer->dofascinatorSkill(centre, c.radius);
    EXPECT_EQ(!tower->canAttack, c.charmed);
    EXPECT_EQ(armaturesNamed(tower, "sleep"), c.charmed ? 1 : 0);
    layer->doCancelfascinatorSkill();
    EXPECT_TRUE(tower->canAttack);
    EXPECT_EQ(armaturesNamed(tower, "sleep"), 0);
    tower->removed = true;
    frames(1);
  }
}

TEST_F(MonsterSkillsTest, CharmedTowerDropsItsTargetsStopsFiringAndKeepsOneMarker) {
  JTower* tower = buildAt(3, 2);
  JEnity* monster = summon(props_test::kBigSnail, cellCentre(3, 3));
  monster->setMoveSpeed(0);
  framesUntil([&] { return tower->target != nullptr; }, 120);
  ASSERT_EQ(tower->target, monster);
  layer->dofascinatorSkill(tower->position(), 10);
  layer->dofascinatorSkill(tower->position(), 10);
  EXPECT_EQ(tower->target, nullptr);
  EXPECT_EQ(armaturesNamed(tower, "sleep"), 1);
  // A shot already flying still lands.
  framesUntil([&] { return layer->bullets.empty(); }, 120);
  const float hp = monster->hp;
  frames(180);
  EXPECT_EQ(monster->hp, hp) << "a charmed tower does not fire";
  EXPECT_EQ(layer->bullets.size(), 0u);
  EXPECT_EQ(state()["charmed"].GetInt(), 1);
}

TEST_F(MonsterSkillsTest, SummonGroupBringsItsMonstersAtTheCallerOnItsTimer) {
  JEnity* caller = summon(props_test::kPost, {100, 150});
  // Row 0: three monsters of id 2 every 2 seconds at half their hit points.
  layer->doCallSkill(caller->sprite->position(), caller, 0, {-1, -1});
  frames(1);
  ASSERT_EQ(monstersOfKind(2), 1) << "the first on the next running frame";
  JEnity* first = layer->monsters.back().get();
  EXPECT_EQ(first->hp, 500);
  EXPECT_EQ(first->moveDirection, caller->moveDirection);
  EXPECT_EQ(first->sprite->position(), caller->sprite->position()) << "entered where the caller stands";
  EXPECT_EQ(state()["monsters"].Size(), 2u);

  EXPECT_EQ(framesUntil([&] { return monstersOfKind(2) == 2; }), 121) << "2 seconds, then the frame after";
  EXPECT_EQ(framesUntil([&] { return monstersOfKind(2) == 3; }), 121);
  frames(400);
  EXPECT_EQ(monstersOfKind(2), 3) << "then the group is spent";
  EXPECT_EQ(layer->summonA.remaining, 0);
}

TEST_F(MonsterSkillsTest, SummonAtACellComesFromThatCellFacingItsPathDirection) {
  JEnity* caller = summon(props_test::kPost, {100, 150});
  layer->doCallSkill(caller->sprite->position(), caller, 1, {5, 3});
  EXPECT_EQ(layer->summonA.position, Vec2(200, 120));
  EXPECT_EQ(layer->summonA.direction, GameRunLayer::kUp) << "the corner turns up";
  layer->doCallSkill(caller->sprite->position(), caller, 1, {3, 6});
  EXPECT_EQ(layer->summonA.direction, GameRunLayer::kNoTurn) << "off the path";
  frames(1);
  EXPECT_EQ(layer->monsters.back()->moveDirection, GameRunLayer::kNoTurn);
  EXPECT_EQ(layer->monsters.back()->hp, 200) << "row 1 summons at 20000";
}

TEST_F(MonsterSkillsTest, AnyRowSummonDrawsByTheRowsWeightsAndFallsBackToOneSnail) {
  JEnity* caller = summon(props_test::kPost, {100, 150});
  seedGameRandom(7);
  // Weights 0, 0 and 9999 (element 3 ÷ 10): every draw above 0 lands on row 2.
  layer->doCallSkill(caller->sprite->position(), caller, -1, {-1, -1});
  EXPECT_EQ(layer->summonA.monsterId, 2);
  EXPECT_EQ(layer->summonA.remaining, 4);
  EXPECT_EQ(layer->summonA.interval, 3);
  EXPECT_EQ(layer->summonA.hpPercent, 10000);

  callMonsterConfig.Parse(R"({"0": [0, [[2, 3, 2]], 5000, 9]})");
  layer->doCallSkill(caller->sprite->position(), caller, -1, {-1, -1});
  EXPECT_EQ(layer->summonA.monsterId, 1) << "a weight of 0 reaches no draw above 0";
  EXPECT_EQ(layer->summonA.remaining, 1);
  EXPECT_EQ(layer->summonA.interval, 1);
  EXPECT_EQ(layer->summonA.hpPercent, 10000);
}

TEST_F(MonsterSkillsTest, SplitBringsItsChildrenWhereTheMonsterFellOneASecond) {
  layer->doSplitSkill({140, 150}, GameRunLayer::kRight, props_test::kBigSnail, 2500, 3);
  frames(1);
  ASSERT_EQ(monstersOfKind(2), 1);
  EXPECT_EQ(layer->monsters.back()->hp, 250);
  EXPECT_EQ(framesUntil([&] { return monstersOfKind(2) == 2; }), 61);
  EXPECT_EQ(framesUntil([&] { return monstersOfKind(2) == 3; }), 61);
  frames(120);
  EXPECT_EQ(monstersOfKind(2), 3);
}

TEST_F(MonsterSkillsTest, NewCallReplacesARunningGroupAAndANewSplitGroupB) {
  JEnity* caller = summon(props_test::kPost, {100, 150});
  layer->doCallSkill(caller->sprite->position(), caller, 0, {-1, -1});
  layer->doSplitSkill({140, 150}, GameRunLayer::kRight, props_test::kBigSnail, 2500, 3);
  frames(1);
  layer->doCallSkill(caller->sprite->position(), caller, 1, {-1, -1});
  layer->doSplitSkill({180, 150}, GameRunLayer::kRight, props_test::kSnail, 10000, 1);
  EXPECT_EQ(layer->summonA.monsterId, 3);
  EXPECT_EQ(layer->summonA.remaining, 2);
  EXPECT_EQ(layer->summonB.remaining, 1);
  EXPECT_EQ(layer->summonB.position, Vec2(180, 150));
  frames(600);
  EXPECT_EQ(monstersOfKind(2), 2) << "one from each first group, no more";
  EXPECT_EQ(monstersOfKind(3), 1 + 2) << "the caller and the new call's two";
  EXPECT_EQ(monstersOfKind(1), 1) << "the new split's one";
}

}  // namespace
