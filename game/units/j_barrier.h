#pragma once
// A destructible obstacle of one or more map cells, taken from the map's
// "block" layer. It is not a node: its tiles are the map's sprites.
//
// For now an obstacle holds its place, size and hit points; it is not yet
// drawn with a health bar, hit or destroyed.

#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"

class ConfigRow;
class GameRunLayer;

class JBarrier : public engine::Ref {
 public:
  static JBarrier* create() { return engine::makeAutoreleased<JBarrier>(); }
  bool init() { return true; }

  // record: the obstacle's block.dat row.
  void initBarrier(int column, int mapRow, std::vector<engine::Sprite*> tiles, int type,
                   GameRunLayer* layer, const ConfigRow& record, int columns, int rows);
  void updateStatus(float dt, int speedFactor, GameRunLayer* layer) {}

  int column = -1;
  int mapRow = -1;
  int blockType = -1;
  std::vector<engine::Sprite*> tiles;  // column by column from the left, each from the top
  bool isSelected = false;
  float hp = 0;
  int goldReward = 0;
  int dropItemA = 0, dropChanceA = 0;
  int dropItemB = 0, dropChanceB = 0;
  int columns = 1, rows = 1;
  float maxHp = 0;
  GameRunLayer* layer = nullptr;
};
