#include "game/units/j_barrier.h"

#include "game/data/config_row.h"

void JBarrier::initBarrier(int column_, int mapRow_, std::vector<engine::Sprite*> tiles_, int type,
                           GameRunLayer* layer_, const ConfigRow& record, int columns_, int rows_) {
  column = column_;
  mapRow = mapRow_;
  tiles = std::move(tiles_);
  layer = layer_;
  blockType = type;
  hp = maxHp = static_cast<float>(record.intAt(1, 0));
  goldReward = record.intAt(2, 0);
  dropItemA = record.intAt(3, 0);
  dropChanceA = record.intAt(4, 0);
  dropItemB = record.intAt(5, 0);
  dropChanceB = record.intAt(6, 0);
  columns = columns_;
  rows = rows_;
}
