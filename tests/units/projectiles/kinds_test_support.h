#pragma once
// The projectile kinds on the towers' small test level (a 1 × 1 rock at map
// cell (2, 1), a 2 × 2 crate at (8, 5)), with stand-in frames for every
// flight, hit and effect picture. A test fires a projectile of a kind
// straight onto the field and steps it itself.

#include <algorithm>
#include <string>
#include <vector>

#include "units/towers/tower_test_support.h"

namespace kinds_test {

using engine::Vec2;

constexpr int kAttacker = 100;
// Chances in 1/10000 that always or never come true: a roll lies in [0, 10000).
constexpr double kAlways = 10000, kNever = -1;

class KindTest : public tower_test::TowerTest {
 protected:
  template <class Bullet>
  Bullet* shoot(Vec2 from, float damage, std::vector<double> params, int effectType = -1, int level = 0) {
    Bullet* bullet = Bullet::create("test", std::move(params));
    std::string unusedTag;
    bullet->setBulletBaseInfo(&unusedTag, level);
    bullet->setPosition(from);
    bullet->damage = damage;
    bullet->effectType = effectType;
    bullet->attackerKind = kAttacker;
    layer->addBullet(bullet);
    return bullet;
  }

  // A shot that flies straight along (dx, dy).
  template <class Bullet>
  Bullet* shootAlong(Vec2 from, Vec2 direction, float damage, std::vector<double> params = {0, 0, 0, 0}) {
    Bullet* bullet = shoot<Bullet>(from, damage, std::move(params));
    bullet->dirX = direction.x;
    bullet->dirY = direction.y;
    return bullet;
  }

  JBarrier* rock() const { return layer->barriers.at(0).get(); }
  JBarrier* crate() const { return layer->barriers.at(1).get(); }

  // Steps a projectile until it is finished or removed, at most `frames` times.
  static int flyOut(JBullet* bullet, GameRunLayer* layer, int frames, int speedFactor = 1) {
    int steps = 0;
    while (steps < frames && !bullet->finished && !bullet->removeNow) {
      bullet->doAction(battle_test::kFrame, speedFactor, layer);
      ++steps;
    }
    return steps;
  }

  // The projectiles on the field of one class.
  template <class Bullet>
  std::vector<Bullet*> bulletsOf() const {
    std::vector<Bullet*> found;
    for (const auto& bullet : layer->bullets) {
      if (auto* kind = dynamic_cast<Bullet*>(bullet.get())) found.push_back(kind);
    }
    return found;
  }
};

}  // namespace kinds_test
