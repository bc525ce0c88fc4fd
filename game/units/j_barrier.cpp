/*
 * Runs an obstacle from set-up to rubble. initBarrier stores its data and adds a hidden health bar
 * and aim mark to the play field; costHp then lowers the hit points until crumble hides the tiles
 * and gives out the rewards. updateStatus feeds poison ticks through the same costHp, so poison
 * can destroy the obstacle too. Since the obstacle is no node, whatever it adds to the play field
 * for a hit, a death or an effect must also be removed from there by its own methods.
 */
#include "game/units/j_barrier.h"

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/data/config_row.h"
#include "game/data/table_fields.h"
#include "game/data/util.h"
#include "game/units/numbered_frames.h"

void JBarrier::initBarrier(int column_, int mapRow_, std::vector<engine::Sprite*> tiles_, int type,
                           GameRunLayer* layer_, const ConfigRow& record, int columns_, int rows_) {
  column = column_;
  mapRow = mapRow_;
  tiles = std::move(tiles_);
  layer = layer_;
  blockType = type;
  hp = maxHp = static_cast<float>(record.intAt(block_field::kHitPoints, 0));
  goldReward = record.intAt(block_field::kGold, 0);
  dropItemA = record.intAt(block_field::kDropItemA, 0);
  dropChanceA = record.intAt(block_field::kDropChanceA, 0);
  dropItemB = record.intAt(block_field::kDropItemB, 0);
  dropChanceB = record.intAt(block_field::kDropChanceB, 0);
  columns = columns_;
  rows = rows_;
  const engine::Vec2 tile = tiles.empty() ? engine::Vec2() : tiles.front()->position();
  // The layer, tiles, columns and rows must be stored by now: the box and the helpers below place
  // everything from them.
  box_ = Util::getBarrierRect(tile, columns, rows, layer->mapOrigin);
  createHpBar();
  createAimMark();
  prepareDeathSequence();
}

void JBarrier::createHpBar() {
  hpBarBack = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("monblood2.png"));
  hpBar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("monblood1.png"));
  for (engine::ProgressTimer* bar : {hpBarBack, hpBar}) {
    bar->setType(engine::ProgressType::Bar);
    bar->setPercentage(100);
    // Five points below the top edge; the aim mark sits five above it.
    bar->setPosition(overTopRow(-5));
  }
  // The fill shrinks towards the left as hit points go.
  hpBar->setMidpoint({0, 0});
  // Only the width follows the percentage; the height stays whole.
  hpBar->setBarChangeRate({1, 0});
  layer->gameLayer->addChild(hpBarBack, kZBarBack);
  layer->gameLayer->addChild(hpBar, kZBar);
  setHpBarVisible(false);
}

void JBarrier::createAimMark() {
  aimMark = engine::Sprite::createWithSpriteFrameName("ani_aim1.png");
  engine::Animation* turning = numberedFrameAnimation("ani_aim", 4, 0.2f);
  aimMark->runAction(engine::RepeatForever::create(engine::Animate::create(turning)));
  aimMark->setPosition(overTopRow(5));
  aimMark->setVisible(false);
  layer->gameLayer->addChild(aimMark, kZAimMark);
}

void JBarrier::prepareDeathSequence() {
  engine::Animation* puff = numberedFrameAnimation("eff_death_", 7, 0.05f);
  puff->setRestoreOriginalFrame(true);
  // The callback reads deathNode when the puff ends, not now: crumble creates that node much
  // later.
  deathSequence = engine::Sequence::create(
      {engine::Animate::create(puff), engine::CallFunc::create([this] { playDead(deathNode); })});
}

engine::Vec2 JBarrier::overTopRow(float above) const {
  float cell = layer->cellSize();
  engine::Vec2 corner = firstTileCorner();
  // The corner is the bottom of the top row, so one cell up reaches the top edge however many rows
  // there are.
  return {corner.x + cell * columns * 0.5f, corner.y + cell + above};
}

engine::Vec2 JBarrier::firstTileCorner() const {
  engine::Vec2 tile = tiles.empty() ? engine::Vec2() : tiles.front()->position();
  return tile + layer->mapOrigin;
}

engine::Vec2 JBarrier::blockCentre() const {
  engine::Vec2 corner = firstTileCorner();
  engine::Size tile = tiles.empty() ? engine::Size() : tiles.front()->contentSize();
  // The corner lies in the top row, so the centre drops by the rows below it. With a corner at
  // (100, 200), 40-point tiles and 2 × 2 cells, this gives (140, 200 + 40 − 40) = (140, 200), the
  // line between the two rows.
  return {corner.x + columns * tile.width * 0.5f,
          corner.y + rows * tile.height * 0.5f - (rows - 1) * tile.height};
}

engine::Vec2 JBarrier::topPoint() const {
  float tileHeight = tiles.empty() ? 0 : tiles.front()->contentSize().height;
  return blockCentre() + engine::Vec2(0, rows * tileHeight * 0.5f);
}

void JBarrier::costHp(float damage, GameRunLayer* layer_) {
  // Keeps crumble to a single run when several hits or poison ticks land after the fatal one.
  if (hp <= 0) return;
  hp -= damage;
  if (hp > 0) {
    // Each hit restarts the time the bar stays up.
    sinceHit = 0;
    setHpBarVisible(true);
    // 30 of 120 hit points fill the bar to 25 percent.
    hpBar->setPercentage(hp / maxHp * 100);
    return;
  }
  crumble(layer_);
}

// The order matters to the battle layer: the gold is paid before the hidden
// tower is looked up, and the obstacle task is judged last, when this
// obstacle already counts as gone.
void JBarrier::crumble(GameRunLayer* layer_) {
  // The tiles are hidden but stay in the list, because blockCentre and topPoint below still
  // measure from them.
  for (engine::Sprite* tile : tiles) tile->setVisible(false);
  deathNode = engine::Sprite::create();
  deathNode->setPosition(blockCentre());
  layer_->gameLayer->addChild(deathNode, kZDeath);
  deathNode->runAction(deathSequence.get());
  layer_->addMoney(goldReward, topPoint());
  setSelected(false);
  setHpBarVisible(false);
  bool towerAppeared = layer_->checkBairrerDeadCreatTower(
      blockType, engine::Vec2(static_cast<float>(column), static_cast<float>(mapRow)));
  AudioManger::ShareAudioManger()->playEffect(towerAppeared ? sound_id::kHiddenTower : sound_id::kObstacleDestroyed);
  layer_->checkBairrerDeadDropItem(this, blockCentre());
  layer_->checkBarrierLimitClear();
}

void JBarrier::playDead(engine::Node* sender) {
  layer->gameLayer->removeChild(sender, true);
  // The pointer is cleared along with the removal, so it does not outlast the node.
  deathNode = nullptr;
}

void JBarrier::addBulletAnimation(engine::Animation* animation) {
  if (hp <= 0) return;
  engine::Sprite* hit = engine::Sprite::create();
  hit->setPosition(blockCentre());
  layer->gameLayer->addChild(hit, kZHitAnimation);
  // The hit sprite removes itself through this callback, which uses the obstacle; the obstacle
  // must therefore live until the animation ends.
  hit->runAction(engine::Sequence::create(
      {engine::Animate::create(animation), engine::CallFunc::create([this, hit] { finishAddAnimation(hit); })}));
}

void JBarrier::finishAddAnimation(engine::Node* sender) { layer->gameLayer->removeChild(sender, true); }

void JBarrier::setSelected(bool selected) {
  isSelected = selected;
  setHpBarVisible(selected);
  aimMark->setVisible(selected);
}

void JBarrier::setHpBarVisible(bool visible) {
  hpBarBack->setVisible(visible);
  hpBar->setVisible(visible);
}

void JBarrier::updateStatus(float dt, int speedFactor, GameRunLayer* layer_) {
  if (hp > 0) {
    // The bar is timed in unscaled seconds, so a faster game does not shorten its display, while
    // the effects below run on scaled time.
    sinceHit += dt;
    if (sinceHit > kBarShowSeconds) setHpBarVisible(false);
  }
  const float step = dt * speedFactor;
  for (size_t i = 0; i < buffs.size();) {
    JBUff& buff = *buffs[i];
    if (JBUff::isDamageOverTime(buff.type) && tickDamageOverTime(buff, step, layer_)) {
      // Erasing moves the next record into slot i, so the index advances only when nothing was
      // removed.
      removeBuff(i);
    } else {
      ++i;
    }
  }
}

// The last tick is clipped to the time that was left, so a poison deals
// exactly value × its length in hit points.
bool JBarrier::tickDamageOverTime(JBUff& buff, float step, GameRunLayer* layer_) {
  float old = buff.remaining;
  buff.remaining = old - step;
  if (buff.remaining > 0) {
    costHp(step * buff.value, layer_);
    // A tick that destroys the obstacle also ends its record, however much time was left; further
    // poison records then end in the same pass.
    return hp <= 0;
  }
  // With 0.04 s left and a value of 5, a step of 0.1 s deals 0.2 hit points, not 0.5. A record
  // that had no time left deals nothing.
  if (old > 0) costHp(old * buff.value, layer_);
  return true;
}

void JBarrier::removeBuff(size_t index) {
  // The play field holds the picture as well, so erasing the record alone would leave it looping
  // on screen.
  if (engine::Sprite* display = buffs[index]->display.get()) {
    display->stopAllActions();
    layer->gameLayer->removeChild(display, true);
  }
  buffs.erase(buffs.begin() + static_cast<long>(index));
}
