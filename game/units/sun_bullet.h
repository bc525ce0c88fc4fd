#pragma once
// The tortoise's ring: eight glowing pieces that spread from the tower to
// the edge of its range in about a third of a second (real time) and then
// fade. While it grows it strikes, once each, every monster and obstacle
// within the tower's range, also those that walk in meanwhile.
//
// The node stands 20 points up and right of the tower; its 40 × 40 flight
// sprite puts the centre of the ring on the tower.

#include <string>
#include <vector>

#include "game/units/j_bullet.h"
#include "game/units/struck_units.h"

class sunBullet : public JBullet {
 public:
  static constexpr int kStartRadius = 20;
  static constexpr int kPieces = 8;

  static sunBullet* create(std::string name, std::vector<double> params) {
    return engine::makeAutoreleased<sunBullet>(std::move(name), std::move(params));
  }

  // Lays out the pieces; ringRange and crazyRing must be set before.
  void setBulletAnimation() override;
  bool doAction(float dt, int speedFactor, GameRunLayer* layer) override;
  bool countDamate(GameRunLayer* layer) override;

  int ringRadius = kStartRadius;
  int ringRange = 0;       // the tower's range
  bool crazyRing = false;  // fired in the crazy form: the golden pieces
  // What this ring has struck.
  StruckUnits<JEnity> monstersHit;
  StruckUnits<JBarrier> obstaclesHit;
  std::vector<engine::Sprite*> pieces;  // children of the flight sprite

 private:
  engine::Vec2 centre() const;
  engine::FiniteTimeAction* pieceFlight(float degrees);
};
