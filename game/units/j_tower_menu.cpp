// A tower's ring menu (upgrade, sell, crazy form), its range circle, the
// upgrade hint, and what the upgrade and sell buttons do.

#include "engine/actions/actions.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/btn_upgrade.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/table_fields.h"
#include "game/data/task_manger.h"
#include "game/units/j_tower.h"
#include "game/units/numbered_frames.h"

namespace {

constexpr float kMenuSeconds = 0.2f;
// The range picture is this many points across at scale 1.
constexpr float kRadarImageSize = 128;
// An open menu lifts its tower above the neighbours' menus and bodies.
constexpr int kOpenMenuLift = 4000;
constexpr float kHintFrameSeconds = 0.2f;
constexpr int kHintFrames = 6;
constexpr int kDeathFrames = 7;
constexpr float kDeathFrameSeconds = 0.05f;
// The refund's gold figure rises from this far above the tower.
constexpr float kRefundLift = 40;
constexpr int kUpgradeTask = 1, kSellAchievement = 4;
// The tutorial steps around the tower menu: step 3 teaches the upgrade, and
// the crazy form's step holds the upgrade back.
constexpr int kGuideUpgradeStep = 3, kGuideCrazyStep = 4;

// Column and row bands of the map: the ring turns inwards at the left and
// right edges, and its vertical buttons move aside at the top and bottom.
enum ColumnBand { kRightEdge, kLeftEdge, kMiddleColumns };
enum RowBand { kBottomRows, kTopRows, kMiddleRows };

// Button offsets before the tile numbers are added, by row band, then
// column band.
constexpr JTower::RingLayout kRingOffsets[3][3] = {
    // Bottom rows: the sell button goes to a side.
    {{{-14, 40}, {-70, -9}, {-70, 40}}, {{6, 40}, {62, -9}, {62, 40}}, {{-4, 40}, {-60, -9}, {52, -9}}},
    // Top rows: the upgrade button goes to a side.
    {{{-70, -9}, {-14, -56}, {-70, -56}}, {{62, -9}, {6, -56}, {62, -56}}, {{-60, -9}, {-4, -56}, {52, -9}}},
    // Upgrade above, sell below, crazy beside.
    {{{-14, 40}, {-14, -56}, {-70, -9}}, {{6, 40}, {6, -56}, {62, -9}}, {{-4, 40}, {-4, -56}, {52, -9}}},
};

engine::FiniteTimeAction* flyTo(engine::Vec2 where, float scale) {
  return engine::Spawn::create({engine::MoveTo::create(kMenuSeconds, where), engine::ScaleTo::create(kMenuSeconds, scale)});
}

}  // namespace

JTower::RingLayout JTower::ringLayoutForTile(int tx, int ty) {
  const RowBand rows = ty <= 1 ? kBottomRows : ty >= 6 ? kTopRows : kMiddleRows;
  const ColumnBand columns = tx >= 10 ? kRightEdge : tx <= 1 ? kLeftEdge : kMiddleColumns;
  // The tile numbers themselves shift the ring by a few points.
  const engine::Vec2 shift(static_cast<float>(tx), static_cast<float>(ty));
  const RingLayout& offsets = kRingOffsets[rows][columns];
  return {offsets.upgrade + shift, offsets.sell + shift, offsets.crazy + shift};
}

void JTower::setSelected(bool open, GameRunLayer* layer_) {
  menuOpen = open;
  if (open) {
    if (isCrazy) return;
    showUpgrade();
    setLocalZOrder(depthHere() + kOpenMenuLift);
  } else {
    hideUpgade();
    setLocalZOrder(depthHere());
  }
}

void JTower::showUpgrade() {
  for (engine::Node* node : {static_cast<engine::Node*>(upgradeButtonNode), static_cast<engine::Node*>(sellButton),
                             static_cast<engine::Node*>(crazyButton), static_cast<engine::Node*>(radar)}) {
    node->stopAllActions();
  }
  upgradeButtonNode->setVisible(level < maxLevel);
  sellButton->setVisible(sellable);
  crazyButton->setVisible(true);
  radar->setVisible(true);
  upgradeButton();
  upgradeButtonNode->runAction(flyTo(upgradeButtonPos, 1));
  sellButton->runAction(flyTo(sellButtonPos, 1));
  crazyButton->runAction(flyTo(crazyButtonPos, 1));
  radar->runAction(engine::ScaleTo::create(kMenuSeconds, 2.0f * static_cast<float>(range) / kRadarImageSize));
}

void JTower::hideUpgade() {
  for (engine::Node* node : {static_cast<engine::Node*>(upgradeButtonNode), static_cast<engine::Node*>(sellButton),
                             static_cast<engine::Node*>(crazyButton), static_cast<engine::Node*>(radar)}) {
    node->stopAllActions();
  }
  for (btnUpgrade* button : {upgradeButtonNode, sellButton, crazyButton}) button->runAction(flyTo({0, 0}, 0));
  radar->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(kMenuSeconds, 0), engine::CallFunc::create([this] { destoryUpgrade(); })}));
  setLocalZOrder(depthHere());
  menuOpen = false;
}

void JTower::destoryUpgrade() {
  for (btnUpgrade* button : {upgradeButtonNode, sellButton, crazyButton}) button->setVisible(false);
  radar->setVisible(false);
}

void JTower::upgradeButton() {
  const bool haveCrazyItem = layer->levelTitle->crazyShown > 0;
  crazyButton->setType(haveCrazyItem ? btnUpgrade::kCrazy : btnUpgrade::kCrazyUnavailable, 0);
  if (level >= maxLevel) return;
  const int price = nextLevelPrice();
  upgradeButtonNode->setType(GameRunLayer::isEnoughMoney(price) ? btnUpgrade::kUpgrade : btnUpgrade::kUpgradeUnaffordable,
                             price);
}

void JTower::upgradable(GameRunLayer* layer_) {
  // A tower being sold keeps no hint up.
  if (sold || level >= maxLevel || !GameRunLayer::isEnoughMoney(nextLevelPrice())) {
    upgradeHintShown = false;
    if (upgradeHint) upgradeHint->setVisible(false);
    return;
  }
  const engine::Size bodySize = body->contentSize();
  if (!upgradeHint && bodySize.width > 0) {
    upgradeHint = engine::Sprite::createWithSpriteFrameName("ani_lvup1.png");
    upgradeHint->runAction(engine::RepeatForever::create(
        engine::Animate::create(numberedFrameAnimation("ani_lvup", kHintFrames, kHintFrameSeconds))));
    upgradeHint->setPosition(bodySize.width * 0.5f - 15, bodySize.height * 0.5f + 15);
    body->addChild(upgradeHint.get());
  }
  upgradeHintShown = !isCrazy;
  if (upgradeHint) upgradeHint->setVisible(upgradeHintShown);
}

void JTower::upgradeAction() {
  MobManger::doFirstUpgradeTower();
  if (level >= maxLevel) {
    hideUpgade();
    return;
  }
  if (layer->guideStep == kGuideCrazyStep) return;
  const ConfigRow record = nextLevelRecord();
  const int price = record.intAt(tower_field::kPrice, 0);
  if (GameRunLayer::isEnoughMoney(price)) {
    layer->costMoney(price);
    upgradeEffect->setVisible(true);
    upgradeEffect->runAction(upgradeSequence.get());
    setTowerLv(level + 1, record);
    busy = true;
    AudioManger::ShareAudioManger()->playEffect(sound_id::kUpgrade);
  }
  upgradable(layer);
  destoryUpgrade();
  menuOpen = false;
  TaskManger::shareTaskManger()->updateTaskCompleteStatus(kUpgradeTask, kind * 100, 1, level + 1);
  // The upgrade lesson is over once the button is pressed; the drop of a
  // later wave starts the next one.
  if (layer->guideStep == kGuideUpgradeStep) layer->endGuideStep();
}

void JTower::destroyAction() {
  MobManger::doFirstDestroyTower();
  menuOpen = false;
  layer->addMoney(sellValue, position() + engine::Vec2(0, kRefundLift));
  body->setVisible(false);
  setTarget(nullptr);
  setTargetBarrier(nullptr);
  upgradeHintShown = false;
  if (upgradeHint) upgradeHint->setVisible(false);
  destoryUpgrade();
  busy = sold = true;
  runAction(engine::Sequence::create(
      {engine::Animate::create(numberedFrameAnimation("eff_death_", kDeathFrames, kDeathFrameSeconds)),
       engine::CallFunc::create([this] {
         removeAllChildren();
         // Those children are gone with the tower's pictures.
         radar = bornEffect = upgradeEffect = nullptr;
         upgradeButtonNode = sellButton = crazyButton = nullptr;
         setVisible(false);
         busy = false;
         removed = true;
       })}));
  AudioManger::ShareAudioManger()->playEffect(sound_id::kSell);
  TaskManger::shareTaskManger()->updateAchievementCompleteStatus(kSellAchievement, 1, kind * 100, -1);
}
