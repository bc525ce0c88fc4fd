// What monster skills do to the battle: summon groups, the split of a dead
// monster into smaller ones, and explosions that hurt the monsters around.

#include <vector>

#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"
#include "game/data/util.h"
#include "game/units/j_enity.h"

// A summon row by its id; the random row of id -1 is not drawn yet, so it
// summons one monster of id 1.
void GameRunLayer::doCallSkill(engine::Vec2 position, JEnity* caller, int summonId, engine::Vec2 cell) {
  summonA = SummonGroup{1, caller->moveDirection, 10000, 1, 1, 0, position};
  if (summonId != -1) {
    ConfigRow row = ConfigRow::find(callMonsterConfig, summonId);
    ConfigRow entry = row.rowAt(1).rowAt(0);
    summonA.monsterId = entry.intAt(0, 1);
    summonA.remaining = entry.intAt(1, 1);
    summonA.interval = entry.intAt(2, 1);
    summonA.hpPercent = row.intAt(2, 10000);
  }
  if (cell.x != -1 && cell.y != -1) {
    summonA.position = cell * cellSize() + mapOrigin;
    auto turn = pathTable.find(static_cast<int>(cell.x) * 100 + static_cast<int>(cell.y));
    summonA.direction = turn == pathTable.end() ? kNoTurn : turn->second;
  }
  summonA.timer = static_cast<float>(summonA.interval);
}
void GameRunLayer::doSplitSkill(engine::Vec2 position, int direction, int monsterId, int percent, int count) {
  summonB = SummonGroup{monsterId, direction, percent, count, 1, 1.0f, position};
}
void GameRunLayer::doBoomSkill(engine::Vec2 centre, int radius, int damage, JEnity* self) {
  // A blast can set off another monster's, which reads the list again.
  const std::vector<engine::RefPtr<JEnity>> around = monsters;
  for (const auto& monster : around) {
    if (monster.get() != self && Util::intersectsRect(monster->sprite->boundingBox(), centre, radius)) {
      monster->costHp(static_cast<float>(damage), this, -1);
    }
  }
}
