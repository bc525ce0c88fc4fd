#include "game/units/j_tower.h"

#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"

bool JTower::init(int code) {
  if (!engine::Sprite::init()) return false;
  kind = code / 100;
  return true;
}

void JTower::upgradable(GameRunLayer* layer) {
  if (level >= kMaxLevel) {
    upgradeHintShown = false;
    return;
  }
  // The record of the next level holds its price at element 4.
  int price = ConfigRow::find(towerConfig, kind * 100 + level + 1).intAt(4);
  upgradeHintShown = GameRunLayer::isEnoughMoney(price) && !crazy;
}
