// The whale's beam on the battle's own loop: its damage ticks on game time,
// the greedy links by walked distance, links dropped when their monster
// dies or leaves, the beam's end when the target leaves range or the tower
// changes target, and never two beams of one tower.

#include "game/units/chain_atk_bullet.h"
#include "game/units/chain_atk_tower.h"
#include "game/battle/monster_born.h"
#include "kinds_test_support.h"

namespace {

using engine::Vec2;
using kinds_test::KindTest;

constexpr int kWhale = 500;  // range 100, damage 10, 2 links of 2 hit points, no critical
constexpr Vec2 kTowerAt{200, 160};
// Far more hit points than the beam can take away in a test, so a monster dies only where a test
// kills it.
constexpr int kLots = 100000;

// Puts one whale on a field without waves and lets the battle's loop run, so that shots, target
// choice and beam steps happen in their real order whenever a test calls frames.
class WhaleChain : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    // Only the test's monsters: nothing spawns, and the battle's loop runs.
    layer->spawnQueue.clear();
    layer->levelTitle->paused = false;
    whale = dynamic_cast<ChainAtkTower*>(buildTower(kWhale, kTowerAt));
  }

  // Adds a monster that cannot walk. Its place on the field and its walked distance are given
  // separately and stay fixed: the place decides whether the tower reaches it, the distance how
  // near it is to others for linking.
  JEnity* standing(Vec2 at, int distance, int hitPoints = kLots) {
    JEnity* monster = addMonster(at, distance, hitPoints);
    monster->setMoveSpeed(0);
    return monster;
  }

  std::vector<ChainAtkBullet*> chains() const { return bulletsOf<ChainAtkBullet>(); }

  // Records a failure unless exactly one beam is live, but still returns. ASSERT macros cannot be
  // used in a function that returns a value, so callers have to check for null.
  ChainAtkBullet* onlyChain() const {
    std::vector<ChainAtkBullet*> live = chains();
    EXPECT_EQ(live.size(), 1u);
    return live.empty() ? nullptr : live.front();
  }

  // The monsters the links join, in chain order.
  std::vector<const JEnity*> linked() const {
    std::vector<const JEnity*> monsters;
    if (ChainAtkBullet* chain = onlyChain()) {
      // A link keeps its monster in from, while an entry in beams uses from and to for the two
      // ends of the drawn beam.
      for (const ChainLinkSp& link : chain->links) monsters.push_back(link.from.get());
    }
    return monsters;
  }

  ChainAtkTower* whale = nullptr;
};

// The frames, counted from 1, in which the target loses hit points at the given game speed.
struct TickCase {
  int speedFactor;
  std::vector<int> tickFrames;
};

class WhaleTicks : public WhaleChain, public ::testing::WithParamInterface<TickCase> {};

// The beam is fired in frame 1 and steps from frame 2; 0.3 s of game time is
// 18 of its steps at speed 1 and 9 at speed 2.
TEST_P(WhaleTicks, DamageComesEveryThreeTenthsOfASecondOfGameTime) {
  layer->levelTitle->speedFactor = GetParam().speedFactor;
  JEnity* target = standing(kTowerAt + Vec2(0, 50), 10);
  std::vector<int> ticks;
  float hp = target->hp;
  for (int frame = 1; frame <= 60; ++frame) {
    frames(1);
    if (target->hp < hp) ticks.push_back(frame);
    hp = target->hp;
  }
  EXPECT_EQ(ticks, GetParam().tickFrames);
  // Checks the size of the ticks as well as their number: three ticks at speed 1 must have cost
  // exactly 30.
  EXPECT_FLOAT_EQ(target->hp, kLots - 10.0f * ticks.size());
}

// The first tick is in frame 1 + 18 = 19 at speed 1 and 1 + 9 = 10 at speed 2. Later ones follow
// at the same spacing of 18 or 9 frames.
INSTANTIATE_TEST_SUITE_P(Speeds, WhaleTicks,
                         ::testing::Values(TickCase{1, {19, 37, 55}}, TickCase{2, {10, 19, 28, 37, 46, 55}}));

TEST_F(WhaleChain, LinksJumpToTheClosestWalkedDistanceWhereverTheMonstersStand) {
  JEnity* a = standing(kTowerAt + Vec2(0, 50), 100);
  // Out of the tower's range, across the field.
  JEnity* b = standing({440, 40}, 90);
  JEnity* c = standing({30, 300}, 50);
  // This one loses both times. From a (100) the gaps are 10 to b, 50 to c and 100 to this monster,
  // so b is taken. From b (90) they are 40 to c and 110 to this one, so c is taken and both links
  // are used up.
  standing({440, 300}, 200);
  // The beam is fired in the first frame and makes its links in its first step, in the second.
  frames(2);
  EXPECT_EQ(linked(), (std::vector<const JEnity*>{b, c}));
  ChainAtkBullet* chain = onlyChain();
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->beams.size(), 2u);
  EXPECT_EQ(chain->beams[0].from.get(), a);
  EXPECT_EQ(chain->beams[0].to.get(), b);
  EXPECT_EQ(chain->beams[1].from.get(), b);
  EXPECT_EQ(chain->beams[1].to.get(), c);
  for (const ChainLinkSp& beam : chain->beams) {
    EXPECT_EQ(beam.beamSprite->parent(), layer->gameLayer);
    EXPECT_EQ(beam.beamSprite->localZOrder(), ChainAtkBullet::kZBeam);
  }
  // The beam to b is stretched over the distance from a to b.
  const engine::Sprite* beam = chain->beams[0].beamSprite.get();
  EXPECT_NEAR(beam->scaleY() * beam->contentSize().height, a->sprite->position().distance(b->sprite->position()),
              1e-2);
  // The sprite is placed at the midpoint of its two ends, so the stretching reaches both.
  EXPECT_EQ(beam->position(), (a->sprite->position() + b->sprite->position()) * 0.5f);
}

TEST_F(WhaleChain, EachTickHurtsTheTargetByTheDamageAndEachLinkByTheLinkDamage) {
  JEnity* a = standing(kTowerAt + Vec2(0, 50), 100);
  JEnity* b = standing({440, 40}, 90);
  JEnity* c = standing({30, 300}, 50);
  JEnity* unlinked = standing({440, 300}, 200);
  // Twenty frames hold just the tick of frame 19. The next would come in frame 37.
  frames(20);
  EXPECT_FLOAT_EQ(a->hp, kLots - 10);
  EXPECT_FLOAT_EQ(b->hp, kLots - 2);
  EXPECT_FLOAT_EQ(c->hp, kLots - 2);
  EXPECT_FLOAT_EQ(unlinked->hp, kLots);
}

TEST_F(WhaleChain, WithoutTheLinkingEffectOnlyTheTargetIsHurt) {
  // Set before the first frame, because the tower hands its effect to the beam when it fires.
  whale->effectType = -1;
  JEnity* a = standing(kTowerAt + Vec2(0, 50), 100);
  JEnity* b = standing({440, 40}, 90);
  frames(20);
  EXPECT_TRUE(linked().empty());
  EXPECT_FLOAT_EQ(a->hp, kLots - 10);
  EXPECT_FLOAT_EQ(b->hp, kLots);
}

TEST_F(WhaleChain, CriticalTickMultipliesOnlyTheTargetsDamageToAWholeNumber) {
  whale->bulletParams = {1.55, 10000, 0, 2};
  JEnity* a = standing(kTowerAt + Vec2(0, 50), 100);
  JEnity* b = standing({440, 40}, 90);
  frames(20);
  // The product is 15.5 and its fraction is dropped, not rounded up to 16. The link's 2 points are
  // not multiplied.
  EXPECT_FLOAT_EQ(a->hp, kLots - 15) << "10 x 1.55 kept as 15";
  EXPECT_FLOAT_EQ(b->hp, kLots - 2);
}

TEST_F(WhaleChain, LinkWhoseMonsterDiedOrLeftIsDroppedForTheNextClosest) {
  standing(kTowerAt + Vec2(0, 50), 100);
  JEnity* b = standing({440, 40}, 90);
  JEnity* c = standing({30, 300}, 50);
  JEnity* d = standing({440, 300}, 200);
  // At first this monster is too far to be linked: its gap is 80 from the target and 70 from b,
  // where c is only 40 from b.
  JEnity* e = standing({30, 40}, 20);
  frames(2);
  ASSERT_EQ(linked(), (std::vector<const JEnity*>{b, c}));
  // b dies through the ordinary loss of hit points. Further down, c is taken out of the layer's
  // list without dying, so both ways of losing a linked monster are covered.
  b->costHp(kLots, layer, 0);
  frames(1);
  EXPECT_EQ(linked(), (std::vector<const JEnity*>{c, e})) << "from the target: c (50 away), then e (30 from c)";
  // The layer's reference to c ends here, so c must not be read through its pointer afterwards.
  std::erase_if(layer->monsters, [c](const auto& m) { return m.get() == c; });
  frames(1);
  // With b and c gone, the chain starts again from the target at 100: e is 80 away and d 100, so e
  // comes first and d is all that is left.
  EXPECT_EQ(linked(), (std::vector<const JEnity*>{e, d}));
  ChainAtkBullet* chain = onlyChain();
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->beams.size(), 2u) << "the beams to the dead and the gone are taken down";
}

TEST_F(WhaleChain, TargetLeavingRangeEndsTheBeamAtOnceAndTheTowerChoosesAgain) {
  JEnity* a = standing(kTowerAt + Vec2(0, 50), 100);
  standing({440, 40}, 90);
  frames(2);
  ChainAtkBullet* chain = onlyChain();
  ASSERT_NE(chain, nullptr);
  // The layer drops the beam within the next frame. These references keep the beam and its sprites
  // alive so that their state can be checked afterwards.
  engine::RefPtr<JBullet> held(chain);
  std::vector<engine::RefPtr<engine::Sprite>> beams;
  for (const ChainLinkSp& beam : chain->beams) beams.push_back(beam.beamSprite);
  a->sprite->setPosition(kTowerAt + Vec2(0, 200));
  frames(1);
  EXPECT_TRUE(chain->removeNow);
  EXPECT_TRUE(chains().empty());
  EXPECT_FALSE(whale->chainActive);
  // The other monster stands more than 240 points away, so the tower finds no new target within
  // its range of 100.
  EXPECT_EQ(whale->target.get(), nullptr);
  for (const auto& beam : beams) EXPECT_EQ(beam->parent(), nullptr);
}

TEST_F(WhaleChain, ChangingTargetReleasesTheBeamAndTheNextShotBindsTheNewOne) {
  JEnity* a = standing(kTowerAt + Vec2(0, 50), 100);
  JEnity* marked = standing(kTowerAt + Vec2(0, -50), 10);
  frames(2);
  ASSERT_NE(onlyChain(), nullptr);
  EXPECT_EQ(onlyChain()->target.get(), a);
  // Until now the tower held on to a, which has walked farther. Selecting the other monster makes
  // the tower change its target.
  marked->setSelected(true);
  int framesWithoutBeam = 0;
  // Ninety frames are 1.5 s, longer than the whale's interval of one second, so the next shot
  // falls within them.
  for (int frame = 0; frame < 90; ++frame) {
    frames(1);
    EXPECT_LE(chains().size(), 1u);
    framesWithoutBeam += chains().empty();
  }
  ChainAtkBullet* chain = onlyChain();
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->target.get(), marked);
  EXPECT_GT(framesWithoutBeam, 0) << "the old beam went before the new one came";
}

// A beam that ends after its tower has already bound a newer one leaves the
// tower's flag and target alone.
TEST_F(WhaleChain, OldBeamEndingLateDoesNotFreeTheTowerForASecondBeam) {
  // With the battle paused, only the calls made here move the tower and its beams, which fixes the
  // order of events.
  layer->levelTitle->paused = true;
  for (bool oldTargetLeavesRange : {false, true}) {
    JEnity* first = standing(kTowerAt + Vec2(0, 50), 100);
    JEnity* second = standing(kTowerAt + Vec2(0, -50), 90);
    whale->setTarget(first);
    engine::RefPtr<JBullet> old(whale->creatBullet(layer, 0));
    // Changing the target frees the tower, so the next creatBullet yields a second beam while the
    // first is still held and has yet to notice.
    whale->setTarget(second);
    ASSERT_NE(whale->creatBullet(layer, 0), nullptr);
    if (oldTargetLeavesRange) first->sprite->setPosition(kTowerAt + Vec2(0, 300));
    // The late step of the old beam. It ends because the tower has another target, and in the
    // second pass its own monster is out of range too.
    old->doAction(battle_test::kFrame, 1, layer);
    EXPECT_TRUE(old->removeNow);
    EXPECT_TRUE(whale->chainActive) << oldTargetLeavesRange;
    EXPECT_EQ(whale->target.get(), second) << oldTargetLeavesRange;
    EXPECT_EQ(whale->creatBullet(layer, 0), nullptr) << "still one beam";
    // Clears the binding and the beams so that the second pass starts afresh.
    whale->setTarget(nullptr);
    layer->bullets.clear();
  }
}

TEST_F(WhaleChain, FurtherShotsOnlyPlayTheAttackAndItsSound) {
  standing(kTowerAt + Vec2(0, 50), 100);
  for (int frame = 0; frame < 300; ++frame) {
    frames(1);
    ASSERT_LE(chains().size(), 1u) << frame;
  }
  // Five shots were sounded in 300 frames, yet there was never more than one beam: a shot fired
  // while the beam holds adds none.
  EXPECT_EQ(timesPlayed(500), 5) << "one a second";
  EXPECT_EQ(timesPlayed(550), 0);
}

TEST_F(WhaleChain, CrazyWhaleSoundsItsOwnShotAndBindsAFreshBeam) {
  standing(kTowerAt + Vec2(0, 50), 100);
  frames(2);
  layer->levelTitle->updataCrazyItemCount(1);
  whale->enterCrazyStatus();
  // The crazy form shoots every 0.5 s.
  frames(31);
  EXPECT_EQ(timesPlayed(550), 1);
  ChainAtkBullet* chain = onlyChain();
  ASSERT_NE(chain, nullptr);
  // The ordinary whale's beam has 2 links, so 3 shows that this beam was made after the change and
  // is not the old one carried on.
  EXPECT_EQ(chain->maxLinks, 3) << "the crazy record's links";
}

}  // namespace
