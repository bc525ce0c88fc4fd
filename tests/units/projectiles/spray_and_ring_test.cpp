// The sea urchin's needles, which strike everything they overlap in the
// frame of contact and vanish, and the tortoise's ring, which strikes every
// monster and obstacle within the tower's range once while it grows and
// fades after about a third of a second at any game speed.

#include "game/units/needle_bullet.h"
#include "game/units/sun_bullet.h"
#include "game/units/sun_tower.h"
#include "kinds_test_support.h"

namespace {

using engine::Vec2;
using kinds_test::KindTest;

constexpr Vec2 kTowerAt{200, 200};
constexpr int kTortoise = 300;  // range 100, ring growing 200 points a second
// Half the side of a monster's square box. Adding it to a distance turns a wanted position of the
// box's near edge into the centre that addMonster takes.
constexpr float kHalfMonster = tower_test::kMonsterSize / 2;

class Needles : public KindTest {};

TEST_F(Needles, NeedleOverlappingTwoMonstersStrikesBothInThatFrameAndVanishes) {
  // The two boxes overlap between x = 235 and 255, so a single contact point can lie in both. The
  // third box begins at 285, well past the needle's tip.
  JEnity* first = addMonster({240, 160}, 0);
  // Eight hit points are fewer than the needle's 10 damage, so this one dies while the first drops
  // from 100 to 90.
  JEnity* second = addMonster({250, 165}, 0, 8);
  JEnity* apart = addMonster({300, 160}, 0);
  // A step of 5 from 231 reaches 236, inside both boxes (225 … 255 and
  // 235 … 265) at once.
  NeedleBullet* needle = shootAlong<NeedleBullet>({231, 160}, {1, 0}, 10);
  // Taken before the strike, because the mark of the hit is recognised only as one more child of
  // the monster's sprite.
  const size_t firstChildren = first->sprite->childCount();
  EXPECT_TRUE(needle->doAction(battle_test::kFrame, 1, layer));
  EXPECT_FLOAT_EQ(first->hp, 90);
  EXPECT_TRUE(second->isDead);
  EXPECT_FLOAT_EQ(apart->hp, 100);
  EXPECT_TRUE(needle->removeNow);
  // A needle that hits goes by removeNow alone. The ring, by contrast, has finished set as well
  // when its life runs out.
  EXPECT_FALSE(needle->finished);
  EXPECT_EQ(first->sprite->childCount(), firstChildren + 1) << "the survivor shows the hit";
}

TEST_F(Needles, NeedleStrikesAnObstacleAndAMonsterOverItTogether) {
  const Vec2 centre = crate()->blockCentre();
  const float hpBefore = crate()->hp;
  JEnity* monster = addMonster(centre, 0);
  // The needle starts one step of 5 short of the centre, so its first step lands on the middle of
  // both the crate and the monster.
  NeedleBullet* needle = shootAlong<NeedleBullet>(centre - Vec2(5, 0), {1, 0}, 10);
  EXPECT_TRUE(needle->doAction(battle_test::kFrame, 1, layer));
  EXPECT_FLOAT_EQ(crate()->hp, hpBefore - 10);
  EXPECT_FLOAT_EQ(monster->hp, 90);
  EXPECT_TRUE(needle->removeNow);
}

TEST_F(Needles, NeedleThatTouchesNothingFliesStraightWithoutHoming) {
  JEnity* aside = addMonster({240, 260}, 0);
  NeedleBullet* needle = shootAlong<NeedleBullet>({100, 160}, {1, 0}, 10);
  // The target is set by hand to a monster 100 points off the line of flight. A projectile that
  // homed would leave y = 160.
  needle->target = aside;
  // Twenty steps of 5 points carry the needle from x = 100 to 200, and each returns false because
  // nothing was touched.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(needle->doAction(battle_test::kFrame, 1, layer));
  EXPECT_FLOAT_EQ(needle->position().y, 160);
  EXPECT_NEAR(needle->position().x, 200, 1e-3);
  EXPECT_FLOAT_EQ(aside->hp, 100);
}

class Ring : public KindTest {
 protected:
  // Builds a tower and takes the ring straight from creatBullet, so the shot timer plays no part.
  // The crazy flag and the range must be set before that call, because the new ring already has
  // its form and range from the tower.
  sunBullet* fireRing(bool crazy = false) {
    auto* tower = dynamic_cast<sunTower*>(buildTower(kTortoise, kTowerAt));
    if (crazy) {
      tower->isCrazy = true;
      tower->range = 120;
    }
    return dynamic_cast<sunBullet*>(tower->creatBullet(layer, 0));
  }

  // One frame of the battle for the ring: its step, then the actions.
  void stepRing(sunBullet* ring, int speedFactor = 1) {
    ring->doAction(battle_test::kFrame, speedFactor, layer);
    frames(1);
  }
};

TEST_F(Ring, RingStandsOnTheTowerWithEightPiecesOfItsForm) {
  for (bool crazy : {false, true}) {
    sunBullet* ring = fireRing(crazy);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->position(), kTowerAt + Vec2(20, 20));
    EXPECT_EQ(ring->ringRange, crazy ? 120 : 100);
    EXPECT_EQ(ring->crazyRing, crazy);
    EXPECT_EQ(ring->rotation(), 0);
    ASSERT_EQ(ring->pieces.size(), 8u);
    const std::string frame = crazy ? "tortoisebulletfly2_1.png" : "tortoisebulletfly1_1.png";
    EXPECT_EQ(ring->pieces[0]->spriteFrame(), engine::SpriteFrameCache::instance().spriteFrameByName(frame));
    // The pieces stand at 45, 90 and so on up to 360 degrees, so index 1 is the one pointing right
    // and index 7 the one pointing up.
    for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(ring->pieces[i]->rotation(), 45.0f * (i + 1));
  }
}

TEST_F(Ring, RingPiecesSpreadToTheEdgeOfTheTowersRange) {
  sunBullet* ring = fireRing(true);
  EXPECT_NEAR(ring->pieces[1]->position().x, 20, 1e-3) << "the 90 degree piece starts 20 out";
  EXPECT_NEAR(ring->pieces[1]->position().y, 0, 1e-3);
  // The spread lasts 0.32 s, or 19.2 frames. Twenty frames complete it and still stop short of the
  // 21st, in which the ring ends.
  frames(20);
  EXPECT_NEAR(ring->pieces[1]->position().x, 100, 1e-3) << "range 120 less 20";
  EXPECT_NEAR(ring->pieces[1]->position().y, 0, 1e-3);
}

TEST_F(Ring, RingStrikesEveryoneInRangeOnceIncludingLateComersWhileItGrows) {
  sunBullet* ring = fireRing();
  // Box edges: at range (touching the circle) and one point beyond it.
  JEnity* atEdge = addMonster(kTowerAt + Vec2(100 + kHalfMonster, 0), 0);
  JEnity* beyond = addMonster(kTowerAt + Vec2(-101 - kHalfMonster, 0), 0);
  JEnity* lateComer = addMonster(kTowerAt + Vec2(0, 200), 0);
  // One step is enough to hurt the monster at the edge, although the ring's radius is then only
  // 23. The strike goes by the tower's full range and not by how far the ring has visibly grown.
  stepRing(ring);
  EXPECT_FLOAT_EQ(atEdge->hp, 90);
  EXPECT_FLOAT_EQ(beyond->hp, 100);
  lateComer->sprite->setPosition(kTowerAt + Vec2(0, 50));
  // The five further steps would cost the edge monster 50 more hit points if the ring did not
  // remember whom it had struck.
  for (int i = 0; i < 5; ++i) stepRing(ring);
  EXPECT_FLOAT_EQ(lateComer->hp, 90);
  EXPECT_FLOAT_EQ(atEdge->hp, 90) << "struck once";
  EXPECT_EQ(ring->monstersHit.size(), 2u);
}

TEST_F(Ring, RingStopsStrikingOnceItsRadiusReachesTheEdge) {
  sunBullet* ring = fireRing();
  JEnity* lateComer = addMonster(kTowerAt + Vec2(0, 200), 0);
  int frame = 0;
  // The radius starts at 20 and must reach 100 - 20 = 80. The limit of 60 frames keeps a ring that
  // stops growing from hanging the test.
  while (ring->ringRadius < ring->ringRange - 20 && frame < 60) {
    stepRing(ring);
    ++frame;
  }
  EXPECT_EQ(frame, 20) << "60 points, 3.33 a frame kept as 3";
  lateComer->sprite->setPosition(kTowerAt + Vec2(0, 50));
  stepRing(ring);
  EXPECT_FLOAT_EQ(lateComer->hp, 100);
}

TEST_F(Ring, RingStrikesObstaclesInRangeOnce) {
  // The crate's centre is 60 points from the tower, inside the range of 100. Ten steps take the
  // radius only from 20 to 50, so the ring is still striking throughout.
  auto* tower = dynamic_cast<sunTower*>(buildTower(kTortoise, crate()->blockCentre() + Vec2(0, 60)));
  auto* ring = dynamic_cast<sunBullet*>(tower->creatBullet(layer, 0));
  const float hpBefore = crate()->hp;
  for (int i = 0; i < 10; ++i) stepRing(ring);
  EXPECT_FLOAT_EQ(crate()->hp, hpBefore - 10);
  EXPECT_FLOAT_EQ(rock()->hp, rock()->maxHp) << "out of range";
}

// The radius grows with the game speed, the ring's life is real time.
TEST_F(Ring, RingGrowsTwiceAsFastAtDoubleSpeedAndEndsAfterAThirdOfASecondEither) {
  for (int speedFactor : {1, 2}) {
    sunBullet* ring = fireRing();
    // The layer may let go of the ring when it ends, so this reference keeps removeNow and
    // finished readable afterwards.
    engine::RefPtr<JBullet> held(ring);
    stepRing(ring, speedFactor);
    // The growth per frame loses its fraction: 3.33 becomes 3 at speed 1 and 6.67 becomes 6 at
    // speed 2, each added to the starting 20.
    EXPECT_EQ(ring->ringRadius, speedFactor == 1 ? 23 : 26);
    int frame = 1;
    while (!ring->removeNow && frame < 60) {
      stepRing(ring, speedFactor);
      ++frame;
    }
    EXPECT_TRUE(ring->finished);
    // The life of 0.34 s is 20.4 frames, so it runs out in the 21st at either speed.
    EXPECT_EQ(frame, 21) << "0.32 s spread, 0.02 s fade, at speed " << speedFactor;
  }
}

}  // namespace
