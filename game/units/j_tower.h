#pragma once
// A tower ("pet") standing on a build tile. The node has no picture of its
// own; its position is its place on the map.
//
// For now a tower only stands, keeps its upgrade hint up to date and is
// counted by the battle; it does not fight yet.

#include <cmath>
#include <vector>

#include "engine/render/sprite.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"

class GameRunLayer;
class JEnity;
class JBarrier;

class JTower : public engine::Sprite {
 public:
  static constexpr int kMaxLevel = 3;

  // code: the kind × 100 (100 "pop" … 1000 "mermaid").
  static JTower* create(int code) { return engine::makeAutoreleased<JTower>(code); }
  bool init(int code);

  // Shows the upgrade hint while the next level is affordable.
  void upgradable(GameRunLayer* layer);
  // Keeps the open upgrade menu's buttons up to date.
  void upgradeButton() {}
  void doAction(std::vector<JEnity*> monsters, std::vector<JBarrier*> barriers, float dt,
                GameRunLayer* layer, int speedFactor) {}
  void setSelected(bool selected, GameRunLayer* layer) { isSelected = selected; }
  // Builds the tower from its tower.dat record `id` (price at element 4);
  // filled in by its own class.
  void setTowerBaseInfo(GameRunLayer* layer, int id) { cost = ConfigRow::find(towerConfig, id).intAt(4, 0); }
  // Plays the build effect; filled in by its own class.
  void towerBorn() {}
  // The aim angle towards an offset (dx, dy), in degrees clockwise from up;
  // the first two arguments are not read (filled in by its own class).
  static float countRotation(float, float, float dy, float dx) {
    float a = std::atan(dx / dy) * 57.29578f;
    if (dy < 0) a = dx < 0 ? std::fabs(a) + 180 : 180 - std::fabs(a);
    return a;
  }

  int kind = 0;   // 1 to 10
  int level = 1;  // 1 to 3
  bool isSelected = false;
  bool isRemoved = false;  // marked for removal from the field
  bool isSold = false;
  bool crazy = false;
  bool upgradeHintShown = false;
  int cost = 0;  // build price at level 0, upgrade price above
  bool sellable = false;  // the ring menu may offer the sale
};
