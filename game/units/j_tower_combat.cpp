// A tower's fight: the per-frame choice of target, the aim, the shot timer,
// the pop tower's shot and the hand-over that every kind's shot shares.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/app/audio_manger.h"
#include "game/battle/game_run_layer.h"
#include "game/units/area_hits.h"
#include "game/units/effect_records.h"
#include "game/units/j_barrier.h"
#include "game/units/j_bullet.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace {

// Towers of this effect leave monsters already held by it to other towers.
constexpr int kHoldEffect = 12;
// Monsters are aimed at a little below their sprite's centre.
constexpr float kMonsterAimDrop = 10;
// The pop tower's projectile starts this far out along the aim.
constexpr float kMuzzleDistance = 20;

bool carriesEffect(const JEnity* monster, int type) { return findRecord(monster->buffs, type) != nullptr; }

engine::Vec2 directionOf(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {std::sin(radians), std::cos(radians)};
}

}  // namespace

bool JTower::doAction(const std::vector<JEnity*>& monsters, const std::vector<JBarrier*>& barriers, float dt,
                      GameRunLayer* layer_, int speedFactor) {
  checkCrazyStatus(dt);
  if (boostTime > 0) {
    boostTime -= dt;
    if (boostTime <= 0) {
      damage = baseDamage;
      showAddAttackAnimationdisAppear();
    }
  }
  if (busy || removed) return false;
  layer = layer_;
  if (!canAttack) return false;

  const bool barrierEngaged = engageBarrier(barriers);
  keepOrDropMonster();
  if (!barrierEngaged) takeMarkedMonster(monsters);
  if (!target && !targetBarrier) chooseFarthest(monsters);
  if (!target && !targetBarrier) return false;

  const engine::Vec2 aim = aimPoint();
  lastAimAngle = countRotation(0, 0, aim.y - position().y, aim.x - position().x);
  fireTimer += dt;
  if (fireTimer > attackInterval / static_cast<float>(speedFactor)) {
    startFire();
    fireTimer = 0;
    creatBullet(layer, lastAimAngle);
    return true;
  }
  return false;
}

void JTower::setTarget(JEnity* monster) { target = monster; }

void JTower::setTargetBarrier(JBarrier* barrier) { targetBarrier = barrier; }

// An obstacle is fought only while the player keeps it marked; unmarking it
// still spends this frame, so monsters are taken up again in the next one.
bool JTower::engageBarrier(const std::vector<JBarrier*>& barriers) {
  if (targetBarrier && !targetBarrier->isSelected) {
    setTargetBarrier(nullptr);
    return true;
  }
  JBarrier* marked = nullptr;
  layer->barrierGrid.forEachNear(circleReach(position(), range), barriers, [&](size_t i) {
    JBarrier* barrier = barriers[i];
    if (!marked && barrier->isSelected && inRange(barrier->box())) marked = barrier;
  });
  if (!marked) return false;
  body->setFlippedX(!(marked->box().origin.x < position().x));
  if (!(targetBarrier == marked)) {
    setTargetBarrier(marked);
    targetChangedNotication();
  }
  setTarget(nullptr);
  return true;
}

void JTower::keepOrDropMonster() {
  if (!target) return;
  if (target->isDead) {
    setTarget(nullptr);
    return;
  }
  faceX(target->sprite->position().x);
  if (!inRange(monsterBox(*target.get()))) {
    setTarget(nullptr);
    return;
  }
  if (effectType == kHoldEffect && carriesEffect(target.get(), kHoldEffect)) setTarget(nullptr);
}

// The battle's grid is open over the same monsters while the towers act.
template <class Visit>
void JTower::forEachMonsterInReach(const std::vector<JEnity*>& monsters, Visit visit) const {
  layer->monsterGrid.forEachNear(circleReach(position(), range), monsters, [&](size_t i) { visit(monsters[i]); });
}

// Candidates are judged where they are met, in the list's order, so the
// frame builds no list of them.
bool JTower::isCandidate(const JEnity& monster) const {
  return !monster.isDead && monster.hp > 0 && inRange(monsterBox(monster));
}

void JTower::takeMarkedMonster(const std::vector<JEnity*>& monsters) {
  layer->monsterGrid.forEachMarked(monsters, [&](size_t i) {
    JEnity* monster = monsters[i];
    if (!monster->isSelected || target == monster || !isCandidate(*monster)) return;
    targetChangedNotication();
    setTarget(monster);
    setTargetBarrier(nullptr);
  });
}

// The monster that has walked farthest, later ones winning ties; a hold
// tower passes over monsters it already holds unless that leaves nobody,
// and then the earliest of the farthest is taken.
void JTower::chooseFarthest(const std::vector<JEnity*>& monsters) {
  JEnity* chosen = nullptr;
  bool anyCandidate = false;
  forEachMonsterInReach(monsters, [&](JEnity* monster) {
    if (!isCandidate(*monster)) return;
    anyCandidate = true;
    if (avoidsHeldMonster(monster)) return;
    if (!chosen || monster->distance >= chosen->distance) chosen = monster;
  });
  if (!chosen && anyCandidate) {
    forEachMonsterInReach(monsters, [&](JEnity* monster) {
      if (isCandidate(*monster) && (!chosen || monster->distance > chosen->distance)) chosen = monster;
    });
  }
  if (!chosen) return;
  targetChangedNotication();
  setTarget(chosen);
}

bool JTower::avoidsHeldMonster(const JEnity* monster) const {
  return effectType == kHoldEffect && carriesEffect(monster, kHoldEffect);
}

engine::Vec2 JTower::aimPoint() const {
  if (targetBarrier) return targetBarrier->blockCentre();
  return target->sprite->position() - engine::Vec2(0, kMonsterAimDrop);
}

bool JTower::inRange(const engine::Rect& box) const { return intersectsRect(box, position(), range); }


JBullet* JTower::creatBullet(GameRunLayer* layer_, float angle) {
  playShotSound(kind * 100);
  ShotStyle style;
  style.muzzle = kMuzzleDistance;
  return launchBullet(layer_, JBullet::create(name, bulletParams), angle, style);
}

JBullet* JTower::launchBullet(GameRunLayer* layer_, JBullet* bullet, float angle, const ShotStyle& style) {
  std::string unusedTag;
  bullet->setBulletBaseInfo(&unusedTag, level);
  if (style.rotate) bullet->setRotation(angle);
  bullet->speed = static_cast<int>(bulletSpeed);
  bullet->angle = angle;
  bullet->target = target;
  bullet->damage = static_cast<float>(damage);
  if (style.withEffect) bullet->effectType = effectType;
  bullet->attackerKind = kind * 100;
  bullet->targetBarrier = targetBarrier;
  if (bullet->dirX == 0 && bullet->dirY == 0) {
    engine::Vec2 direction = directionOf(style.heading.value_or(lastAimAngle));
    bullet->dirX = direction.x;
    bullet->dirY = direction.y;
  }
  const engine::Vec2 along(bullet->dirX, bullet->dirY);
  bullet->setPosition(position() + style.offset + along * style.muzzle);
  layer_->addBullet(bullet);
  return bullet;
}

JBullet* JTower::fireStandardShot(GameRunLayer* layer_, JBullet* bullet, float angle) {
  playShotSound(kind * 100);
  return launchBullet(layer_, bullet, angle, ShotStyle{});
}

void JTower::playShotSound(int soundId) const { AudioManger::ShareAudioManger()->playEffect(soundId); }
