// Damage and death: the health bar shown for a second after each hit, the
// hits' pictures, the selection mark, gold paid once, the death animation
// the battle waits for, and a UFO's death winning the level.

#include "monster_test_support.h"
#include "engine/render/renderer.h"
#include "game/app/sound_ids.h"
#include "game/units/hit_pictures.h"

namespace {

using engine::Vec2;
using monster_test::MonsterTest;


// The walker has 100 hit points, so a hit's damage is also the percentage the bar loses. Hits
// restart the second the bar stays up, and the backing shows and hides together with it.
TEST_F(MonsterTest, HealthBarShowsTheShareLeftAndHidesAfterASecondWithoutHits) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  EXPECT_FALSE(hpBarShown(monster));
  // False means the monster outlived the hit. 25 off 100 leaves the bar at 75, while the backing
  // stays full behind it.
  EXPECT_FALSE(monster->costHp(25, layer, 100));
  EXPECT_TRUE(hpBarShown(monster));
  EXPECT_TRUE(monster->hpBarBack->isVisible());
  EXPECT_FLOAT_EQ(monster->hpBar->percentage(), 75);
  EXPECT_FLOAT_EQ(monster->hpBarBack->percentage(), 100);
  // The bar sits on the top centre of the body.
  Vec2 barPlace(monster->sprite->contentSize().width * 0.5f, monster->sprite->contentSize().height);
  EXPECT_EQ(monster->hpBar->position(), barPlace);

  // A hit every 50 frames keeps it up.
  for (int hit = 0; hit < 4; ++hit) {
    // Fifty frames are about 0.83 s, inside the second, but the four rounds together take over
    // three seconds. The bar lasts that long only if each hit starts the second again.
    step(50);
    EXPECT_TRUE(hpBarShown(monster)) << "hit " << hit;
    monster->costHp(1, layer, 100);
  }
  // Counted from the last hit, 59 frames are just under a second and 61 just over. Frame 60 falls
  // on the limit itself, where rounding could decide, so it is not checked.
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
  EXPECT_EQ(monster->aimMark->runningActionCount(), 0u) << "a hidden mark does not turn";
  monster->setSelected(true);
  EXPECT_TRUE(monster->isSelected);
  EXPECT_TRUE(monster->aimMark->isVisible());
  EXPECT_EQ(monster->aimMark->runningActionCount(), 1u);
  EXPECT_EQ(monster->aimMark->position().y, monster->sprite->contentSize().height + 5);
  const engine::SpriteFrame* first = monster->aimMark->spriteFrame();
  step(30);
  EXPECT_NE(monster->aimMark->spriteFrame(), first) << "it turns while it shows";
  // Marking an already marked monster must not stack a second turning action on the mark.
  monster->setSelected(true);
  EXPECT_EQ(monster->aimMark->runningActionCount(), 1u) << "marked again, still one turn";
  monster->setSelected(false);
  EXPECT_FALSE(monster->aimMark->isVisible());
  EXPECT_EQ(monster->aimMark->runningActionCount(), 0u);

  // 500 is more than the walker has, so it is dead before the next call, which must leave the flag
  // down.
  monster->costHp(500, layer, 100);
  monster->setSelected(true);
  EXPECT_FALSE(monster->isSelected);
}

TEST_F(MonsterTest, KillingPaysOnceClearsTheSpriteAndPlaysTheDeathTheBattleWaitsFor) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  // Marked first, so that the mark is showing and turning when death has to clear it away.
  monster->setSelected(true);
  // Damage equal to the hit points left already kills: 100 - 100 = 0.
  EXPECT_TRUE(monster->costHp(100, layer, 100));
  EXPECT_TRUE(monster->isDead);
  // A hit on the dead still returns true, so the return value says that the monster is dead, not
  // that this hit killed it. The gold and sound counts below show that it has no other effect.
  EXPECT_TRUE(monster->costHp(100, layer, 100)) << "already dead";
  EXPECT_EQ(levelGold, 300 + 10) << "paid once";
  EXPECT_EQ(timesPlayed(sound_id::kMonsterDeath), 1);
  EXPECT_EQ(monster->sprite->childCount(), 0u) << "bar, mark and pictures go";
  // The pointer is cleared as well as the node, so code that reads the bar after a death has to
  // test for null first, as hpBarShown does.
  EXPECT_EQ(monster->hpBar, nullptr);

  // Seven frames of 0.05 s: the battle keeps the monster that long.
  ASSERT_NE(monster->deathAction, nullptr);
  // 7 × 0.05 s is 0.35 s, or 21 frames of 1/60 s, with one frame allowed for rounding. If the
  // action never ended, stepUntil would return -1 and fail the range check.
  int frames = stepUntil([&] { return monster->deathAction->isDone(); }, 60);
  EXPECT_NEAR(frames, 21, 1);
  // Each of those steps also ran updateStatus, so an unchanged position shows that the dead do not
  // walk.
  EXPECT_EQ(monster->sprite->position(), Vec2(20, 150));
  EXPECT_TRUE(monster->updateStatus(battle_test::kFrame, 1, layer));
}

TEST_F(MonsterTest, HitPicturesPlayOnTheLivingOnly) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  // Counted before the first hit, because the sprite already has children such as the bar and the
  // mark.
  size_t children = monster->sprite->childCount();
  auto* hit = engine::Animation::createWithFrameNames({"eff_death_1.png", "eff_death_2.png"}, 0.05f);
  monster->addBulletAnimation(hit);
  ASSERT_NE(monster->hitPictures, nullptr);
  EXPECT_EQ(monster->sprite->childCount(), children + 1) << "one node holds every hit's picture";
  EXPECT_EQ(monster->hitPictures->showing(), 1u);
  // Two frames of 0.05 s last six steps; the seventh is slack.
  step(7);
  EXPECT_EQ(monster->hitPictures->showing(), 0u) << "the one-shot picture is over";
  monster->addBulletAnimation(hit);
  EXPECT_EQ(monster->sprite->childCount(), children + 1) << "later hits reuse the node";
  children = monster->sprite->childCount();

  monster->addBulletLastAnimation(hit);
  monster->addBulletLastAnimation(hit);
  EXPECT_EQ(monster->sprite->childCount(), children + 1) << "one lasting picture, reused";
  ASSERT_NE(monster->hitEffect, nullptr);
  // Removing the lasting picture only hides its node, and the next lasting hit shows it again.
  monster->removeBulletLastAnimation();
  EXPECT_FALSE(monster->hitEffect->isVisible());
  monster->addBulletLastAnimation(hit);
  EXPECT_TRUE(monster->hitEffect->isVisible());

  monster->costHp(100, layer, 100);
  EXPECT_EQ(monster->hitPictures, nullptr) << "death takes the pictures off";
  monster->addBulletAnimation(hit);
  EXPECT_EQ(monster->sprite->childCount(), 0u);
}

// Each hit gets a picture of its own that starts empty and plays its own
// hit's frames for their whole length, however the hits overlap.
TEST_F(MonsterTest, EveryHitShowsItsOwnPictureFromItsStart) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  auto* shortHit = engine::Animation::createWithFrameNames({"eff_death_1.png", "eff_death_2.png"}, 0.05f);
  auto* longHit = engine::Animation::createWithFrameNames(
      {"eff_death_3.png", "eff_death_4.png", "eff_death_5.png", "eff_death_6.png"}, 0.05f);

  monster->addBulletAnimation(shortHit);
  step(7);
  // The reference is good only while the monster lives, since death clears hitPictures.
  HitPictures& pictures = *monster->hitPictures;
  ASSERT_EQ(pictures.showing(), 0u);

  monster->addBulletAnimation(longHit);
  EXPECT_EQ(pictures.shownFrame(0), nullptr) << "empty until its first step";
  step(1);
  EXPECT_EQ(pictures.shownFrame(0), longHit->frames()[0].get());
  // The long hit is one step old here, so the short one runs a step behind it and takes index 1.
  monster->addBulletAnimation(shortHit);
  EXPECT_EQ(pictures.showing(), 2u) << "overlapping hits, two pictures";
  EXPECT_EQ(pictures.shownFrame(1), nullptr);
  step(1);
  EXPECT_EQ(pictures.shownFrame(1), shortHit->frames()[0].get());
  // The long hit is now 8 steps old, 0.133 s, which falls in its third 0.05 s slot, index 2. The
  // short one has had 7 steps, past its 0.1 s, so the long one is the only picture left.
  step(6);
  EXPECT_EQ(pictures.showing(), 1u) << "the short hit is over, the long one plays on";
  EXPECT_EQ(pictures.shownFrame(0), longHit->frames()[2].get()) << "eight frames in: its third picture";
  // Eleven steps are 0.183 s, still inside the long hit's 0.2 s; the twelfth reaches it.
  step(3);
  EXPECT_EQ(pictures.showing(), 1u);
  step(1);
  EXPECT_EQ(pictures.showing(), 0u) << "off after its 0.2 s";
}

// What the renderer is asked to draw, quad by quad.
class QuadRecorder : public engine::Renderer {
 public:
  void beginFrame(engine::Color4B) override { quads.clear(); }
  void endFrame() override {}
  void drawQuad(const engine::Texture& texture, const engine::TexturedQuad& quad) override {
    // The quad is copied, but the texture is kept by address, which the test uses only to compare
    // identity.
    quads.push_back({&texture, quad});
  }
  void fillPolygon(const engine::Vec2*, int, engine::Color4B) override {}
  void pushClip(const std::vector<engine::Vec2>&) override {}
  void popClip() override {}

  std::vector<std::pair<const engine::Texture*, engine::TexturedQuad>> quads;
};

// A hit's picture is drawn over the monster exactly where, and as, a sprite
// of that frame centred on the body would be, tinted like the monster's
// other pictures.
TEST_F(MonsterTest, HitPictureDrawsAsASpriteOnTheBodyWould) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  // Scale and opacity are moved off their defaults so that a picture ignoring either one would
  // differ from the sprite.
  monster->sprite->setScale(1.5f);
  monster->sprite->setCascadeOpacityEnabled(true);
  monster->sprite->setOpacity(128);
  auto* hit = engine::Animation::createWithFrameNames({"eff_death_3.png", "eff_death_4.png"}, 0.05f);
  monster->addBulletAnimation(hit);
  // Four steps are 0.067 s, inside the second frame's slot from 0.05 to 0.1 s.
  step(4);
  ASSERT_EQ(monster->hitPictures->shownFrame(0), hit->frames()[1].get());

  engine::Sprite* likeIt = engine::Sprite::createWithSpriteFrame(hit->frames()[1].get());
  const engine::Size body = monster->sprite->contentSize();
  likeIt->setPosition(body.width * 0.5f, body.height * 0.5f);
  // Added after the hit's picture, the comparison sprite is drawn right after it, so the last two
  // quads recorded are the pair to compare.
  monster->sprite->addChild(likeIt);
  QuadRecorder recorder;
  recorder.beginFrame({});
  monster->sprite->visit(recorder, engine::Transform(), 255, {255, 255, 255});
  ASSERT_GE(recorder.quads.size(), 2u);
  const auto& [pictureTexture, picture] = recorder.quads[recorder.quads.size() - 2];
  const auto& [spriteTexture, sprite] = recorder.quads.back();
  EXPECT_EQ(pictureTexture, spriteTexture);
  for (int corner = 0; corner < 4; ++corner) {
    EXPECT_NEAR(picture.corners[corner].x, sprite.corners[corner].x, 1e-3f) << corner;
    EXPECT_NEAR(picture.corners[corner].y, sprite.corners[corner].y, 1e-3f) << corner;
    EXPECT_EQ(picture.texCoords[corner], sprite.texCoords[corner]) << corner;
  }
  EXPECT_EQ(picture.color.a, sprite.color.a);
  // Equal alphas alone would also pass if neither quad were faded, so the value itself is checked
  // too.
  EXPECT_EQ(picture.color.a, 128);
}

TEST_F(MonsterTest, UfoDeathWinsTheLevel) {
  JEnity* ufo = spawn(monster_test::kUfo, {100, 150});
  // The UFO survives 499 points and falls at the 500th, so the level must still be running between
  // the two hits.
  EXPECT_FALSE(ufo->costHp(499, layer, 100));
  EXPECT_FALSE(layer->gameOver);
  EXPECT_TRUE(ufo->costHp(1, layer, 100));
  EXPECT_TRUE(layer->gameOver);
  EXPECT_TRUE(layer->wonLevel);
}

}  // namespace
