#pragma once
// A projectile fired by a tower: the "pop" tower's shot, and the base of
// every other kind of shot.
//
// The node has no picture of its own (zero content size), so for hitting
// it counts as the point at its position; its flight sprite is a child. It
// homes on a living monster target, or flies straight along the direction
// the tower gave it at an obstacle. On contact it deals the tower's damage,
// may leave a timed effect (JBUff) on what it hit and hands the hit
// animation to the target. It vanishes without effect when its monster
// dies or leaves the field first, or when it leaves the window.
//
// The battle layer steps it once per frame and removes it once it asks to
// be removed, or once it is finished and its closing action (if any) is
// done.

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/actions/animate.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "game/units/j_buff.h"

class GameRunLayer;
class JEnity;
class JBarrier;

class JBullet : public engine::Node {
 public:
  static constexpr int kDefaultSpeed = 300;  // points per second at game speed 1

  // name: the tower's sprite prefix; params: the tower's projectile
  // parameters (four numbers from its record).
  static JBullet* create(std::string name, std::vector<double> params);
  bool init(std::string name, std::vector<double> params);
  void initBullet();
  // Stores the tower's level, the default speed and builds the flight
  // sprite. The first argument is not read.
  void setBulletBaseInfo(std::string* tag, int level);

  // Effect on the monster just hit, before its damage; none for this kind.
  virtual void doBuffs() {}
  // Effect on the obstacle just hit, before its damage; none for this kind.
  virtual void doBarrierBuffs(GameRunLayer* layer) {}
  // Creates the flight sprite and its looping animation.
  virtual void setBulletAnimation();
  // Builds the hit animation, played once.
  virtual engine::Animation* setBulletEffect();
  // The per-frame step: leave the window, give up on a lost target, home,
  // move, then test for a hit. Returns what the hit test reports.
  virtual bool doAction(float dt, int speedFactor, GameRunLayer* layer);
  // The hit test; true when the projectile struck its obstacle or monster
  // in this call.
  virtual bool countDamate(GameRunLayer* layer);
  // Puts this projectile's effect on a monster: a monster carries at most
  // one record per type, and only a stronger effect takes over an existing
  // one, with a fresh duration.
  virtual void addBufToEnity(JEnity* monster);

  // Reads as null once the monster is gone; one that left the field is dead.
  engine::WeakPtr<JEnity> target;
  // Hit or given up: it no longer moves or hits.
  bool finished = false;
  // The battle layer removes it in this frame's clean-up.
  bool removeNow = false;
  float dirX = 0, dirY = 0;  // unit direction of flight
  int speed = kDefaultSpeed;
  engine::Sprite* flightSprite = nullptr;  // child of the node
  // While set and not done, a finished projectile stays in the battle and
  // keeps being stepped (an explosion playing where it struck, say).
  engine::RefPtr<engine::Action> closingAction;
  engine::WeakPtr<JBarrier> targetBarrier;
  float damage = 0;
  std::vector<double> params;
  int effectType = -1;
  std::string name;
  int level = 0;
  engine::RefPtr<engine::Animation> effectAnimation;  // the last hit animation built
  float moveTimer = 0;  // seconds since the last move
  float angle = 0;      // degrees clockwise from up
  int attackerKind = 0;  // tower kind × 100, for task tracking

 protected:
  // Creates the flight sprite on "<prefix>1.png" unless there is one, and
  // plays the frames on it forever.
  void loopFlight(const std::string& prefix, int frames, float delay);
  static bool isOutsideWindow(engine::Vec2 p);
  // The flight of the kinds that never home: out of the window the
  // projectile is finished and removed; otherwise it moves along its fixed
  // direction. False when it is (now) finished and must not hit anything.
  bool flyStraight(float dt, int speedFactor);
  // The monster target's sprite box contains the projectile (border included).
  bool touchesTarget() const;

 private:
  void homeOnTarget();
  bool hitBarrier(GameRunLayer* layer);
  bool hitMonster(GameRunLayer* layer);
};
