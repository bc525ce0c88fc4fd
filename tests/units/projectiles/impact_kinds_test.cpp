// The kinds that strike one target and act around it: the inkfish's slows
// (on the struck monster or the whole splash), the mermaid's and the
// shell's stuns (a roll, lengthened but never shortened), the shell's burst
// splashing its own sort only, and the skeleton fish's poison with its four
// fragments that spare what the bone struck.

#include "engine/actions/actions.h"
#include "game/app/sound_ids.h"
#include "game/units/effect_records.h"
#include "game/units/faint_bullet.h"
#include "game/units/poison_bullet.h"
#include "game/units/shit_bullet.h"
#include "game/units/split_bullet.h"
#include "game/units/star_bullet.h"
#include "kinds_test_support.h"

namespace {

using kinds_test::kAlways;
using kinds_test::kNever;
using kinds_test::KindTest;
using engine::Vec2;

// A clear spot for the struck monsters. In this file the shots are created right on top of their
// target, so one step is enough and no flight path has to be worked out.
constexpr Vec2 kStruckAt{240, 160};
// Effect types. Each is given to a shot and is then the key under which the test looks up the
// record in the victim's buffs. Some also choose behaviour: 1 spreads the slow that 0 keeps to one
// monster, and 10 splits where 9 only poisons.
constexpr int kSlow = 0, kSplashSlow = 1, kStun = 3, kMermaidStun = 11, kPoison = 9, kSplittingPoison = 10;
constexpr float kHalfMonster = tower_test::kMonsterSize / 2;

// Puts a shot on its victim by hand and drives it through a single doAction call, so the layer's
// own update plays no part and the numbers checked come from that one strike.
class ImpactKinds : public KindTest {
 protected:
  // A shot fired from its target's own position strikes it in its first step.
  template <class Bullet>
  Bullet* strikeMonster(JEnity* monster, float damage, std::vector<double> params, int effectType) {
    Bullet* bullet = shoot<Bullet>(monster->sprite->position(), damage, std::move(params), effectType);
    // The target is set directly, and it must be set before doAction, which is expected to report
    // the strike by returning true.
    bullet->target = monster;
    EXPECT_TRUE(bullet->doAction(battle_test::kFrame, 1, layer));
    return bullet;
  }

  // The obstacle counterpart, started from the block's centre. It also gives the shot a heading to
  // the right.
  template <class Bullet>
  Bullet* strikeBarrier(JBarrier* barrier, float damage, std::vector<double> params, int effectType) {
    Bullet* bullet = shoot<Bullet>(barrier->blockCentre(), damage, std::move(params), effectType);
    bullet->targetBarrier = barrier;
    bullet->dirX = 1;
    EXPECT_TRUE(bullet->doAction(battle_test::kFrame, 1, layer));
    return bullet;
  }
};

// A neighbour's box edge `gap` points right of the splash radius: 0 touches
// the circle, 1 misses it.
struct SplashCase {
  int effectType;
  float gap;
  bool neighbourSlowed;
};

class InkSplash : public ImpactKinds, public ::testing::WithParamInterface<SplashCase> {};

// The neighbour's centre is half a monster plus 40 plus the gap away, so its near edge is 40 + gap
// from the impact. At gap 0 the edge lies exactly on the circle and counts as reached; at 1 it is
// 41 away and is missed.
TEST_P(InkSplash, SlowsTheStruckMonsterAndWithTypeOneEveryoneWithinTheRadius) {
  const SplashCase& c = GetParam();
  constexpr double kRadius = 40;
  JEnity* struck = addMonster(kStruckAt, 0);
  JEnity* neighbour = addMonster(kStruckAt + Vec2(kHalfMonster + kRadius + c.gap, 0), 0);
  // The parameters used here are the slow's value 3000, its 2 seconds and, last, the splash radius
  // 40.
  strikeMonster<ShitBullet>(struck, 5, {3000, 2, 0, kRadius}, c.effectType);
  const JBUff* slow = findRecord(struck->buffs, c.effectType);
  ASSERT_NE(slow, nullptr);
  EXPECT_FLOAT_EQ(slow->value, 3000);
  EXPECT_FLOAT_EQ(slow->remaining, 2);
  // With type 1 the struck monster lies inside its own splash as well, so a second record here
  // would mean it had been slowed twice.
  EXPECT_EQ(struck->buffs.size(), 1u) << "one record per type, the struck monster included once";
  EXPECT_EQ(findRecord(neighbour->buffs, c.effectType) != nullptr, c.neighbourSlowed);
  EXPECT_FLOAT_EQ(struck->hp, 95);
  EXPECT_FLOAT_EQ(neighbour->hp, 100) << "the splash slows, it does not hurt";
}

// The last row puts the neighbour's edge 20 points from the impact, well within the radius, yet
// expects no slow: the type decides whether there is a splash, not the distance.
INSTANTIATE_TEST_SUITE_P(Table, InkSplash,
                         ::testing::Values(SplashCase{kSplashSlow, 0, true}, SplashCase{kSplashSlow, 1, false},
                                           SplashCase{kSlow, 0, false}, SplashCase{kSlow, -20, false}));

// A stun roll either changes nothing or stuns for at least its duration.
struct StunCase {
  double chance;
  float existing;  // seconds of stun already on the monster, 0 for none
  float remainingAfter;
  int stunSounds;
};

// Runs one table against two kinds of shot. Each test first plants any earlier stun under the same
// type the shot uses, then strikes, then checks the record left behind.
class Stuns : public ImpactKinds, public ::testing::WithParamInterface<StunCase> {
 protected:
  void givePriorStun(JEnity* monster, int type) {
    if (GetParam().existing <= 0) return;
    // The odd value 1234 marks the earlier record, so the check can tell whether it was kept or
    // replaced.
    addStun(monster, type, 1234, GetParam().existing, 0);
    // Forgets whatever the earlier stun played, so that the later sound count covers the strike
    // alone.
    effects.clear();
  }

  void expectStun(JEnity* monster, int type) {
    const StunCase& c = GetParam();
    const JBUff* stun = findRecord(monster->buffs, type);
    // A remaining time of 0 in the table stands for no record at all, not for one that has run
    // out.
    if (c.remainingAfter == 0) {
      EXPECT_EQ(stun, nullptr);
    } else {
      ASSERT_NE(stun, nullptr);
      EXPECT_FLOAT_EQ(stun->remaining, c.remainingAfter);
      // A fresh stun stores the chance it was rolled with as its value. When an earlier stun is
      // lengthened only the time changes, so 1234 must still be there.
      EXPECT_FLOAT_EQ(stun->value, c.existing > 0 ? 1234 : static_cast<float>(c.chance)) << "the value stays";
      ASSERT_TRUE(stun->display);
      EXPECT_EQ(stun->display->parent(), monster->sprite.get());
    }
    EXPECT_EQ(timesPlayed(6000), c.stunSounds);
  }
};

TEST_P(Stuns, MermaidHeartStunsByChanceAndOnlyLengthens) {
  JEnity* monster = addMonster(kStruckAt, 0);
  givePriorStun(monster, kMermaidStun);
  strikeMonster<FaintBullet>(monster, 5, {GetParam().chance, 1.5, 0, 0}, kMermaidStun);
  expectStun(monster, kMermaidStun);
}

TEST_P(Stuns, ShellBurstStunsByChanceAndOnlyLengthens) {
  JEnity* monster = addMonster(kStruckAt, 0);
  givePriorStun(monster, kStun);
  // The splash damage is 0 and the radius 10, which leaves the stun roll as the part under test.
  strikeMonster<StarBullet>(monster, 5, {0, 10, GetParam().chance, 1.5}, kStun);
  expectStun(monster, kStun);
}

// With a stun of 1.5 s: over 0.5 s left it raises the time to 1.5, over 3 s left it changes
// nothing. The sound belongs to a new stun only, so both of those rows expect 0 sounds.
INSTANTIATE_TEST_SUITE_P(Table, Stuns,
                         ::testing::Values(StunCase{kNever, 0, 0, 0}, StunCase{kAlways, 0, 1.5f, 1},
                                           StunCase{kNever, 0.5f, 0.5f, 0}, StunCase{kAlways, 0.5f, 1.5f, 0},
                                           StunCase{kAlways, 3, 3, 0}));

TEST_F(ImpactKinds, MermaidStunWithAnotherEffectTypeIsThatType) {
  JEnity* monster = addMonster(kStruckAt, 0);
  strikeMonster<FaintBullet>(monster, 5, {kAlways, 1, 0, 0}, 12);
  EXPECT_NE(findRecord(monster->buffs, 12), nullptr);
}

TEST_F(ImpactKinds, ShellWithoutTheStunEffectNeverStuns) {
  JEnity* monster = addMonster(kStruckAt, 0);
  // The chance is certain, so only the effect type -1 can be what holds the stun back.
  strikeMonster<StarBullet>(monster, 5, {0, 10, kAlways, 1.5}, -1);
  EXPECT_TRUE(monster->buffs.empty());
}

// The splash radius 40 around the struck monster's centre; the other
// monster's box edge stands `gap` beyond it.
struct BurstCase {
  float gap;
  bool splashed;
};

class ShellBurstOnMonster : public ImpactKinds, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ShellBurstOnMonster, SplashesOtherMonstersWithinTheRadiusAndNoObstacle) {
  const BurstCase& c = GetParam();
  // Beside the crate, which the splash circle reaches but must spare.
  const engine::Rect crateBox = crate()->box();
  // The struck monster's right edge ends 5 points short of the crate, while the other monster is
  // placed on the far side, away from it.
  const Vec2 at(crateBox.minX() - kHalfMonster - 5, crateBox.midY());
  const float crateHp = crate()->hp;
  JEnity* struck = addMonster(at, 0);
  JEnity* other = addMonster(at - Vec2(kHalfMonster + 40 + c.gap, 0), 0);
  StarBullet* shell = strikeMonster<StarBullet>(struck, 30, {7, 40, kAlways, 2}, kStun);
  // 100 - 30 = 70: the struck monster takes the direct damage but not the 7 of the splash on top.
  // The other one takes just the 7.
  EXPECT_FLOAT_EQ(struck->hp, 70);
  EXPECT_FLOAT_EQ(other->hp, c.splashed ? 93 : 100);
  EXPECT_EQ(findRecord(other->buffs, kStun) != nullptr, c.splashed);
  EXPECT_NE(findRecord(struck->buffs, kStun), nullptr);
  EXPECT_FLOAT_EQ(crate()->hp, crateHp);
  EXPECT_TRUE(shell->finished);
  EXPECT_EQ(shell->position(), at);
}

INSTANTIATE_TEST_SUITE_P(Boundary, ShellBurstOnMonster, ::testing::Values(BurstCase{0, true}, BurstCase{1, false}));

// From the crate's centre (360, 80) the rock's nearest corner (120, 240) lies
// between 288 and 289 points away.
TEST_F(ImpactKinds, ShellBurstOnAnObstacleSplashesObstaclesWithinTheRadiusAndNoMonster) {
  // The corner is 240 across and 160 up from the centre, and the root of 240² + 160² = 83200 is
  // about 288.4, so 288 falls short and 289 reaches it.
  for (double radius : {288.0, 289.0}) {
    // Read anew on each pass, because the crate has already lost 20 points to the first shell.
    const float crateHp = crate()->hp, rockHp = rock()->hp;
    JEnity* beside = addMonster(crate()->blockCentre() + Vec2(0, 50), 0);
    strikeBarrier<StarBullet>(crate(), 20, {9, radius, kAlways, 2}, kStun);
    EXPECT_FLOAT_EQ(crate()->hp, crateHp - 20);
    EXPECT_FLOAT_EQ(rock()->hp, radius == 289 ? rockHp - 9 : rockHp) << radius;
    EXPECT_FLOAT_EQ(beside->hp, 100);
    EXPECT_TRUE(beside->buffs.empty());
  }
}

TEST_F(ImpactKinds, ShellBurstPlaysWhereItStruckAndLeavesWhenItHasPlayed) {
  JEnity* monster = addMonster(kStruckAt, 0);
  StarBullet* shell = strikeMonster<StarBullet>(monster, 5, {0, 10, kNever, 0}, kStun);
  ASSERT_TRUE(shell->closingAction);
  EXPECT_TRUE(shell->isVisible());
  EXPECT_EQ(shell->rotation(), 0);
  // Keeps the shell alive after the layer lets go of it, since its parent is still read below.
  engine::RefPtr<JBullet> held(shell);
  layer->levelTitle->paused = false;
  // 30 frames fall short of the burst's length and the 20 after them carry it past the end, so the
  // two checks bracket the moment of removal.
  frames(30);
  EXPECT_EQ(shell->parent(), layer->gameLayer) << "the burst lasts 0.7 s";
  frames(20);
  EXPECT_EQ(shell->parent(), nullptr);
  EXPECT_TRUE(std::none_of(layer->bullets.begin(), layer->bullets.end(),
                           [&](const auto& b) { return b.get() == shell; }));
}

TEST_F(ImpactKinds, BonePoisonsTheMonsterAndTheObstacleItStrikes) {
  JEnity* monster = addMonster(kStruckAt, 0);
  strikeMonster<PoisonBullet>(monster, 5, {20, 3, 0, 0}, kPoison);
  const JBUff* onMonster = findRecord(monster->buffs, kPoison);
  ASSERT_NE(onMonster, nullptr);
  EXPECT_FLOAT_EQ(onMonster->value, 20);
  EXPECT_FLOAT_EQ(onMonster->remaining, 3);
  EXPECT_EQ(onMonster->display->parent(), monster->sprite.get());

  strikeBarrier<PoisonBullet>(crate(), 5, {20, 3, 0, 0}, kPoison);
  const JBUff* onCrate = findRecord(crate()->buffs, kPoison);
  ASSERT_NE(onCrate, nullptr);
  // On a monster the poison's display is a child of its sprite; for an obstacle it hangs in the
  // game layer, so it needs a position and a z order of its own there.
  EXPECT_EQ(onCrate->display->parent(), layer->gameLayer);
  EXPECT_EQ(onCrate->display->localZOrder(), PoisonBullet::kBarrierPoisonZ);
  EXPECT_EQ(onCrate->display->position(), crate()->blockCentre());
  EXPECT_TRUE(bulletsOf<SplitBullet>().empty()) << "only type 10 splits";
}

TEST_F(ImpactKinds, BoneReachingACrumbledObstacleLeavesNoPoisonThere) {
  // The rock is destroyed before the shot arrives. The strike still has to be reported as done,
  // but no record may be added.
  rock()->costHp(10000, layer);
  strikeBarrier<PoisonBullet>(rock(), 5, {20, 3, 0, 0}, kPoison);
  EXPECT_EQ(findRecord(rock()->buffs, kPoison), nullptr);
}

TEST_F(ImpactKinds, BoneOfTypeTenSplitsIntoFourFragmentsThatSpareTheMonsterItStruck) {
  JEnity* struck = addMonster(kStruckAt, 0);
  // One monster to the right of the impact, in the path of the 90° fragment.
  JEnity* right = addMonster(kStruckAt + Vec2(60, 0), 0);
  strikeMonster<PoisonBullet>(struck, 10, {20, 3, 0, 0}, kSplittingPoison);
  EXPECT_EQ(timesPlayed(sound_id::kSkeletonChange), 1);
  std::vector<SplitBullet*> fragments = bulletsOf<SplitBullet>();
  ASSERT_EQ(fragments.size(), 4u);
  // Headings turn clockwise from straight up, which is why x takes the sine and y the cosine: 90
  // gives (1, 0), to the right.
  const float headings[] = {0, 90, 180, 270};
  for (size_t i = 0; i < fragments.size(); ++i) {
    EXPECT_EQ(fragments[i]->position(), kStruckAt);
    EXPECT_FLOAT_EQ(fragments[i]->rotation(), headings[i]);
    EXPECT_NEAR(fragments[i]->dirX, std::sin(headings[i] * 3.14159265f / 180), 1e-5);
    EXPECT_NEAR(fragments[i]->dirY, std::cos(headings[i] * 3.14159265f / 180), 1e-5);
    // Each fragment carries the bone's full damage, not a quarter of it.
    EXPECT_FLOAT_EQ(fragments[i]->damage, 10);
    EXPECT_EQ(fragments[i]->effectType, kSplittingPoison);
  }
  for (int frame = 0; frame < 30; ++frame) {
    // The fragments start inside the struck monster, so they would hit it at once if they did not
    // spare it. Only they are stepped, so the monsters stay where they were put.
    for (SplitBullet* fragment : fragments) fragment->doAction(battle_test::kFrame, 1, layer);
  }
  EXPECT_FLOAT_EQ(struck->hp, 90) << "struck by the bone only";
  EXPECT_FLOAT_EQ(right->hp, 90);
  EXPECT_NE(findRecord(right->buffs, kSplittingPoison), nullptr);
  EXPECT_TRUE(fragments[1]->finished);
  EXPECT_EQ(bulletsOf<SplitBullet>().size(), 4u) << "fragments never split again";
}

TEST_F(ImpactKinds, BoneSplittingOnAnObstacleSparesThatObstacle) {
  const float hpBefore = crate()->hp;
  strikeBarrier<PoisonBullet>(crate(), 10, {20, 3, 0, 0}, kSplittingPoison);
  std::vector<SplitBullet*> fragments = bulletsOf<SplitBullet>();
  ASSERT_EQ(fragments.size(), 4u);
  // Ten steps of 5 points take every fragment out of the crate's box, and
  // none out of the window.
  for (int frame = 0; frame < 10; ++frame) {
    for (SplitBullet* fragment : fragments) fragment->doAction(battle_test::kFrame, 1, layer);
  }
  EXPECT_FLOAT_EQ(crate()->hp, hpBefore - 10);
  // Unfinished means that a fragment neither struck the crate on its way out nor left the window:
  // the downward one goes from about y = 80 to 30.
  for (SplitBullet* fragment : fragments) EXPECT_FALSE(fragment->finished);
}

TEST_F(ImpactKinds, FragmentStrikesAnObstacleWithPoisonAndFliesOverACrumbledOne) {
  const engine::Rect rockBox = rock()->box();
  const Vec2 start(rockBox.minX() - 20, rockBox.midY());
  const float hpBefore = rock()->hp;
  SplitBullet* fragment = shootAlong<SplitBullet>(start, {1, 0}, 10, {20, 3, 0, 0});
  // This fragment is made directly, not by a splitting bone, so it has nothing to spare and takes
  // its effect type by hand.
  fragment->effectType = kSplittingPoison;
  flyOut(fragment, layer, 60);
  EXPECT_FLOAT_EQ(rock()->hp, hpBefore - 10);
  const JBUff* poison = findRecord(rock()->buffs, kSplittingPoison);
  ASSERT_NE(poison, nullptr);
  EXPECT_EQ(poison->display->localZOrder(), SplitBullet::kBarrierPoisonZ);

  rock()->costHp(10000, layer);
  SplitBullet* later = shootAlong<SplitBullet>(start, {1, 0}, 10, {20, 3, 0, 0});
  // 20 steps of 5 points make 100: the first 20 points reach the rock's edge and the rest carry
  // the fragment across and beyond it.
  for (int frame = 0; frame < 20; ++frame) later->doAction(battle_test::kFrame, 1, layer);
  EXPECT_FALSE(later->finished);
  EXPECT_GT(later->position().x, rockBox.maxX());
}

}  // namespace
