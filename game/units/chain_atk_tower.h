#pragma once
// The whale (sprite prefix "whale"): instead of shots it keeps one beam on
// its target, which ticks damage and, with effect type 7, chains on to
// further monsters. A new beam comes only once the target changes; until
// then further timer expiries play the attack and its sound and nothing more.

#include <string>

#include "game/units/j_tower.h"

class ChainAtkTower : public JTower {
 public:
  static constexpr int kAttackFrames = 4;
  static constexpr float kAttackFrameSeconds = 0.1f;
  // Effect type whose beams link further monsters.
  static constexpr int kLinkingEffect = 7;
  static constexpr int kCrazySoundOffset = 50;

  static ChainAtkTower* create(std::string name) { return engine::makeAutoreleased<ChainAtkTower>(std::move(name)); }

  // The new beam, or null while one lives.
  JBullet* creatBullet(GameRunLayer* layer, float angle) override;
  // A change of target lets the next timer expiry fire a new beam.
  void setTarget(JEnity* monster) override;
  void setTargetBarrier(JBarrier* barrier) override;
  engine::Animation* creatAnimationAttack() override;

  // The tower's beam exists; no new one is fired.
  bool chainActive = false;
  // Counts the beams fired, so a beam that ends late can tell whether it is
  // still the tower's own: the one before it must not clear the flag or the
  // target of the beam that followed it.
  int chainsFired = 0;
};
