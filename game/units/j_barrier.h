#pragma once
// A destructible obstacle of one or more map cells, taken from the map's
// "block" layer. It is not a node: its tiles are the map's own sprites, and
// its health bar, selection mark and effects are sprites it adds to the
// battle layer's play field.
//
// Towers shoot an obstacle only while the player has marked it; projectiles
// damage it and may poison it. When its hit points run out its tiles vanish,
// a puff plays, its gold is paid and the battle layer may hand out a hidden
// tower or drops. A destroyed obstacle stays in the battle's list with hit
// points of 0 or less and refuses any further damage, so its rewards are
// given exactly once.
//
// Geometry, in play-field coordinates, from (x0, y0) = the first tile's
// position + mapOrigin, the bottom-left corner of the top-left cell.

#include <vector>

#include "engine/actions/animate.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "game/units/j_buff.h"

class ConfigRow;
class GameRunLayer;

class JBarrier : public engine::Ref {
 public:
  // z-orders inside the play field.
  static constexpr int kZDeath = 0, kZHitAnimation = 2, kZBuffDisplay = 5;
  static constexpr int kZBarBack = 1000, kZBar = 1001, kZAimMark = 1002;
  // The health bar shows this long after each hit.
  static constexpr float kBarShowSeconds = 1.0f;

  static JBarrier* create() { return engine::makeAutoreleased<JBarrier>(); }
  bool init() { return true; }

  // record: the obstacle's block.dat row (hit points, gold, then two pairs
  // of drop item and chance).
  void initBarrier(int column, int mapRow, std::vector<engine::Sprite*> tiles, int type,
                   GameRunLayer* layer, const ConfigRow& record, int columns, int rows);
  // Damage from projectiles, skills and effects; nothing once destroyed.
  void costHp(float damage, GameRunLayer* layer);
  // Plays a projectile's hit animation (with the loop count the caller set)
  // over the block, while the obstacle stands.
  void addBulletAnimation(engine::Animation* animation);
  // Once per frame; dt is the unscaled frame time, damage over time runs on
  // game time (dt × speedFactor).
  void updateStatus(float dt, int speedFactor, GameRunLayer* layer);
  // Marks or unmarks the obstacle as the towers' target; the mark and the
  // health bar follow.
  void setSelected(bool selected);
  void setHpBarVisible(bool visible);
  // Action call-backs: the end of the death puff and of a hit animation.
  void playDead(engine::Node* sender);
  void finishAddAnimation(engine::Node* sender);

  // (x0, y0).
  engine::Vec2 firstTileCorner() const;
  // (x0, y0 − (rows − 1) × 40, columns × 40, rows × 40), taken when the
  // obstacle is set up: its tiles never move.
  const engine::Rect& box() const { return box_; }
  // The middle of the rectangle of cells.
  engine::Vec2 blockCentre() const;
  // The middle of the top edge.
  engine::Vec2 topPoint() const;

  int column = -1;
  int mapRow = -1;  // row 0 at the top
  int blockType = -1;
  std::vector<engine::Sprite*> tiles;  // column by column from the left, each from the top
  bool isSelected = false;
  float hp = 0;
  int goldReward = 0;
  int dropItemA = 0, dropChanceA = 0;
  int dropItemB = 0, dropChanceB = 0;
  int columns = 1, rows = 1;
  float sinceHit = 0;  // seconds since the last damage
  // Effects on the obstacle; the list owns its records and their displays.
  std::vector<engine::RefPtr<JBUff>> buffs;
  float maxHp = 0;
  engine::Sprite* aimMark = nullptr;
  engine::ProgressTimer* hpBarBack = nullptr;
  engine::ProgressTimer* hpBar = nullptr;
  engine::RefPtr<engine::Action> deathSequence;
  GameRunLayer* layer = nullptr;
  engine::Sprite* deathNode = nullptr;  // while the death puff plays

 private:
  engine::Rect box_;

  void createHpBar();
  void createAimMark();
  void prepareDeathSequence();
  void crumble(GameRunLayer* layer);
  // Takes one damage-over-time tick; true when the record is used up.
  bool tickDamageOverTime(JBUff& buff, float step, GameRunLayer* layer);
  void removeBuff(size_t index);
  // Top-centre of the block, `above` points over the top edge of its top row.
  engine::Vec2 overTopRow(float above) const;
};
