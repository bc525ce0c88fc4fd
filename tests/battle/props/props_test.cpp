// The four props fired through the battle layer: the attack boost on every
// tower for its time, the lives refill and its tear, the rocket that hits
// every living monster once, and which props a level opens.

#include "props_test_support.h"

namespace {

using engine::Vec2;
using props_test::PropsTest;

// Indexes into the prop table, as propUsePress takes them.
constexpr int kBoost = 0, kLives = 1, kRocket = 2;

TEST_F(PropsTest, AttackBoostRaisesEveryTowersDamageForItsSecondsThenDropsBack) {
  play(props_test::kGiftLevel);
  JTower* left = buildAt(2, 1);
  JTower* right = buildAt(8, 1);
  // Read before the boost and used for both towers, which are of the same kind. It has to be above
  // 0, or the boosted and plain values would be equal.
  const int base = left->damage;
  ASSERT_GT(base, 0);
  layer->propUsePress(kBoost);
  for (JTower* tower : {left, right}) {
    EXPECT_EQ(tower->damage, static_cast<int>(base * 1.5)) << "factor 15000 of prop 0";
    EXPECT_FLOAT_EQ(tower->boostTime, 10);
    EXPECT_EQ(armaturesNamed(tower, "attack"), 1);
  }
  // At 60 frames a second the 10 seconds are 600 frames: 595 is just inside, 605 just past.
  frames(595);
  EXPECT_EQ(left->damage, static_cast<int>(base * 1.5)) << "still within its 10 seconds";
  frames(10);
  // The damage has to return exactly. The boosted value is cut to an int, so dividing it back
  // could lose a point: 15 becomes 22, and 22 / 1.5 gives 14.
  EXPECT_EQ(left->damage, base);
  EXPECT_EQ(right->damage, base);
}

TEST_F(PropsTest, LivesPropFillsUpToTenAndItsTearFliesToTheCounterEvenAtTen) {
  play(props_test::kGiftLevel);
  for (int livesBefore : {3, 10}) {
    SCOPED_TRACE(livesBefore);
    // The first pass takes 7 lives and leaves 3. The prop then refills them, so the second pass
    // takes 0 and starts at 10.
    layer->costLife(10 - livesBefore, false);
    ASSERT_EQ(layer->lives, livesBefore);
    layer->propUsePress(kLives);
    EXPECT_EQ(layer->lives, 10);
    EXPECT_EQ(state()["lives"].GetInt(), 10);
    EXPECT_EQ(armaturesNamed(layer->levelTitle, "tear"), 1) << "falls in the middle of the screen";
    // The fall, then the drop's 0.2 s flight, then the star on the counter.
    int starred = framesUntil([&] { return armaturesNamed(layer->gameLayer, "tear2") == 1; });
    // The flight alone is 0.2 s, or 12 frames. A star that never shows gives -1 and fails here
    // too.
    ASSERT_GT(starred, 12) << "only after the fall and the flight";
    EXPECT_EQ(armaturesNamed(layer->levelTitle, "tear"), 0);
    for (const engine::Node* child : layer->gameLayer->children()) {
      auto* star = dynamic_cast<const engine::Armature*>(child);
      if (!star || star->armatureName() != "tear2") continue;
      EXPECT_EQ(star->position(), layer->lifeBadge->position());
      EXPECT_EQ(star->localZOrder(), GameRunLayer::kZEffects);
    }
    EXPECT_GT(framesUntil([&] { return armaturesNamed(layer->gameLayer, "tear2") == 0; }), 0) << "and goes";
  }
}

TEST_F(PropsTest, RocketHitsEveryLivingMonsterOnceAndSparesTheDying) {
  play(props_test::kGiftLevel);
  JEnity* first = summon(props_test::kSnail, {100, 150});
  JEnity* second = summon(props_test::kBigSnail, {200, 150});
  JEnity* dying = summon(props_test::kSnail, {300, 150});
  // 1000 is far more than the small snail's 100 hit points. No frame runs before the rocket, so
  // the dying monster is still on the field when it strikes.
  dying->costHp(1000, layer, 100);
  ASSERT_TRUE(dying->isDead);
  // Read after the killing blow, so any further loss would come from the rocket.
  const float dyingHp = dying->hp;

  layer->propUsePress(kRocket);
  EXPECT_EQ(first->hp, 60) << "40 from prop 2";
  EXPECT_EQ(second->hp, 960);
  EXPECT_EQ(dying->hp, dyingHp);
  EXPECT_EQ(armaturesNamed(layer->gameLayer, "rocket"), 1);

  // No frames run between the rockets, so the damage has to land within the call itself: 60 - 40 -
  // 40 is below 0, and 960 - 80 = 880.
  layer->propUsePress(kRocket);
  layer->propUsePress(kRocket);
  EXPECT_TRUE(first->isDead) << "the third rocket kills the small one";
  EXPECT_EQ(second->hp, 880);
  EXPECT_GT(framesUntil([&] { return armaturesNamed(layer->gameLayer, "rocket") == 0; }), 0);
}

TEST_F(PropsTest, LevelOpensThePropsWhoseLevelItIsAndKeepsThemOpen) {
  // Props 0 and 1 open at level 0, prop 2 at level 1, prop 3 at level 2.
  play(props_test::kGiftLevel);
  UserManger* user = UserManger::shareUserManger();
  EXPECT_TRUE(user->getPropOpen(0));
  EXPECT_TRUE(user->getPropOpen(1));
  EXPECT_FALSE(user->getPropOpen(2));
  EXPECT_FALSE(user->getPropOpen(3));
  // The same user object carries over from level 0, so this shows both what level 1 adds and what
  // it keeps.
  play(props_test::kUfoLevel);
  EXPECT_TRUE(user->getPropOpen(0)) << "stays open on later levels";
  EXPECT_TRUE(user->getPropOpen(2));
  EXPECT_FALSE(user->getPropOpen(3));
}

}  // namespace
