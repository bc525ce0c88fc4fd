#pragma once
// What a circle on the field reaches, for rings, splashes and shockwaves:
// the living monsters and the standing obstacles whose boxes it meets
// (borders count, on whole points).
//
// The lists are walked by index and re-measured at every step: a hit can
// kill a monster whose death brings new ones onto the field, and those are
// reached too when they stand in the circle.

#include <algorithm>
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

// Whether a unit is among those a projectile has struck.
template <class T>
bool isAmong(const std::vector<engine::WeakPtr<T>>& struck, const T* unit) {
  return std::any_of(struck.begin(), struck.end(), [unit](const engine::WeakPtr<T>& s) { return s == unit; });
}

// Calls hit(monster) for every living monster whose box meets the circle.
template <class Hit>
void forEachMonsterInCircle(GameRunLayer* layer, engine::Vec2 centre, int radius, Hit hit) {
  for (size_t i = 0; i < layer->monsters.size(); ++i) {
    JEnity* monster = layer->monsters[i].get();
    if (isAlive(*monster) && JTower::intersectsRect(monsterBox(*monster), centre, radius)) hit(monster);
  }
}

// Calls hit(obstacle) for every standing obstacle whose box meets the circle.
template <class Hit>
void forEachBarrierInCircle(GameRunLayer* layer, engine::Vec2 centre, int radius, Hit hit) {
  for (size_t i = 0; i < layer->barriers.size(); ++i) {
    JBarrier* barrier = layer->barriers[i].get();
    if (barrier->hp > 0 && JTower::intersectsRect(barrier->box(), centre, radius)) hit(barrier);
  }
}
