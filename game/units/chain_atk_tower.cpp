/*
 * Keeps at most one beam per target: creatBullet refuses to fire while chainActive is set, and
 * both target setters clear the flag once the target really changes.
 */
#include "game/units/chain_atk_tower.h"

#include "game/units/chain_atk_bullet.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"

namespace {

// The projectile parameter that gives the number of links.
constexpr int kLinksAt = 3;

}  // namespace

JBullet* ChainAtkTower::creatBullet(GameRunLayer* layer, float angle) {
  playShotSound(kind * 100 + (isCrazy ? kCrazySoundOffset : 0));
  if (chainActive) return nullptr;
  ChainAtkBullet* chain = ChainAtkBullet::create(name, bulletParams, this);
  launchBullet(layer, chain, angle, ShotStyle{});
  // The link count is read only for effect type 7, and must be set before interlinkatk spends it
  // on the first links.
  chain->maxLinks = chain->linksLeft = effectType == kLinkingEffect ? static_cast<int>(bulletParams[kLinksAt]) : 0;
  chain->serial = ++chainsFired;
  chain->resetAllLinkValidFalse();
  chain->interlinkatk(layer);
  chain->setVisible(false);
  chainActive = true;
  return chain;
}

void ChainAtkTower::setTarget(JEnity* monster) {
  // The same monster again leaves the flag alone, so no second beam joins the living one.
  if (monster == target) return;
  target = monster;
  if (monster) targetBarrier = nullptr;
  chainActive = false;
}

void ChainAtkTower::setTargetBarrier(JBarrier* barrier) {
  if (barrier == targetBarrier) return;
  targetBarrier = barrier;
  if (barrier) target = nullptr;
  chainActive = false;
}

engine::Animation* ChainAtkTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }
