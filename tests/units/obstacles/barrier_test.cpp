// Obstacles on the battle's small level: where they stand and what they are
// worth, damage and the health bar, the player's mark, poison, hit
// animations, and destruction, which pays and sounds exactly once.

#include "obstacle_test_support.h"

#include "engine/actions/animate.h"
#include "engine/render/tile_map_layer.h"
#include "game/app/sound_ids.h"
#include "game/units/j_buff.h"
#include "game/units/j_tower.h"

namespace {

using engine::Rect;
using engine::Vec2;
using obstacle_test::ObstacleTest;


int stateGold(const rapidjson::Document& state) { return state["gold"].GetInt(); }

// Sprites on the play field at this depth and position: the obstacle's own
// effect sprites, told apart from the gold labels and drops it causes.
int spritesAt(GameRunLayer* layer, int z, Vec2 position) {
  int count = 0;
  for (engine::Node* child : layer->gameLayer->children()) {
    count += dynamic_cast<engine::Sprite*>(child) && child->localZOrder() == z && child->position() == position;
  }
  return count;
}

struct Placement {
  int index;  // in the battle's list
  int type, column, mapRow, columns, rows;
  float hp;
  int gold, dropItemA, dropChanceA, dropItemB, dropChanceB;
  Rect box;
  Vec2 centre, top;
};

// The field fills the 960 × 640 frame, so mapOrigin is (0, 0); map row r
// has its bottom edge at 40 × (7 − r).
const Placement kPlacements[] = {
    {0, 2, 2, 1, 1, 1, 60, 1000, 0, 0, 0, 0, {80, 240, 40, 40}, {100, 260}, {100, 280}},
    {1, 1, 8, 5, 2, 2, 120, 35, 7, 10000, 8, 10000, {320, 40, 80, 80}, {360, 80}, {360, 120}},
};

TEST_F(ObstacleTest, StandsOnItsCellsWithItsRecordsHitPointsGoldAndDrops) {
  engine::TileLayer* blocks = layer->tileMap->layer("block");
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.index);
    JBarrier* b = layer->barriers[p.index].get();
    EXPECT_EQ(b->blockType, p.type);
    EXPECT_EQ(b->column, p.column);
    EXPECT_EQ(b->mapRow, p.mapRow);
    EXPECT_EQ(b->columns, p.columns);
    EXPECT_EQ(b->rows, p.rows);
    EXPECT_EQ(b->hp, p.hp);
    EXPECT_EQ(b->maxHp, p.hp);
    EXPECT_EQ(b->goldReward, p.gold);
    EXPECT_EQ(b->dropItemA, p.dropItemA);
    EXPECT_EQ(b->dropChanceA, p.dropChanceA);
    EXPECT_EQ(b->dropItemB, p.dropItemB);
    EXPECT_EQ(b->dropChanceB, p.dropChanceB);
    EXPECT_EQ(b->layer, layer);
    EXPECT_FALSE(b->isSelected);
    EXPECT_EQ(b->sinceHit, 0);
    // Its tiles, column by column from the left, each column from the top.
    std::vector<engine::Sprite*> tiles;
    for (int c = p.column; c < p.column + p.columns; ++c) {
      for (int r = p.mapRow; r < p.mapRow + p.rows; ++r) tiles.push_back(blocks->tileAt(c, r));
    }
    EXPECT_EQ(b->tiles, tiles);
    EXPECT_EQ(b->box(), p.box);
    EXPECT_EQ(b->blockCentre(), p.centre);
    EXPECT_EQ(b->topPoint(), p.top);
  }
}

TEST_F(ObstacleTest, BarAndMarkSitOverTheTopRowHiddenUntilNeeded) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.index);
    JBarrier* b = layer->barriers[p.index].get();
    float topEdge = p.box.maxY();
    for (engine::ProgressTimer* bar : {b->hpBarBack, b->hpBar}) {
      ASSERT_TRUE(inField(layer, bar));
      EXPECT_EQ(bar->position(), Vec2(p.centre.x, topEdge - 5));
      EXPECT_EQ(bar->type(), engine::ProgressType::Bar);
      EXPECT_EQ(bar->percentage(), 100);
      EXPECT_FALSE(bar->isVisible());
      ASSERT_NE(bar->sprite(), nullptr);
      EXPECT_NE(bar->sprite()->spriteFrame(), nullptr) << "its frame is in the effect sheet";
    }
    EXPECT_EQ(b->hpBar->midpoint(), Vec2(0, 0));
    EXPECT_EQ(b->hpBar->barChangeRate(), Vec2(1, 0));
    EXPECT_EQ(b->hpBarBack->localZOrder(), 1000);
    EXPECT_EQ(b->hpBar->localZOrder(), 1001);
    ASSERT_TRUE(inField(layer, b->aimMark));
    EXPECT_EQ(b->aimMark->localZOrder(), 1002);
    EXPECT_EQ(b->aimMark->position(), Vec2(p.centre.x, topEdge + 5));
    EXPECT_FALSE(b->aimMark->isVisible());
    EXPECT_EQ(b->aimMark->runningActionCount(), 1u) << "the mark turns for ever";
  }
}

TEST_F(ObstacleTest, DamageShowsTheBarAtTheShareOfHitPointsLeft) {
  int gold = levelGold;
  crate()->costHp(30, layer);
  EXPECT_EQ(crate()->hp, 90);
  EXPECT_TRUE(crate()->hpBar->isVisible());
  EXPECT_TRUE(crate()->hpBarBack->isVisible());
  EXPECT_FLOAT_EQ(crate()->hpBar->percentage(), 75);
  EXPECT_EQ(crate()->hpBarBack->percentage(), 100);
  crate()->costHp(85.5f, layer);
  EXPECT_FLOAT_EQ(crate()->hp, 4.5f);
  EXPECT_FLOAT_EQ(crate()->hpBar->percentage(), 3.75f);
  EXPECT_EQ(levelGold, gold);
  EXPECT_EQ(timesPlayed(sound_id::kObstacleDestroyed), 0);
  EXPECT_FALSE(rock()->hpBar->isVisible()) << "only the obstacle hit shows its bar";
}

// The bar shows while no more than one second has passed since the last hit.
TEST_F(ObstacleTest, BarHidesOnceMoreThanASecondHasPassedSinceTheLastHit) {
  JBarrier* b = crate();
  b->costHp(10, layer);
  b->updateStatus(0.5f, 1, layer);
  b->updateStatus(0.5f, 2, layer);  // the bar runs on real time, not game time
  EXPECT_TRUE(b->hpBar->isVisible());
  b->updateStatus(0.01f, 1, layer);
  EXPECT_FALSE(b->hpBar->isVisible());
  EXPECT_FALSE(b->hpBarBack->isVisible());
  b->costHp(10, layer);
  EXPECT_EQ(b->sinceHit, 0);
  EXPECT_TRUE(b->hpBar->isVisible());
  b->updateStatus(0.9f, 1, layer);
  EXPECT_TRUE(b->hpBar->isVisible());
}

TEST_F(ObstacleTest, TheBattleLoopHidesTheBarAboutASecondAfterAHit) {
  runUntilStarted();
  crate()->costHp(10, layer);
  frames(50);
  EXPECT_TRUE(crate()->hpBar->isVisible());
  frames(20);
  EXPECT_FALSE(crate()->hpBar->isVisible());
}

TEST_F(ObstacleTest, MarkingShowsTheMarkAndTheBarOnlyStaysWithDamage) {
  JBarrier* b = rock();
  b->updateStatus(1.5f, 1, layer);  // not hit for a while
  b->setSelected(true);
  EXPECT_TRUE(b->isSelected);
  EXPECT_TRUE(b->aimMark->isVisible());
  EXPECT_TRUE(b->hpBar->isVisible());
  EXPECT_TRUE(b->hpBarBack->isVisible());
  b->updateStatus(battle_test::kFrame, 1, layer);
  EXPECT_TRUE(b->isSelected);
  EXPECT_TRUE(b->aimMark->isVisible());
  EXPECT_FALSE(b->hpBar->isVisible());
  b->setSelected(false);
  EXPECT_FALSE(b->isSelected);
  EXPECT_FALSE(b->aimMark->isVisible());
  EXPECT_FALSE(crate()->isSelected);
}

// A tap at the centre of a map cell (column, map row) on the play field.
void tapCell(GameRunLayer* layer, int column, int mapRow) {
  engine::Touch touch;
  touch.location = layer->mapOrigin + Vec2(column * 40 + 20, (7 - mapRow) * 40 + 20);
  touch.startLocation = touch.previousLocation = touch.location;
  layer->onTouchEnded(touch);
}

TEST_F(ObstacleTest, TappingAnyOfItsCellsMarksItAsTheTargetAndTappingAgainUnmarks) {
  runUntilStarted();
  const int crateCells[][2] = {{8, 5}, {9, 5}, {8, 6}, {9, 6}};
  for (auto [column, mapRow] : crateCells) {
    SCOPED_TRACE(testing::Message() << column << "," << mapRow);
    tapCell(layer, column, mapRow);
    EXPECT_TRUE(crate()->isSelected);
    EXPECT_TRUE(crate()->aimMark->isVisible());
    tapCell(layer, column, mapRow);
    EXPECT_FALSE(crate()->isSelected);
    EXPECT_FALSE(crate()->aimMark->isVisible());
  }
  // One target at a time.
  tapCell(layer, 8, 5);
  tapCell(layer, 2, 1);
  EXPECT_TRUE(rock()->isSelected);
  EXPECT_FALSE(crate()->isSelected);
  EXPECT_FALSE(crate()->aimMark->isVisible());
  // A destroyed obstacle can no longer be marked.
  rock()->costHp(60, layer);
  tapCell(layer, 2, 1);
  EXPECT_FALSE(rock()->isSelected);
  EXPECT_FALSE(rock()->aimMark->isVisible());
}

TEST_F(ObstacleTest, CrumblesOncePayingItsGoldAtTheTopAndSoundingOnce) {
  runUntilStarted();
  int gold = stateGold(state());
  JBarrier* b = crate();
  b->setSelected(true);
  b->costHp(200, layer);
  EXPECT_LE(b->hp, 0);
  EXPECT_EQ(stateGold(state()), gold + 35);
  EXPECT_EQ(levelGold, gold + 35);
  EXPECT_EQ(timesPlayed(sound_id::kHiddenTower), 1);
  for (engine::Sprite* tile : b->tiles) EXPECT_FALSE(tile->isVisible());
  EXPECT_FALSE(b->isSelected);
  EXPECT_FALSE(b->aimMark->isVisible());
  EXPECT_FALSE(b->hpBar->isVisible());
  EXPECT_FALSE(b->hpBarBack->isVisible());
  // The puff plays at the block centre, under everything else on the field.
  ASSERT_TRUE(inField(layer, b->deathNode));
  engine::RefPtr<engine::Sprite> puff(b->deathNode);
  EXPECT_EQ(puff->position(), Vec2(360, 80));
  EXPECT_EQ(puff->localZOrder(), 0);

  // Further hits in the same frame, a hit animation and poison change nothing.
  float hpLeft = b->hp;
  b->costHp(5, layer);
  b->costHp(1000, layer);
  b->addBulletAnimation(engine::Animation::createWithFrameNames({"eff_death_1.png"}, 0.1f));
  b->setSelected(false);
  EXPECT_EQ(b->hp, hpLeft);
  EXPECT_EQ(levelGold, gold + 35);
  EXPECT_EQ(timesPlayed(sound_id::kHiddenTower), 1);
  EXPECT_EQ(spritesAt(layer, 2, Vec2(360, 80)), 0);
  EXPECT_EQ(spritesAt(layer, 0, Vec2(360, 80)), 1);

  rapidjson::Document snapshot = state();
  auto barriers = snapshot["barriers"].GetArray();
  EXPECT_LE(barriers[kCrate]["hp"].GetDouble(), 0);
  EXPECT_EQ(barriers[kRock]["hp"].GetDouble(), 60);

  // Seven frames of 0.05 s, then the puff is taken away.
  frames(24);
  EXPECT_EQ(b->deathNode, nullptr);
  EXPECT_EQ(puff->parent(), nullptr);
  EXPECT_EQ(levelGold, gold + 35);
}

TEST_F(ObstacleTest, AHiddenTowerAppearsOnItsCellWithItsOwnSoundAndDropsFollow) {
  runUntilStarted();
  size_t towers = layer->towers.size();
  int drops = layer->dropCount;
  crate()->costHp(120, layer);
  EXPECT_EQ(timesPlayed(sound_id::kHiddenTower), 1);
  EXPECT_EQ(timesPlayed(sound_id::kObstacleDestroyed), 0);
  ASSERT_EQ(layer->towers.size(), towers + 1);
  EXPECT_EQ(layer->towers.back()->position(), layer->tmapPointToLocPoint({8, 5}));
  EXPECT_EQ(layer->dropCount, drops + 2);

  rock()->costHp(60, layer);
  EXPECT_EQ(timesPlayed(sound_id::kObstacleDestroyed), 1);
  EXPECT_EQ(timesPlayed(sound_id::kHiddenTower), 1);
  EXPECT_EQ(layer->towers.size(), towers + 1);
  EXPECT_EQ(layer->dropCount, drops + 2);
}

// The gold label rises from the middle of the top edge and fades with its
// digits in step, all of them gone after a second.
TEST_F(ObstacleTest, TheGoldLabelFadesWithItsDigits) {
  runUntilStarted();
  rock()->costHp(60, layer);  // 1000 gold: four digits
  engine::Node* label = nullptr;
  for (engine::Node* child : layer->gameLayer->children()) {
    if (child->localZOrder() == GameRunLayer::kZGoldLabel && child->position() == Vec2(100, 280)) label = child;
  }
  ASSERT_NE(label, nullptr);
  engine::RefPtr<engine::Node> kept(label);
  ASSERT_EQ(label->childCount(), 4u);
  for (int frame = 0; frame < 30; ++frame) {
    frames(1);
    for (engine::Node* digit : label->children()) EXPECT_EQ(digit->opacity(), label->opacity()) << frame;
  }
  EXPECT_LT(label->opacity(), 255);
  EXPECT_GT(label->opacity(), 0);
  frames(31);
  EXPECT_EQ(label->parent(), nullptr) << "taken away after its second";
  EXPECT_EQ(label->opacity(), 0);
  for (engine::Node* digit : label->children()) EXPECT_EQ(digit->opacity(), 0);
}

TEST_F(ObstacleTest, HitPointsRunningOutExactlyDestroyIt) {
  int gold = levelGold;
  rock()->costHp(60, layer);
  EXPECT_EQ(rock()->hp, 0);
  EXPECT_EQ(levelGold, gold + 1000);
  EXPECT_FALSE(rock()->tiles.front()->isVisible());
  EXPECT_TRUE(crate()->tiles.front()->isVisible());
}

TEST_F(ObstacleTest, HitAnimationPlaysOverTheBlockAndIsTakenAwayAfter) {
  runUntilStarted();
  engine::Animation* hit = engine::Animation::createWithFrameNames({"eff_death_1.png", "eff_death_2.png"}, 0.1f, 2);
  crate()->addBulletAnimation(hit);
  EXPECT_EQ(spritesAt(layer, 2, Vec2(360, 80)), 1);
  frames(20);  // 0.33 s of its 0.4 s
  EXPECT_EQ(spritesAt(layer, 2, Vec2(360, 80)), 1);
  frames(10);
  EXPECT_EQ(spritesAt(layer, 2, Vec2(360, 80)), 0);
}

// A poison record on the obstacle with its display in the field.
JBUff* poison(GameRunLayer* layer, JBarrier* b, int type, float perSecond, float seconds) {
  JBUff* record = JBUff::create(type, perSecond, seconds, 900);
  record->display = engine::Sprite::create();
  layer->gameLayer->addChild(record->display.get(), 5);
  b->buffs.push_back(record);
  return record;
}

TEST_F(ObstacleTest, PoisonEatsItsValuePerSecondOfGameTimeClippedAtItsEnd) {
  JBarrier* b = crate();
  engine::RefPtr<JBUff> record = poison(layer, b, 9, 12, 2.0f);
  engine::RefPtr<JBUff> slow = poison(layer, b, 0, 5000, 0.5f);
  b->updateStatus(0.5f, 1, layer);
  EXPECT_FLOAT_EQ(b->hp, 114);
  b->updateStatus(0.5f, 2, layer);  // one second of game time
  EXPECT_FLOAT_EQ(b->hp, 102);
  EXPECT_FLOAT_EQ(record->remaining, 0.5f);
  ASSERT_EQ(b->buffs.size(), 2u);
  // Only half a second was left of this second.
  b->updateStatus(1.0f, 1, layer);
  EXPECT_FLOAT_EQ(b->hp, 96);
  ASSERT_EQ(b->buffs.size(), 1u);
  EXPECT_EQ(b->buffs.front(), slow) << "other kinds of effect stay, untouched";
  EXPECT_EQ(slow->remaining, 0.5f);
  EXPECT_EQ(record->display->parent(), nullptr);
  EXPECT_TRUE(inField(layer, slow->display.get()));
}

TEST_F(ObstacleTest, PoisonThatOutlivesTheObstacleGoesInTheFrameOfDestruction) {
  JBarrier* b = rock();
  b->costHp(55, layer);  // 5 left
  int gold = levelGold;
  engine::RefPtr<JBUff> first = poison(layer, b, 10, 10, 10);
  engine::RefPtr<JBUff> second = poison(layer, b, 9, 10, 10);
  b->updateStatus(1.0f, 1, layer);
  EXPECT_LE(b->hp, 0);
  EXPECT_TRUE(b->buffs.empty());
  EXPECT_EQ(first->display->parent(), nullptr);
  EXPECT_EQ(second->display->parent(), nullptr);
  EXPECT_EQ(levelGold, gold + 1000);
  EXPECT_EQ(timesPlayed(sound_id::kObstacleDestroyed), 1);
}

TEST_F(ObstacleTest, ClearingEveryObstacleIsNoticedByTheBattleOnce) {
  runUntilStarted();
  int gold = levelGold;
  rock()->costHp(60, layer);
  frames(1);
  EXPECT_FALSE(layer->allObstaclesCleared);
  crate()->costHp(120, layer);
  frames(1);
  EXPECT_TRUE(layer->allObstaclesCleared);
  EXPECT_EQ(levelGold, gold + 1035);
  EXPECT_EQ(timesPlayed(sound_id::kObstacleDestroyed) + timesPlayed(sound_id::kHiddenTower), 2);
}

}  // namespace
