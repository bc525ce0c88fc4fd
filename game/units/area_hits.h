#pragma once
// What a circle on the field reaches, for rings, splashes and shockwaves:
// the living monsters and the standing obstacles whose boxes it meets
// (borders count, on whole points).
//
// The lists are walked by index and re-measured at every step: a hit can
// kill a monster whose death brings new ones onto the field, and those are
// reached too when they stand in the circle. Monsters and obstacles are
// looked up through the battle's grids, which give them in the list's order.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/geometry.h"
#include "game/battle/game_run_layer.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

// A monster's box: its sprite's content size centred on its position.
inline engine::Rect monsterBox(const JEnity& monster) {
  const engine::Vec2 p = monster.sprite->position();
  const engine::Size size = monster.sprite->contentSize();
  return {p.x - size.width / 2, p.y - size.height / 2, size.width, size.height};
}

// Whether the monster sprite's bounding box contains the point, borders
// included. Monster sprites stand upright, and then the box comes straight
// from two corners of the sprite's transform, the same numbers the general
// bounding box gives for far less work: the straight-flying kinds ask this
// of every monster for every projectile in every frame.
inline bool spriteBoxContains(const JEnity& monster, engine::Vec2 p) {
  const engine::Sprite& sprite = *monster.sprite;
  const engine::Transform& t = sprite.nodeToParentTransform();
  if (t.b != 0 || t.c != 0) return sprite.boundingBox().contains(p);
  const engine::Size size = sprite.contentSize();
  const float xa = t.tx, xb = t.a * size.width + t.tx;
  const float ya = t.ty, yb = t.d * size.height + t.ty;
  const float x0 = std::min(xa, xb), y0 = std::min(ya, yb);
  return engine::Rect{x0, y0, std::max(xa, xb) - x0, std::max(ya, yb) - y0}.contains(p);
}

inline bool isAlive(const JEnity& monster) { return !monster.isDead && monster.hp > 0; }

// What a test against a circle can reach: its square, widened by the
// whole points the test rounds to. A negative radius (a broken table row)
// still reaches the monsters the circle's centre stands on.
inline engine::Rect circleReach(engine::Vec2 centre, int radius) {
  const float reach = static_cast<float>(std::abs(radius)) + 2;
  return {centre.x - reach, centre.y - reach, 2 * reach, 2 * reach};
}

inline engine::Rect pointReach(engine::Vec2 p) { return {p.x - 1, p.y - 1, 2, 2}; }

// Calls visit(monster) for every monster, dead ones included, that may stand
// in `area`, in the list's order.
template <class Visit>
void forEachMonsterNear(GameRunLayer* layer, const engine::Rect& area, Visit visit) {
  layer->monsterGrid.forEachNear(area, layer->monsters, [&](size_t i) { visit(layer->monsters[i].get()); });
}

// Calls hit(monster) for every living monster whose box meets the circle.
template <class Hit>
void forEachMonsterInCircle(GameRunLayer* layer, engine::Vec2 centre, int radius, Hit hit) {
  forEachMonsterNear(layer, circleReach(centre, radius), [&](JEnity* monster) {
    if (isAlive(*monster) && JTower::intersectsRect(monsterBox(*monster), centre, radius)) hit(monster);
  });
}

// Calls hit(obstacle) for every standing obstacle whose box meets the circle.
template <class Hit>
void forEachBarrierInCircle(GameRunLayer* layer, engine::Vec2 centre, int radius, Hit hit) {
  layer->barrierGrid.forEachNear(circleReach(centre, radius), layer->barriers, [&](size_t i) {
    JBarrier* barrier = layer->barriers[i].get();
    if (barrier->hp > 0 && JTower::intersectsRect(barrier->box(), centre, radius)) hit(barrier);
  });
}

// Calls hit(obstacle) for every standing obstacle whose box holds the point.
template <class Hit>
void forEachBarrierAt(GameRunLayer* layer, engine::Vec2 p, Hit hit) {
  layer->barrierGrid.forEachAt(p, layer->barriers, [&](size_t i) {
    JBarrier* barrier = layer->barriers[i].get();
    if (barrier->hp > 0 && barrier->box().contains(p)) hit(barrier);
  });
}
