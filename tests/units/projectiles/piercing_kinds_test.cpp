// The shots that fly straight through what they strike: the shark's fin,
// each contact with a chance of a shockwave, and the wind's gust, which a
// surviving obstacle stops.

#include "game/units/fan_bullet.h"
#include "game/units/wind_bullet.h"
#include "kinds_test_support.h"

namespace {

using engine::Vec2;
using kinds_test::kAlways;
using kinds_test::kNever;
using kinds_test::KindTest;

constexpr float kHalfMonster = tower_test::kMonsterSize / 2;
constexpr int kWaveRadius = 40;
// Differs from the 10 points the fins strike with, so a loss of 7 can only come from the wave.
constexpr double kWaveBarrierDamage = 7;

class Piercing : public KindTest {
 protected:
  // The row's order is what the kind reads: the wave's chance in 1/10000, its damage to obstacles,
  // its radius, and a fourth number left at 0 here.
  FanBullet* fin(Vec2 from, Vec2 direction, float damage, double waveChance) {
    return shootAlong<FanBullet>(from, direction, damage, {waveChance, kWaveBarrierDamage, kWaveRadius, 0});
  }
};

// From x = 150, step 66 lands exactly on 480, which still counts as inside. Step 67 reaches 485,
// and step 68 sets removeNow. Each monster's box is crossed over several steps, so 90 hit points
// left means that only the first contact counted.
TEST_F(Piercing, FinStrikesEveryMonsterOnItsWayOnceAndFliesOutOfTheWindow) {
  JEnity* first = addMonster({200, 160}, 0);
  JEnity* second = addMonster({260, 160}, 0);
  FanBullet* bullet = fin({150, 160}, {1, 0}, 10, kNever);
  const int steps = flyOut(bullet, layer, 200);
  EXPECT_FLOAT_EQ(first->hp, 90);
  EXPECT_FLOAT_EQ(second->hp, 90);
  EXPECT_TRUE(bullet->removeNow);
  EXPECT_EQ(steps, 68) << "past the edge at 480 after 67 steps of 5, noticed in the next";
  EXPECT_EQ(bullet->monstersHit.size(), 2u);
}

TEST_F(Piercing, FinFacesItsWay) {
  for (float dx : {1.0f, 0.0f, -1.0f}) {
    // A dx of 0 is paired with dy = 1, so the fin still has a way to fly. Straight up is expected
    // to be flipped like a flight to the right.
    FanBullet* bullet = fin({240, 200}, {dx, dx == 0 ? 1.0f : 0.0f}, 10, kNever);
    bullet->doAction(battle_test::kFrame, 1, layer);
    EXPECT_EQ(bullet->flightSprite->isFlippedX(), dx >= 0) << dx;
  }
}

TEST_F(Piercing, FinFramesFollowTheTowerLevel) {
  for (int level : {0, 1, 2}) {
    FanBullet* bullet = shoot<FanBullet>({240, 200}, 1, {0, 0, 0, 0}, -1, level);
    frames(1);
    // Levels count from 0 but the frame names from 1, so level 2 shows "sharkbulletfly3_1.png".
    const std::string wanted = "sharkbulletfly" + std::to_string(level + 1) + "_1.png";
    EXPECT_EQ(bullet->flightSprite->spriteFrame(), engine::SpriteFrameCache::instance().spriteFrameByName(wanted));
    EXPECT_TRUE(bullet->closingAction) << "the loop keeps the fin until it asks to leave";
  }
}

// A shockwave around a struck monster: the other monster's box edge stands
// `gap` beyond the wave's radius, the crate's box `gap` too.
struct WaveCase {
  double chance;
  float gap;
  bool waved;
};

class FinShockwave : public Piercing, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(FinShockwave, AroundAStruckMonsterHurtsOthersFullyAndObstaclesByTheirOwnDamage) {
  const WaveCase& c = GetParam();
  const engine::Rect crateBox = crate()->box();
  const float crateHp = crate()->hp;
  // The struck monster left of the crate, the other one below it.
  const Vec2 at(crateBox.minX() - kWaveRadius - c.gap, crateBox.midY());
  JEnity* struck = addMonster(at, 0);
  // The centre lies half a monster further down, so the top edge of its box is exactly 40 + gap
  // from the struck monster. The fin flies up, away from it, and leaves any harm to the wave.
  JEnity* other = addMonster(at + Vec2(0, -(kWaveRadius + c.gap + kHalfMonster)), 0);
  FanBullet* bullet = fin(at, {0, 1}, 10, c.chance);
  bullet->doAction(battle_test::kFrame, 1, layer);
  // A loss of 10 and not 20: the wave spares the monster that set it off.
  EXPECT_FLOAT_EQ(struck->hp, 90);
  EXPECT_FLOAT_EQ(other->hp, c.waved ? 90 : 100);
  EXPECT_FLOAT_EQ(crate()->hp, c.waved ? crateHp - kWaveBarrierDamage : crateHp);
}

// Gaps of 0 and 1 bracket the radius: a box touched at exactly 40 is reached, one at 41 is not.
// The last row keeps both in reach, so only the chance holds the wave back.
INSTANTIATE_TEST_SUITE_P(Table, FinShockwave,
                         ::testing::Values(WaveCase{kAlways, 0, true}, WaveCase{kAlways, 1, false},
                                           WaveCase{kNever, 0, false}));

TEST_F(Piercing, MonsterKilledByTheFinMakesNoWaveAndShowsNoHit) {
  // With 10 hit points the strike leaves exactly 0, which already counts as dead. The other
  // monster stands 20 points away, well within a wave of 40.
  JEnity* struck = addMonster({240, 160}, 0, 10);
  JEnity* other = addMonster({260, 160}, 0);
  const size_t children = struck->sprite->childCount();
  FanBullet* bullet = fin({240, 160}, {0, 1}, 10, kAlways);
  bullet->doAction(battle_test::kFrame, 1, layer);
  EXPECT_TRUE(struck->isDead);
  EXPECT_FLOAT_EQ(other->hp, 100);
  EXPECT_LE(struck->sprite->childCount(), children);
}

TEST_F(Piercing, ObstacleDestroyedByTheFinStillMakesItsWave) {
  const engine::Rect rockBox = rock()->box();
  rock()->hp = 5;
  JEnity* beside = addMonster({rockBox.maxX() + kHalfMonster + 10, rockBox.midY()}, 0);
  // Flying up from the block's centre, the fin never touches the monster beside it, whose lost 10
  // points are therefore the wave's.
  FanBullet* bullet = fin(rock()->blockCentre(), {0, 1}, 10, kAlways);
  bullet->doAction(battle_test::kFrame, 1, layer);
  EXPECT_LE(rock()->hp, 0);
  EXPECT_FLOAT_EQ(beside->hp, 90);
  EXPECT_FALSE(bullet->removeNow) << "the fin flies on";
}

TEST_F(Piercing, GustDestroysAWeakObstacleAndFliesOn) {
  const engine::Rect rockBox = rock()->box();
  rock()->hp = 5;
  WindBullet* gust = shootAlong<WindBullet>({rockBox.minX() - 10, rockBox.midY()}, {1, 0}, 10);
  // Twenty steps of 5 carry the gust 100 points, from 10 before the rock to beyond its far side.
  for (int i = 0; i < 20; ++i) gust->doAction(battle_test::kFrame, 1, layer);
  EXPECT_LE(rock()->hp, 0);
  EXPECT_FALSE(gust->removeNow);
  EXPECT_GT(gust->position().x, rockBox.maxX());
}

TEST_F(Piercing, GustStopsAtAStrongObstacleAfterStrikingTheMonsterItOverlapsThere) {
  const engine::Rect crateBox = crate()->box();
  const float crateHp = crate()->hp;
  JEnity* before = addMonster({crateBox.minX() - 60, crateBox.midY()}, 0);
  // Its box straddles the crate's left edge, where the gust ends, so it must be struck although
  // the flight stops there.
  JEnity* onEdge = addMonster({crateBox.minX() + 2, crateBox.midY()}, 0);
  JEnity* behind = addMonster({crateBox.maxX() + 30, crateBox.midY()}, 0);
  WindBullet* gust = shootAlong<WindBullet>({crateBox.minX() - 100, crateBox.midY()}, {1, 0}, 10);
  const int steps = flyOut(gust, layer, 100);
  EXPECT_EQ(steps, 20) << "100 points to the crate's edge";
  EXPECT_FLOAT_EQ(crate()->hp, crateHp - 10);
  EXPECT_FLOAT_EQ(before->hp, 90);
  EXPECT_FLOAT_EQ(onEdge->hp, 90);
  EXPECT_FLOAT_EQ(behind->hp, 100);
  EXPECT_TRUE(gust->removeNow);
  // The gust leaves through removeNow alone; flyOut stops on either flag, so both are checked.
  EXPECT_FALSE(gust->finished);
}

// The gust overlaps each monster for several steps of 5, so a second strike would leave less than
// 90.
TEST_F(Piercing, GustPiercesMonstersStrikingEachOnce) {
  JEnity* first = addMonster({200, 200}, 0);
  JEnity* second = addMonster({230, 200}, 0);
  WindBullet* gust = shootAlong<WindBullet>({150, 200}, {1, 0}, 10);
  flyOut(gust, layer, 200);
  EXPECT_FLOAT_EQ(first->hp, 90);
  EXPECT_FLOAT_EQ(second->hp, 90);
}

}  // namespace
