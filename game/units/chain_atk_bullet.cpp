/*
 * Runs a tower's chain beam: a main beam to a monster or an obstacle, and from a monster on to
 * further monsters. Each frame doAction first checks that the chain still agrees with its tower,
 * then deals damage if the interval has passed, then redraws the beams and, for a monster,
 * rebuilds or moves the links. The links list says who takes link damage, while the beams list
 * holds the sprites drawn between pairs; a rebuild renews the links and reuses the sprites whose
 * pair is unchanged. An ending chain must take its link sprites down itself, since they hang on
 * the battle's layer and not on the bullet.
 */
#include "game/units/chain_atk_bullet.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/actions/composite_actions.h"
#include "game/data/util.h"
#include "game/units/area_hits.h"
#include "game/units/chain_atk_tower.h"
#include "game/units/numbered_frames.h"

namespace {

constexpr int kBeamFrames = 4, kHitFrames = 6;
constexpr float kBeamFrameSeconds = 0.05f, kHitFrameSeconds = 0.02f;
constexpr unsigned kBarrierHitLoops = 3;
// A lasting effect loops for as long as anyone can watch.
constexpr unsigned kEndlessLoops = std::numeric_limits<unsigned>::max();
// Positions in params, read without a bounds check, so params needs at least four values.
constexpr int kCriticalFactorAt = 0, kCriticalChanceAt = 1, kLinkDamageAt = 3;
// Links are only made to monsters whose walked distance is closer than this.
constexpr int kFarthestLink = 10000;

// Where the monster's spawn number would stand in the battle's list, which
// keeps the order in which monsters entered and so their numbers' order.
bool foundBySerial(const JEnity* monster, const std::vector<engine::RefPtr<JEnity>>& list) {
  // Narrows to the first monster whose serial is not below the wanted one. The final pointer
  // comparison means that another monster with the same serial counts as a miss, which onField
  // then settles by its walk.
  size_t low = 0, high = list.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (list[middle]->serial < monster->serial) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low < list.size() && list[low].get() == monster;
}

// A monster that has left the battle's list may live on for the rest of
// the frame; it is no longer part of the fight. Only a monster the search
// misses (one gone, or one put on the field without a number) costs a walk
// of the whole list.
bool onField(const JEnity* monster, const GameRunLayer* layer) {
  if (!monster) return false;
  if (foundBySerial(monster, layer->monsters)) return true;
  return std::any_of(layer->monsters.begin(), layer->monsters.end(),
                     [monster](const engine::RefPtr<JEnity>& m) { return m.get() == monster; });
}

engine::Sprite* beamSprite() { return engine::Sprite::createWithSpriteFrameName("whalebulletfly1.png"); }

}  // namespace

ChainAtkBullet* ChainAtkBullet::create(std::string name, std::vector<double> params, ChainAtkTower* tower) {
  return engine::makeAutoreleased<ChainAtkBullet>(std::move(name), std::move(params), tower);
}

bool ChainAtkBullet::init(std::string name_, std::vector<double> params_, ChainAtkTower* tower_) {
  tower = tower_;
  beamStart = engine::Vec2();
  damageInterval = kDamageInterval;
  return JBullet::init(std::move(name_), std::move(params_));
}

void ChainAtkBullet::setBulletAnimation() {
  if (!flightSprite) {
    flightSprite = beamSprite();
    addChild(flightSprite);
  }
  effectAnimation = numberedFrameAnimation("whalebulletfly", kBeamFrames, kBeamFrameSeconds);
  closingAction = engine::RepeatForever::create(engine::Animate::create(effectAnimation.get()));
  flightSprite->runAction(closingAction.get());
}

// Returns false on both paths; the end of the chain shows in finished and removeNow instead. A
// speedFactor of 2 makes the damage timer run twice as fast.
bool ChainAtkBullet::doAction(float dt, int speedFactor, GameRunLayer* layer) {
  if (endedByTargets(layer) || finished) return false;
  moveTimer += dt * static_cast<float>(speedFactor);
  doBuffs(layer);
  if (targetBarrier && !finished) drawBeam(this, flightSprite, beamStart, targetBarrier->blockCentre());
  // Checked again because the damage dealt in doBuffs may have taken the target off the field
  // since the first check.
  if (target && !onField(target.get(), layer)) target.reset();
  if (target && !target->isDead && !finished) {
    drawBeam(this, flightSprite, beamStart, target->sprite->position());
    updateLinkBullet(layer);
  }
  setVisible(true);
  return false;
}

// Returns true when it has ended the chain. Clearing a vanished target comes first, so the range
// test below measures a monster that is still in the battle's list.
bool ChainAtkBullet::endedByTargets(GameRunLayer* layer) {
  if (target && !onField(target.get(), layer)) target.reset();
  if (!tower->target && !tower->targetBarrier) {
    endChain(layer);
    return true;
  }
  if (target) {
    const bool outOfRange = !JTower::intersectsRect(monsterBox(*target.get()), tower->position(), tower->range);
    if (target->isDead || outOfRange || target.get() != tower->target.get()) {
      // The range check also makes the tower choose again, unless a newer
      // beam of its own has taken over meanwhile.
      const bool towersOwn = isTowersChain();
      endChain(layer);
      if (outOfRange && !target->isDead && target.get() == tower->target.get() && towersOwn) {
        tower->setTarget(nullptr);
      }
      return true;
    }
  }
  if (targetBarrier && targetBarrier.get() != tower->targetBarrier.get()) {
    endChain(layer);
    return true;
  }
  return false;
}

void ChainAtkBullet::endChain(GameRunLayer* layer) {
  finished = removeNow = true;
  // An older beam that ends late must leave chainActive alone, or it would switch off the newer
  // chain that the flag now stands for.
  if (isTowersChain()) tower->chainActive = false;
  removeBeams();
  removeLinkSpe(layer);
  if (flightSprite) {
    // The pointer is cleared so that a second call finds nothing left to remove.
    flightSprite->removeFromParent();
    flightSprite = nullptr;
  }
}

bool ChainAtkBullet::isTowersChain() const { return tower->chainsFired == serial; }

void ChainAtkBullet::removeBeams() {
  for (ChainLinkSp& beam : beams) beam.beamSprite->removeFromParent();
  beams.clear();
}

void ChainAtkBullet::doBuffs(GameRunLayer* layer) {
  if (finished || removeNow) return;
  beamStart = tower->position();
  if (moveTimer < damageInterval) return;
  // Time beyond the interval is dropped, so one long frame deals a single tick and not several.
  moveTimer = 0;
  if (target && !targetBarrier) {
    // In a tick the main beam shrinks to the target; the next frame draws
    // it from the tower again.
    if (target->isDead) {
      target.reset();
    } else {
      beamStart = target->sprite->position();
    }
  }
  countDamate(layer);
  if (!target && !targetBarrier) {
    finished = removeNow = true;
    removeBeams();
  }
}

// Deals one tick and returns whether anything was hit. An obstacle takes precedence: while
// targetBarrier is set, neither the monster nor the links are damaged. With no target at all, the
// chain is marked finished here.
bool ChainAtkBullet::countDamate(GameRunLayer* layer) {
  if (targetBarrier && !finished) {
    engine::Animation* hit = numberedFrameAnimation("whalebullethit", kHitFrames, kHitFrameSeconds);
    hit->setLoops(kBarrierHitLoops);
    targetBarrier->addBulletAnimation(hit);
    targetBarrier->costHp(tickDamage(), layer);
    return true;
  }
  if (!target) {
    if (!targetBarrier) {
      finished = removeNow = true;
      removeLinkSpe(layer);
    }
    return false;
  }
  if (finished || target->isDead) return false;
  target->addBulletLastAnimation(lastingHit());
  target->costHp(tickDamage(), layer, attackerKind);
  countLinkDamate(layer);
  return true;
}

// Rolls anew for each tick and cuts the result to a whole number: damage 7 with a critical factor
// of 1.5 gives 10.5, so 10.
float ChainAtkBullet::tickDamage() const {
  const bool critical = Util::getRandom() < params[kCriticalChanceAt];
  const double factor = critical ? params[kCriticalFactorAt] : 1.0;
  return static_cast<float>(static_cast<int>(static_cast<double>(damage) * factor));
}

// Links take the flat value from params, with no critical roll. In links, the field from holds the
// monster the link reached; in beams, from and to are the two ends.
void ChainAtkBullet::countLinkDamate(GameRunLayer* layer) {
  const float linkDamage = static_cast<float>(params[kLinkDamageAt]);
  for (const ChainLinkSp& link : links) {
    if (onField(link.from.get(), layer)) link.from->costHp(linkDamage, layer, attackerKind);
  }
}

// Grows the chain from the target, each new link starting at the last one reached. With linksLeft
// 3 and two other monsters in reach, two links are made, the third search fails and linksLeft
// drops to 0. The closing sweep removes beams whose pair was not chosen again.
void ChainAtkBullet::interlinkatk(GameRunLayer* layer) {
  while (linksLeft > 0) {
    if (!target) return;
    JEnity* from = links.empty() ? target.get() : links.back().from.get();
    JEnity* next = nextLink(from, layer);
    if (!next) {
      linksLeft = 0;
      break;
    }
    links.push_back({next, nullptr, nullptr, false});
    addLinAnimation(from, next, layer);
    next->addBulletLastAnimation(lastingHit());
    linksLeft -= 1;
  }
  removeNoValidLink();
}

// The first of the closest: a later monster must be strictly closer.
JEnity* ChainAtkBullet::nextLink(const JEnity* from, GameRunLayer* layer) const {
  JEnity* best = nullptr;
  int bestGap = kFarthestLink;
  // Closeness is the difference in walked distance, not distance on the field, and the tower's
  // range plays no part. From a monster at 500, others at 450, 560 and 550 have gaps 50, 60 and
  // 50, so the one at 450 wins if it comes first in the list.
  for (const auto& monster : layer->monsters) {
    if (monster.get() == from || target == monster.get() || monster->isDead || isLinked(monster.get())) continue;
    const int gap = std::abs(monster->distance - from->distance);
    if (gap < bestGap) {
      best = monster.get();
      bestGap = gap;
    }
  }
  return best;
}

bool ChainAtkBullet::isLinked(const JEnity* monster) const {
  return std::any_of(links.begin(), links.end(), [monster](const ChainLinkSp& link) { return link.from == monster; });
}

// A pair that already has a beam keeps its sprite, so its animation runs on through a rebuild. A
// new sprite plays effectAnimation, so setBulletAnimation must have run before.
void ChainAtkBullet::addLinAnimation(JEnity* from, JEnity* to, GameRunLayer* layer) {
  auto same = [from, to](const ChainLinkSp& beam) { return beam.from == from && beam.to == to; };
  auto existing = std::find_if(beams.begin(), beams.end(), same);
  if (existing != beams.end()) {
    existing->valid = true;
    drawBeam(existing->beamSprite.get(), existing->beamSprite.get(), from->sprite->position(),
             to->sprite->position());
    return;
  }
  engine::Sprite* sprite = beamSprite();
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(effectAnimation.get())));
  drawBeam(sprite, sprite, from->sprite->position(), to->sprite->position());
  layer->gameLayer->addChild(sprite, kZBeam);
  beams.push_back({from, to, sprite, true});
}

void ChainAtkBullet::removeNoValidLink() {
  auto stale = std::stable_partition(beams.begin(), beams.end(), [](const ChainLinkSp& beam) { return beam.valid; });
  // Sprites leave the layer before their entries are erased, as the entries are how the chain
  // finds them.
  for (auto it = stale; it != beams.end(); ++it) it->beamSprite->removeFromParent();
  beams.erase(stale, beams.end());
}

void ChainAtkBullet::resetAllLinkValidFalse() {
  for (ChainLinkSp& beam : beams) beam.valid = false;
}

void ChainAtkBullet::loadLinkBullet(GameRunLayer* layer) {
  resetLinkBullet();
  interlinkatk(layer);
}

void ChainAtkBullet::updateLinkBullet(GameRunLayer* layer) {
  if (needsRebuild(layer)) {
    linksLeft = maxLinks;
    // Flags must be lowered before the rebuild: addLinAnimation raises those still in use, and
    // removeNoValidLink drops the rest.
    resetAllLinkValidFalse();
    loadLinkBullet(layer);
    return;
  }
  // Both ends can be read directly here, because needsRebuild has just found every beam's monsters
  // present and alive.
  for (ChainLinkSp& beam : beams) {
    drawBeam(beam.beamSprite.get(), beam.beamSprite.get(), beam.from->sprite->position(), beam.to->sprite->position());
  }
}

// A finished rebuild normally leaves linksLeft at 0, so the chain is rebuilt each frame while
// there are fewer beams than monsters: 3 beams among 5 monsters rebuild. The max keeps a negative
// linksLeft from turning into a huge unsigned number.
bool ChainAtkBullet::needsRebuild(GameRunLayer* layer) const {
  const size_t drawn = beams.size();
  const bool roomForMore =
      drawn < layer->monsters.size() && (drawn < static_cast<size_t>(std::max(linksLeft, 0)) || linksLeft == 0);
  return roomForMore || chainBroken(layer);
}

// Looked up before read: a beam's monster may have left the field.
bool ChainAtkBullet::chainBroken(GameRunLayer* layer) const {
  auto gone = [layer](const engine::WeakPtr<JEnity>& monster) {
    return !onField(monster.get(), layer) || monster->isDead;
  };
  return std::any_of(beams.begin(), beams.end(),
                     [&gone](const ChainLinkSp& beam) { return gone(beam.from) || gone(beam.to); });
}

// Goes through all living monsters of the battle, not just those in links.
void ChainAtkBullet::removeLinkSpe(GameRunLayer* layer) {
  for (const auto& monster : layer->monsters) {
    if (!monster->isDead) monster->removeBulletLastAnimation();
  }
}

engine::Animation* ChainAtkBullet::lastingHit() {
  if (!hitLoop) {
    hitLoop = numberedFrameAnimation("whalebullethit", kHitFrames, kHitFrameSeconds);
    hitLoop->setLoops(kEndlessLoops);
  }
  return hitLoop.get();
}

// Places node midway between a and b and stretches the sprite to span them: a height of 40 and
// ends 100 apart give a scale of 2.5. The main beam moves the bullet and stretches its child
// sprite; link beams pass one sprite for both. A sprite without height keeps its scale, which
// avoids dividing by zero.
void ChainAtkBullet::drawBeam(engine::Node* node, engine::Sprite* stretched, engine::Vec2 a, engine::Vec2 b) {
  node->setRotation(Util::getRotateDegrees(a, b, false));
  node->setPosition((a + b) * 0.5f);
  const float height = stretched->contentSize().height;
  if (height > 0) stretched->setScaleY(a.distance(b) / height);
}
