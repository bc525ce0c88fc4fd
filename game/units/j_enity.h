#pragma once
// A monster on the battlefield: a sprite walking the level's path at its
// speed, turned at corners by the battle layer, with hit points, a reward
// and a life cost. The monster is not a node: its sprite is, and the battle
// layer adds it to the field and removes it.
//
// This is the walking core only: no effects, skills, health bar, selection
// mark or animations yet.

#include <string>

#include "engine/actions/action.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

class GameRunLayer;

class JEnity : public engine::Ref {
 public:
  // Kinds with special handling.
  static constexpr int kThiefKind = 10;
  static constexpr int kFirstUfoKind = 10000, kLastUfoKind = 20000;
  // A frame never moves a monster further than this, so no corner is skipped.
  static constexpr float kMaxStep = 40;

  JEnity() = default;
  ~JEnity() override;

  // Builds the sprite from the walk frame "<name>_1.png".
  virtual void createWithSpriteFrame(std::string name);
  void initHp(int hitPoints);
  void setMoveSpeed(int speed);
  void setMoveDirection(int direction) { moveDirection = direction; }
  void doActive() { isDead = false; }
  // The per-frame step; returns isDead.
  bool updateStatus(float dt, int speedFactor, GameRunLayer* layer);
  // Applies damage; true when the monster is (or already was) dead.
  bool costHp(float damage, GameRunLayer* layer, int attackerKind);

  bool isUfo() const { return kind >= kFirstUfoKind && kind <= kLastUfoKind; }

  engine::Sprite* sprite = nullptr;  // retained
  int goldReward = 0;
  int dropItemA = 0;
  int dropChanceA = 0;
  int dropItemB = 0;
  int dropChanceB = 0;
  int distance = 0;
  int lifeCost = 1;
  int skillType = -1;
  double skillParam1 = 0, skillParam2 = 0, skillParam3 = 0, skillParam4 = 0, skillParam5 = 0;
  bool isDead = false;
  engine::Action* deathAction = nullptr;  // retained; null until death
  int moveDirection = -1;
  bool isSelected = false;
  float hp = 0;
  float maxHp = 0;
  int moveSpeed = 0;
  std::string name;
  int kind = 0;
  int baseMoveSpeed = 0;

 private:
  // Moves the sprite one step along moveDirection, stopping just past the
  // centre of a corner tile until the layer gives the new direction.
  float walk(float step, GameRunLayer* layer);
};
