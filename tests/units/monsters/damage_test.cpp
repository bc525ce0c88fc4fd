// Damage and death: the health bar shown for a second after each hit, the
// selection mark, gold paid once, the death animation the battle waits
// for, and a UFO's death winning the level.

#include "monster_test_support.h"
#include "game/app/sound_ids.h"

namespace {

using engine::Vec2;
using monster_test::MonsterTest;


// Spawns monsters in a test battle, hits them through costHp and steps the game frame by frame to
// see what is shown, paid and ended. costHp returns whether the monster is dead, and the first
// fatal hit sets off the rest: payment, clearing the sprite, the death animation and, for a UFO,
// the won level. Selection and hit pictures hang on the same sprite, so the tests also check that
// they stop working once it is cleared. Frame counts assume 60 steps to the second.
TEST_F(MonsterTest, HealthBarShowsTheShareLeftAndHidesAfterASecondWithoutHits) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  EXPECT_FALSE(hpBarShown(monster));
  EXPECT_FALSE(monster->costHp(25, layer, 100));
  EXPECT_TRUE(hpBarShown(monster));
  EXPECT_TRUE(monster->hpBarBack->isVisible());
  EXPECT_FLOAT_EQ(monster->hpBar->percentage(), 75);
  // The back piece stays full; only the front one shrinks with the health.
  EXPECT_FLOAT_EQ(monster->hpBarBack->percentage(), 100);
  // The bar sits on the top centre of the body.
  Vec2 barPlace(monster->sprite->contentSize().width * 0.5f, monster->sprite->contentSize().height);
  EXPECT_EQ(monster->hpBar->position(), barPlace);

  // A hit every 50 frames keeps it up.
  for (int hit = 0; hit < 4; ++hit) {
    // Each check comes 50 frames after the previous hit. If a hit did not restart the second, the
    // bar would be gone by the check at frame 100.
    step(50);
    EXPECT_TRUE(hpBarShown(monster)) << "hit " << hit;
    monster->costHp(1, layer, 100);
  }
  // 59 frames after the last hit and then 61, one on either side of the full second.
  step(59);
  EXPECT_TRUE(hpBarShown(monster));
  step(2);
  EXPECT_FALSE(hpBarShown(monster));
  EXPECT_FALSE(monster->hpBarBack->isVisible());
}

TEST_F(MonsterTest, SelectionMarkFollowsTheMarkButNotOnTheDead) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  ASSERT_NE(monster->aimMark, nullptr);
  EXPECT_FALSE(monster->aimMark->isVisible());
  monster->setSelected(true);
  EXPECT_TRUE(monster->isSelected);
  EXPECT_TRUE(monster->aimMark->isVisible());
  // Measured from the sprite's own origin, 5 above its top edge.
  EXPECT_EQ(monster->aimMark->position().y, monster->sprite->contentSize().height + 5);
  monster->setSelected(false);
  EXPECT_FALSE(monster->aimMark->isVisible());

  monster->costHp(500, layer, 100);
  // Selecting a dead monster has to be ignored. The flag is checked and not the mark, as death
  // removes the sprite's children.
  monster->setSelected(true);
  EXPECT_FALSE(monster->isSelected);
}

TEST_F(MonsterTest, KillingPaysOnceClearsTheSpriteAndPlaysTheDeathTheBattleWaitsFor) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  monster->setSelected(true);
  EXPECT_TRUE(monster->costHp(100, layer, 100));
  EXPECT_TRUE(monster->isDead);
  // A further hit still reports death but must not pay or play the sound again; the next two
  // checks depend on this second call.
  EXPECT_TRUE(monster->costHp(100, layer, 100)) << "already dead";
  EXPECT_EQ(levelGold, 300 + 10) << "paid once";
  EXPECT_EQ(timesPlayed(sound_id::kMonsterDeath), 1);
  EXPECT_EQ(monster->sprite->childCount(), 0u) << "bar, mark and pictures go";
  // The pointer is cleared along with the child, so later code can test it instead of reaching for
  // a removed bar.
  EXPECT_EQ(monster->hpBar, nullptr);

  // Seven frames of 0.05 s: the battle keeps the monster that long.
  ASSERT_NE(monster->deathAction, nullptr);
  int frames = stepUntil([&] { return monster->deathAction->isDone(); }, 60);
  // 7 * 0.05 s is 0.35 s, or 21 frames at 60 per second, with one frame of slack for rounding.
  EXPECT_NEAR(frames, 21, 1);
  // The body stays where it was hit, though the walker had 21 frames in which to move on.
  EXPECT_EQ(monster->sprite->position(), Vec2(20, 150));
  EXPECT_TRUE(monster->updateStatus(battle_test::kFrame, 1, layer));
}

TEST_F(MonsterTest, HitPicturesPlayOnTheLivingOnly) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  // Taken as the baseline, since the sprite already carries its bar and mark.
  size_t children = monster->sprite->childCount();
  auto* hit = engine::Animation::createWithFrameNames({"eff_death_1.png", "eff_death_2.png"}, 0.05f);
  monster->addBulletAnimation(hit);
  EXPECT_EQ(monster->sprite->childCount(), children + 1);
  // Two pictures of 0.05 s last 6 frames; the seventh makes sure the removal has happened.
  step(7);
  EXPECT_EQ(monster->sprite->childCount(), children) << "the one-shot picture removes itself";

  monster->addBulletLastAnimation(hit);
  monster->addBulletLastAnimation(hit);
  EXPECT_EQ(monster->sprite->childCount(), children + 1) << "one lasting picture, reused";
  ASSERT_NE(monster->hitEffect, nullptr);
  // Hides the lasting picture without removing it, so the next lasting hit can show the same one
  // again.
  monster->removeBulletLastAnimation();
  EXPECT_FALSE(monster->hitEffect->isVisible());
  monster->addBulletLastAnimation(hit);
  EXPECT_TRUE(monster->hitEffect->isVisible());

  monster->costHp(100, layer, 100);
  monster->addBulletAnimation(hit);
  EXPECT_EQ(monster->sprite->childCount(), 0u);
}

// A monster shows later hits with the pictures of earlier ones: each must
// still start empty, play its own hit's frames for their whole length, and
// hits that overlap each get a picture.
TEST_F(MonsterTest, EveryHitShowsItsOwnPictureFromItsStart) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  const size_t children = monster->sprite->childCount();
  auto* shortHit = engine::Animation::createWithFrameNames({"eff_death_1.png", "eff_death_2.png"}, 0.05f);
  auto* longHit = engine::Animation::createWithFrameNames(
      {"eff_death_3.png", "eff_death_4.png", "eff_death_5.png", "eff_death_6.png"}, 0.05f);
  // The last child is the picture added most recently, which is also what makes the cast to Sprite
  // valid.
  auto newest = [&] { return static_cast<engine::Sprite*>(monster->sprite->children().back()); };

  monster->addBulletAnimation(shortHit);
  // Lets the short hit finish first, so that the long one can take over a used picture.
  step(7);
  ASSERT_EQ(monster->sprite->childCount(), children);

  monster->addBulletAnimation(longHit);
  engine::Sprite* picture = newest();
  // A reused picture that kept its last frame would flash the earlier hit until the first step.
  EXPECT_EQ(picture->spriteFrame(), nullptr) << "empty until its first step";
  EXPECT_EQ(picture->contentSize(), engine::Size());
  step(1);
  EXPECT_TRUE(picture->isFrameDisplayed(longHit->frames()[0].get()));
  monster->addBulletAnimation(shortHit);
  EXPECT_EQ(monster->sprite->childCount(), children + 2) << "overlapping hits, two pictures";
  EXPECT_NE(newest(), picture);
  step(7);
  EXPECT_EQ(monster->sprite->childCount(), children + 1) << "the short hit is over, the long one plays on";
  // 1 + 7 frames are 0.133 s, inside the third picture's span of 0.10 to 0.15 s. The short hit
  // needed only 6 of those 7 frames.
  EXPECT_TRUE(picture->isFrameDisplayed(longHit->frames()[2].get())) << "eight frames in: its third picture";
  // Brings the long hit to 11 frames, one short of the 12 that make up its 0.2 s.
  step(3);
  EXPECT_EQ(monster->sprite->childCount(), children + 1);
  step(1);
  EXPECT_EQ(monster->sprite->childCount(), children) << "off after its 0.2 s";
}

TEST_F(MonsterTest, UfoDeathWinsTheLevel) {
  JEnity* ufo = spawn(monster_test::kUfo, {100, 150});
  // The UFO has 500 health: 499 leaves it alive and the level running, and one more point ends
  // both.
  EXPECT_FALSE(ufo->costHp(499, layer, 100));
  EXPECT_FALSE(layer->gameOver);
  EXPECT_TRUE(ufo->costHp(1, layer, 100));
  EXPECT_TRUE(layer->gameOver);
  EXPECT_TRUE(layer->wonLevel);
}

}  // namespace
