// Every tower kind is built as its own class with its own sprite prefix; a
// code that is no kind builds nothing.

#include "game/units/tower_kinds.h"
#include "tower_test_support.h"

namespace {

// The name is both the kind's own name and the prefix of its sprites, while className is what
// typeName reports for the object built.
struct KindCase {
  int code;
  const char* name;
  const char* className;
};

class TowerKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(TowerKinds, BuildsTheKindsClassWithItsPrefix) {
  const KindCase& c = GetParam();
  JTower* tower = JTower::create(c.code);
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->name, c.name);
  EXPECT_EQ(tower->typeName(), c.className);
  EXPECT_EQ(JTower::nameOfKind(c.code), c.name);
  // Every kind starts with the same head start on its shot timer, whatever its own interval, so a
  // new tower need not wait a full interval for its first shot.
  EXPECT_FLOAT_EQ(tower->fireTimer, 0.99f);
  EXPECT_TRUE(tower->canAttack);
}

INSTANTIATE_TEST_SUITE_P(Table, TowerKinds,
                         ::testing::Values(KindCase{100, "pop", "JTower"}, KindCase{200, "inkfish", "ShitTower"},
                                           KindCase{300, "tortoise", "sunTower"}, KindCase{400, "wind", "WindTower"},
                                           KindCase{500, "whale", "ChainAtkTower"},
                                           KindCase{600, "shell", "StarTower"}, KindCase{700, "shark", "FanTower"},
                                           KindCase{800, "needle", "NeedleTower"},
                                           KindCase{900, "skeleton", "PoisonTower"},
                                           KindCase{1000, "mermaid", "FaintTower"}));

TEST(TowerKindCodes, ACodeThatIsNoKindBuildsNothing) {
  // 101 and 150 lie between two kinds and 1100 is one step past the last, so a lookup that rounded
  // to the hundred or went by range would be caught.
  for (int code : {0, 1, 101, 150, 1100, 9001}) {
    EXPECT_EQ(JTower::create(code), nullptr) << code;
    EXPECT_EQ(JTower::nameOfKind(code), "") << code;
  }
}

// The cast succeeds for derived classes too, so the two kinds can report PoisonTower and
// FaintTower as their type and still be the inkfish's class underneath. The needle shows that the
// cast does not succeed for just any tower.
TEST(TowerKindCodes, SkeletonAndMermaidShareTheInkfishClass) {
  EXPECT_NE(dynamic_cast<ShitTower*>(JTower::create(900)), nullptr);
  EXPECT_NE(dynamic_cast<ShitTower*>(JTower::create(1000)), nullptr);
  EXPECT_EQ(dynamic_cast<ShitTower*>(JTower::create(800)), nullptr);
}

}  // namespace
