#pragma once
// The whale's beam. It is not a flying shot: it stretches from the tower to
// the tower's target and deals damage every 0.3 s of game time, with a
// chance of a critical tick (params[0] times the damage, with a chance of
// params[1] in 10000). With effect type 7 it also links on from the target
// to params[3] further monsters, each chosen greedily as the one whose
// walked distance is closest to the previous link's, wherever it stands;
// each linked monster takes params[3] hit points a tick. The links are
// rebuilt every frame, so they follow the monsters as they move.
//
// The beam ends when the tower loses or changes its target, or the target
// dies or leaves the tower's range; the tower then fires a new beam on its
// next shot.

#include <string>
#include <vector>

#include "game/units/j_bullet.h"

class ChainAtkTower;

// One link of the chain: in `links` only `from`, the linked monster, is
// used; in `beams`, a beam sprite drawn from `from` to `to`, and whether the
// latest build of the chain confirmed it. The monsters read as null once
// they are gone.
struct ChainLinkSp {
  engine::WeakPtr<JEnity> from;
  engine::WeakPtr<JEnity> to;
  engine::RefPtr<engine::Sprite> beamSprite;
  bool valid = false;
};

class ChainAtkBullet : public JBullet {
 public:
  static constexpr float kDamageInterval = 0.3f;
  // Depth of the link beams inside the play field: over every unit.
  static constexpr int kZBeam = 9999;

  static ChainAtkBullet* create(std::string name, std::vector<double> params, ChainAtkTower* tower);
  bool init(std::string name, std::vector<double> params, ChainAtkTower* tower);

  void setBulletAnimation() override;
  bool doAction(float dt, int speedFactor, GameRunLayer* layer) override;
  // One damage tick on the obstacle, or on the target and the links.
  bool countDamate(GameRunLayer* layer) override;

  // The damage tick, due every damageInterval of game time.
  void doBuffs(GameRunLayer* layer);
  void countLinkDamate(GameRunLayer* layer);
  // Links up to linksLeft more monsters, then drops the beams this build
  // did not confirm.
  void interlinkatk(GameRunLayer* layer);
  // Confirms or draws the beam between two monsters.
  void addLinAnimation(JEnity* from, JEnity* to, GameRunLayer* layer);
  void removeNoValidLink();
  void resetAllLinkValidFalse();
  void resetLinkBullet() { links.clear(); }
  void loadLinkBullet(GameRunLayer* layer);
  // Every frame with a living target: rebuilds the chain, or redraws it.
  void updateLinkBullet(GameRunLayer* layer);
  // Hides the persistent hit effect of every living monster.
  void removeLinkSpe(GameRunLayer* layer);

  // Held, so the beam may read its tower for as long as it lives.
  engine::RefPtr<ChainAtkTower> tower;
  float damageInterval = kDamageInterval;
  engine::Vec2 beamStart;
  int linksLeft = 0;
  int maxLinks = 0;
  std::vector<ChainLinkSp> links;
  std::vector<ChainLinkSp> beams;
  // Which of its tower's beams this is (ChainAtkTower::chainsFired).
  int serial = 0;

 private:
  // The checks that end the beam before it acts; true when it ended.
  bool endedByTargets(GameRunLayer* layer);
  void endChain(GameRunLayer* layer);
  void removeBeams();
  bool isTowersChain() const;
  // The tick's damage: the critical roll on the tower's damage.
  float tickDamage() const;
  JEnity* nextLink(const JEnity* from, GameRunLayer* layer) const;
  bool isLinked(const JEnity* monster) const;
  bool chainBroken(GameRunLayer* layer) const;
  bool needsRebuild(GameRunLayer* layer) const;
  // The persistent hit effect: the whale's hit frames, looping.
  engine::Animation* lastingHit();
  // Turns and places `node` between a and b and stretches `stretched` to span them.
  static void drawBeam(engine::Node* node, engine::Sprite* stretched, engine::Vec2 a, engine::Vec2 b);

  engine::RefPtr<engine::Animation> hitLoop;  // made on first use
};
