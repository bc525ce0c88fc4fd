// The level's map as the battle reads it: cells, the path-direction table
// that steers monsters, door and cell positions, obstacles and depth.

#include <cstdlib>

#include "engine/core/director.h"
#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"

namespace {

int intProperty(const engine::TmxProperties& properties, const char* key) {
  auto found = properties.find(key);
  return found == properties.end() ? 0 : std::atoi(found->second.c_str());
}

}  // namespace

float GameRunLayer::cellSize() const {
  // The map stores its tile size in pixels of double-density art; a cell is
  // half of it in points.
  return tileMap->tileSize().width * engine::Director::instance().contentScale() * 0.5f;
}

void GameRunLayer::initPath() {
  const double cell = cellSize();
  for (const engine::MapObject& object : tileMap->objects("logic")) {
    int column = static_cast<int>(static_cast<float>(object.x / cell + 0.99));
    int row = static_cast<int>(static_cast<float>(object.y + 0.99) / static_cast<float>(cell));
    int direction = std::atoi(object.property("next").c_str());
    // The first object in a cell decides.
    pathTable.emplace(column * 100 + row, direction);
  }
}

int GameRunLayer::getSpirteDirctionByPos(JEnity* monster) {
  // Look half a cell behind the monster, so that it turns once it has
  // walked into the corner cell, not as soon as its front touches it.
  engine::Vec2 p = monster->sprite->position();
  switch (monster->moveDirection) {
    case kLeft: p.x += 20; break;
    case kRight: p.x -= 20; break;
    case kUp: p.y -= 30; break;
    case kDown: p.y += 10; break;
    default: break;
  }
  engine::Vec2 cell = tilePosFromLocation(p - mapOrigin);
  auto found = pathTable.find(static_cast<int>(cell.x) * 100 + static_cast<int>(cell.y));
  return found == pathTable.end() ? kNoTurn : found->second;
}

engine::Vec2 GameRunLayer::tilePosFromLocation(engine::Vec2 field) const {
  const float cell = cellSize();
  const float cellHeight = tileMap->tileSize().height * engine::Director::instance().contentScale() * 0.5f;
  return {static_cast<float>(static_cast<int>(field.x / cell)),
          static_cast<float>(static_cast<int>(field.y / cellHeight))};
}

engine::Vec2 GameRunLayer::tmapPointToLocPoint(engine::Vec2 mapCell) const {
  // The first door is exactly one cell large.
  engine::MapObject start = logicObject("start1");
  const float w = start.width, h = start.height;
  // Table rows count from the top of the map.
  const float rows = tileMap->mapSize().height;
  return {(mapCell.x + 1) * w - w / 2 + mapOrigin.x, (rows - mapCell.y) * h - h / 2 + mapOrigin.y};
}

void GameRunLayer::initBarrier() {
  engine::TileLayer* blocks = tileMap->layer("block");
  if (!blocks) return;
  for (int column = 0; column < blocks->columns(); ++column) {
    for (int row = 0; row < blocks->rows(); ++row) {
      uint32_t gid = blocks->gidAt(column, row);
      if (gid == 0) continue;
      const engine::TmxProperties& properties = tileMap->propertiesForGid(gid);
      int type = intProperty(properties, "type");
      int rows = intProperty(properties, "height");
      int columns = intProperty(properties, "width");
      // Only an obstacle's top-left tile has a size; the others belong to it.
      if (rows == 0) continue;
      std::vector<engine::Sprite*> tiles;
      for (int c = column; c < column + columns; ++c) {
        for (int r = row; r < row + rows; ++r) {
          if (engine::Sprite* tile = blocks->tileAt(c, r)) tiles.push_back(tile);
        }
      }
      JBarrier* barrier = JBarrier::create();
      barrier->initBarrier(column, row, tiles, type, this, ConfigRow::find(blockConfig, type), columns, rows);
      barriers.push_back(barrier);
    }
  }
}

int GameRunLayer::depthOfCellAt(engine::Vec2 screen) const {
  // A map that did not load has no cells; everything stands on one depth.
  const float cell = cellSize();
  if (cell <= 0) return kZDepthBase;
  int row = static_cast<int>(screen.y / cell);
  return kZDepthBase - row;
}

int GameRunLayer::depthOfMonster(const JEnity* monster) {
  engine::Vec2 p = monster->sprite->position();
  float h = monster->sprite->contentSize().height;
  return static_cast<int>(kZDepthBase - (p.y - h / 2) + p.x);
}
