#pragma once
// A projectile fired by a tower. The node has no picture of its own.
//
// For now a projectile only takes part in the battle's bookkeeping: it is
// stepped every frame and removed once finished or once the action it
// travels by is done.

#include "engine/actions/action.h"
#include "engine/core/node.h"

class GameRunLayer;

class JBullet : public engine::Node {
 public:
  static JBullet* create() { return engine::makeAutoreleased<JBullet>(); }

  virtual void doAction(float dt, int speedFactor, GameRunLayer* layer) {}

  bool isFinished = false;
  // Set for projectiles that travel by an action instead of their own step.
  bool travelsByAction = false;
  engine::Action* travelAction = nullptr;  // not owned; the node's running action
};
