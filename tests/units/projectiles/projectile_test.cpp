// Projectiles on the small test level: flying to a target and striking it
// once, giving up on a target that died or left, leaving the window, the
// damage they deal, the effects they leave on monsters, obstacles struck
// on a straight flight, and their removal by the battle's own loop.

#include <cmath>

#include "engine/actions/interval_actions.h"
#include "game/battle/battle_test_support.h"
#include "game/units/j_barrier.h"
#include "game/units/j_bullet.h"
#include "game/units/j_enity.h"

namespace {

using battle_test::BattleTest;
using battle_test::kFrame;
using engine::Vec2;

constexpr float kMonsterSize = 30;
constexpr int kPopAttacker = 100;
// A slow of 30 % for 2 s; the last two numbers are not read by the base kind.
const std::vector<double> kSlowParams = {3000, 2, 0, 0};

class ProjectileTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The level is built but not stepped, so nothing spawns or moves unless
    // a test does it.
    ASSERT_NE(startLevel(0), nullptr);
  }

  JEnity* addMonster(Vec2 at, int hitPoints = 100) {
    JEnity* monster = JEnity::create("snail");
    monster->kind = 1;
    monster->goldReward = 10;
    monster->initHp(hitPoints);
    monster->setMoveSpeed(240);
    monster->sprite->setContentSize({kMonsterSize, kMonsterSize});
    monster->sprite->setPosition(at);
    monster->doActive();
    placeMonster(monster);
    return monster;
  }

  JBullet* fire(Vec2 from, float damage, std::vector<double> params = kSlowParams) {
    JBullet* bullet = JBullet::create("pop", std::move(params));
    std::string unused;
    bullet->setBulletBaseInfo(&unused, 1);
    bullet->setPosition(from);
    bullet->damage = damage;
    bullet->attackerKind = kPopAttacker;
    layer->addBullet(bullet);
    return bullet;
  }

  JBullet* fireAt(JEnity* monster, Vec2 from, float damage) {
    JBullet* bullet = fire(from, damage);
    bullet->target = monster;
    return bullet;
  }

  // The level's 2 × 2 obstacle, with room to its left for a flight.
  JBarrier* rightmostBarrier() const {
    JBarrier* rightmost = nullptr;
    for (const auto& barrier : layer->barriers) {
      if (!rightmost || barrier->box().minX() > rightmost->box().minX()) rightmost = barrier.get();
    }
    return rightmost;
  }
};

TEST_F(ProjectileTest, CreatedProjectileStartsAtRestWithTheDefaultSpeed) {
  JBullet* bullet = fire({100, 100}, 30);
  EXPECT_EQ(bullet->speed, JBullet::kDefaultSpeed);
  EXPECT_EQ(bullet->level, 1);
  EXPECT_EQ(bullet->name, "pop");
  EXPECT_EQ(bullet->params, kSlowParams);
  EXPECT_FALSE(bullet->finished);
  EXPECT_FALSE(bullet->removeNow);
  EXPECT_EQ(bullet->target.get(), nullptr);
  EXPECT_EQ(bullet->targetBarrier.get(), nullptr);
  ASSERT_NE(bullet->flightSprite, nullptr);
  EXPECT_EQ(bullet->flightSprite->parent(), bullet);
  EXPECT_EQ(bullet->flightSprite->runningActionCount(), 1u) << "the flight frames loop";
  EXPECT_EQ(bullet->contentSize().width, 0);
}

TEST_F(ProjectileTest, HomesOnAMovingMonsterAndStrikesItOnce) {
  JEnity* monster = addMonster({300, 200});
  JBullet* bullet = fireAt(monster, {100, 100}, 30);
  int hits = 0;
  for (int i = 0; i < 600 && !bullet->finished; ++i) {
    // The monster walks up while the shot chases it.
    monster->sprite->setPosition(monster->sprite->position() + Vec2(0, 1));
    Vec2 before = bullet->position();
    hits += bullet->doAction(kFrame, 1, layer);
    if (bullet->finished) break;
    Vec2 aim = monster->sprite->position() - before;
    Vec2 moved = bullet->position() - before;
    // Each step is 300 / 60 points straight at the monster.
    EXPECT_NEAR(std::hypot(moved.x, moved.y), 5, 1e-3);
    EXPECT_NEAR(moved.x * aim.y - moved.y * aim.x, 0, 1e-2) << "step " << i;
  }
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(bullet->finished);
  EXPECT_FALSE(bullet->removeNow) << "a finished shot is removed by the finished rule";
  EXPECT_FALSE(bullet->isVisible());
  EXPECT_EQ(bullet->position(), monster->sprite->position());
  EXPECT_FLOAT_EQ(monster->hp, 70);
  ASSERT_TRUE(bullet->effectAnimation);
  EXPECT_EQ(bullet->effectAnimation->loops(), 1u);
  // Nothing more happens on later steps.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(bullet->doAction(kFrame, 1, layer));
  EXPECT_FLOAT_EQ(monster->hp, 70);
}

TEST_F(ProjectileTest, StepLengthFollowsTheGameSpeed) {
  for (int speedFactor : {1, 2}) {
    JEnity* monster = addMonster({400, 100});
    JBullet* bullet = fireAt(monster, {100, 100}, 1);
    bullet->doAction(kFrame, speedFactor, layer);
    EXPECT_NEAR(bullet->position().x, 100 + 5.0f * speedFactor, 1e-3) << "speed " << speedFactor;
    EXPECT_NEAR(bullet->position().y, 100, 1e-3);
    EXPECT_NEAR(bullet->rotation(), 90, 1e-3) << "turned to face right";
  }
}

TEST_F(ProjectileTest, MonsterThatDiesMidFlightTakesTheShotAwayWithoutEffect) {
  JEnity* target = addMonster({300, 100});
  // Another monster stands in the way; the shot does not strike it either.
  JEnity* bystander = addMonster({200, 100});
  JBullet* bullet = fireAt(target, {100, 100}, 30);
  for (int i = 0; i < 5; ++i) bullet->doAction(kFrame, 1, layer);
  target->costHp(1000, layer, 0);
  ASSERT_TRUE(target->isDead);
  EXPECT_FALSE(bullet->doAction(kFrame, 1, layer));
  EXPECT_TRUE(bullet->finished);
  EXPECT_TRUE(bullet->removeNow);
  for (int i = 0; i < 60; ++i) bullet->doAction(kFrame, 1, layer);
  EXPECT_FLOAT_EQ(bystander->hp, 100);
}

TEST_F(ProjectileTest, AFreedMonsterIsForgottenWithoutBeingRead) {
  JEnity* target = addMonster({300, 100});
  JBullet* bullet = fireAt(target, {100, 100}, 30);
  bullet->doAction(kFrame, 1, layer);
  // With the frame's creations let go, the battle's list is the monster's
  // only owner: erasing it frees the monster.
  engine::AutoreleasePool::instance().drain();
  std::erase_if(layer->monsters, [target](const auto& monster) { return monster.get() == target; });
  bullet->doAction(kFrame, 1, layer);
  EXPECT_EQ(bullet->target.get(), nullptr);
  EXPECT_TRUE(bullet->finished);
  EXPECT_TRUE(bullet->removeNow);
}

TEST_F(ProjectileTest, ProjectileOutsideTheWindowIsRemoved) {
  struct Case {
    Vec2 at;
    bool outside;
  };
  const Case cases[] = {{{-0.5f, 100}, true},  {{480.5f, 100}, true}, {{100, -0.5f}, true},
                        {{100, 320.5f}, true}, {{0, 0}, false},       {{480, 320}, false}};
  for (const Case& c : cases) {
    JEnity* monster = addMonster({240, 160});
    JBullet* bullet = fireAt(monster, c.at, 1);
    bool reported = bullet->doAction(kFrame, 1, layer);
    EXPECT_EQ(bullet->removeNow, c.outside) << c.at.x << "," << c.at.y;
    EXPECT_EQ(bullet->finished, c.outside);
    if (c.outside) {
      EXPECT_TRUE(reported);
    }
  }
}

TEST_F(ProjectileTest, DamageOfEachHitIsTheTowersAndADeadMonsterPaysOnce) {
  struct Case {
    int hitPoints;
    float damage;
    int shots;  // striking in the same frame
    float hpAfter;
    bool dead;
    int goldPaid;
  };
  const Case cases[] = {
      {100, 30, 1, 70, false, 0},   {100, 99.5f, 1, 0.5f, false, 0}, {100, 100, 1, 0, true, 10},
      {100, 30, 3, 10, false, 0},   {100, 60, 2, -20, true, 10},     {100, 60, 3, -20, true, 10},
      {50, 250, 1, -200, true, 10},
  };
  for (const Case& c : cases) {
    JEnity* monster = addMonster({240, 160}, c.hitPoints);
    std::vector<JBullet*> shots;
    // Every shot already overlaps the monster, so each strikes on its first step.
    for (int i = 0; i < c.shots; ++i) shots.push_back(fireAt(monster, {240, 158}, c.damage));
    const int goldBefore = levelGold;
    for (JBullet* bullet : shots) {
      EXPECT_TRUE(bullet->doAction(kFrame, 1, layer) || monster->isDead);
    }
    EXPECT_FLOAT_EQ(monster->hp, c.hpAfter) << c.damage << " x " << c.shots;
    EXPECT_EQ(monster->isDead, c.dead);
    EXPECT_EQ(levelGold - goldBefore, c.goldPaid);
  }
}

TEST_F(ProjectileTest, ShotFiredFromTheMonstersOwnPositionStrikesAtOnce) {
  JEnity* monster = addMonster({240, 160});
  JBullet* bullet = fireAt(monster, {240, 160}, 30);
  EXPECT_TRUE(bullet->doAction(kFrame, 1, layer));
  EXPECT_EQ(bullet->position(), Vec2(240, 160));
  EXPECT_FLOAT_EQ(monster->hp, 70);
}

TEST_F(ProjectileTest, HitNeedsTheShotInsideTheMonstersBoxBorderIncluded) {
  // The monster's box spans 225 … 255 across. With a step of exactly 5
  // points the shot moves first and tests afterwards, so a shot from 220
  // lands on the border in its first step.
  constexpr float kExactStepTime = 1.0f / 64;
  struct Case {
    float startX;
    int missesBeforeHit;
  };
  const Case cases[] = {{205, 3}, {210, 2}, {212.5f, 2}, {215, 1}, {220, 0}};
  for (const Case& c : cases) {
    JEnity* monster = addMonster({240, 160});
    JBullet* bullet = fireAt(monster, {c.startX, 160}, 1);
    bullet->speed = 320;
    int misses = 0;
    while (!bullet->doAction(kExactStepTime, 1, layer) && misses < 10) ++misses;
    EXPECT_EQ(misses, c.missesBeforeHit) << c.startX;
  }
}

TEST_F(ProjectileTest, ShotAtAnObstacleFliesStraightAndStrikesItsBlock) {
  JBarrier* barrier = rightmostBarrier();
  ASSERT_NE(barrier, nullptr);
  const engine::Rect box = barrier->box();
  const float hpBefore = barrier->hp;
  // A monster stands on the way: a shot at an obstacle does not home on it
  // or strike it.
  JEnity* monster = addMonster({box.minX() - 60, box.midY()});
  JBullet* bullet = fire({box.minX() - 97.5f, box.midY()}, 40);
  bullet->targetBarrier = barrier;
  bullet->dirX = 1;
  int hits = 0, steps = 0;
  for (; steps < 200 && !bullet->finished; ++steps) {
    hits += bullet->doAction(kFrame, 1, layer);
    if (!bullet->finished) {
      EXPECT_FLOAT_EQ(bullet->position().y, box.midY());
    }
  }
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(steps, 20) << "97.5 points at 5 a step";
  EXPECT_FLOAT_EQ(barrier->hp, hpBefore - 40);
  EXPECT_FLOAT_EQ(monster->hp, 100);
  EXPECT_EQ(bullet->position(), barrier->blockCentre());
  EXPECT_FALSE(bullet->isVisible());
  EXPECT_FALSE(bullet->removeNow);
  EXPECT_EQ(bullet->flightSprite->runningActionCount(), 0u);
}

TEST_F(ProjectileTest, ShotAtAnObstacleThatMissesFliesOnUntilItLeavesTheWindow) {
  JBarrier* barrier = rightmostBarrier();
  ASSERT_NE(barrier, nullptr);
  const float hpBefore = barrier->hp;
  // Fired past the block, below it.
  JBullet* bullet = fire({barrier->box().minX() - 50, barrier->box().minY() - 5}, 40);
  bullet->targetBarrier = barrier;
  bullet->dirX = 1;
  for (int steps = 0; steps < 200 && !bullet->removeNow; ++steps) bullet->doAction(kFrame, 1, layer);
  EXPECT_TRUE(bullet->removeNow);
  EXPECT_GT(bullet->position().x, 480) << "it left through the right edge";
  EXPECT_FLOAT_EQ(barrier->hp, hpBefore);
  EXPECT_TRUE(bullet->isVisible()) << "it never struck anything";
}

// The base kind's effect rule: one record per type, a stronger one takes
// over with a fresh duration, an equal or weaker one changes nothing.
TEST_F(ProjectileTest, SlowOnAMonsterIsTakenOverOnlyByAStrongerOne) {
  struct Case {
    double firstValue, secondValue;
    float expectedValue, expectedRemaining;
  };
  // The first slow has 0.5 s of its 2 s left when the second one lands with 3 s.
  const Case cases[] = {
      {3000, 5000, 5000, 3}, {3000, 3000, 3000, 0.5f}, {5000, 3000, 5000, 0.5f}};
  for (const Case& c : cases) {
    JEnity* monster = addMonster({240, 160});
    JBullet* first = fire({0, 0}, 0, {c.firstValue, 2, 0, 0});
    first->effectType = 0;
    first->addBufToEnity(monster);
    ASSERT_EQ(monster->buffs.size(), 1u);
    monster->buffs[0]->remaining = 0.5f;
    JBullet* second = fire({0, 0}, 0, {c.secondValue, 3, 0, 0});
    second->effectType = 0;
    second->attackerKind = 200;
    second->addBufToEnity(monster);
    ASSERT_EQ(monster->buffs.size(), 1u) << "one record per type";
    EXPECT_FLOAT_EQ(monster->buffs[0]->value, c.expectedValue) << c.firstValue << " then " << c.secondValue;
    EXPECT_FLOAT_EQ(monster->buffs[0]->remaining, c.expectedRemaining);
    EXPECT_EQ(monster->buffs[0]->attackerKind, kPopAttacker) << "the record stays the first tower's";
  }
}

TEST_F(ProjectileTest, NewEffectRecordShowsItsPictureOnTheMonster) {
  JEnity* monster = addMonster({240, 160});
  JBullet* bullet = fire({0, 0}, 0, {2500, 1.5, 0, 0});
  bullet->effectType = 9;
  bullet->addBufToEnity(monster);
  // A record of another type is kept beside it.
  JBullet* slow = fire({0, 0}, 0);
  slow->effectType = 1;
  slow->addBufToEnity(monster);
  ASSERT_EQ(monster->buffs.size(), 2u);
  const JBUff& poison = *monster->buffs[0];
  EXPECT_EQ(poison.type, 9);
  EXPECT_FLOAT_EQ(poison.value, 2500);
  EXPECT_FLOAT_EQ(poison.remaining, 1.5f);
  EXPECT_EQ(poison.attackerKind, kPopAttacker);
  ASSERT_TRUE(poison.display);
  EXPECT_EQ(poison.display->parent(), monster->sprite.get());
  EXPECT_EQ(poison.display->position(), Vec2(kMonsterSize * 0.5f, 10));
  EXPECT_EQ(poison.display->runningActionCount(), 1u) << "its frames loop";
  EXPECT_EQ(monster->buffs[1]->type, 1);
}

TEST_F(ProjectileTest, EffectTypesAreSortedByWhatTheyDo) {
  struct Case {
    int type;
    bool slow, hold, damageOverTime;
  };
  const Case cases[] = {{0, true, false, false},  {1, true, false, false},  {2, false, false, false},
                        {3, false, true, false},  {9, false, false, true},  {10, false, false, true},
                        {11, false, true, false}, {12, false, true, false}, {7, false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(JBUff::isSlow(c.type), c.slow) << c.type;
    EXPECT_EQ(JBUff::isHold(c.type), c.hold) << c.type;
    EXPECT_EQ(JBUff::isDamageOverTime(c.type), c.damageOverTime) << c.type;
  }
  JBUff* slow = JBUff::create(0, 3000, 1, 0);
  EXPECT_FLOAT_EQ(slow->slowFactor(), 0.7f);
}

// What the monster makes of a record a projectile left on it: slows and
// holds change its step while they last, burns take value × time in hit
// points, and each record goes once its game time is up.
TEST_F(ProjectileTest, EffectLeftByAShotActsOnTheMonsterUntilItsGameTimeIsUp) {
  struct Case {
    std::vector<int> types;  // one shot per type, each with the same value and time
    double value, seconds;
    int speedFactor;
    float shareOfStep;
    int framesActive;
    float hitPointsLost;
  };
  const Case cases[] = {
      {{0}, 3000, 0.5, 1, 0.7f, 30, 0},      {{0, 1}, 5000, 0.5, 1, 0.25f, 30, 0},
      {{3}, 1, 1.0, 2, 0.0f, 30, 0},         {{12, 0}, 3000, 0.5, 1, 0.0f, 30, 0},
      {{9}, 20, 0.5, 1, 1.0f, 30, 10},       {{10}, 40, 0.5, 2, 1.0f, 15, 20},
  };
  constexpr float kFullStep = 240.0f / 60;
  for (const Case& c : cases) {
    JEnity* monster = addMonster({20, 150});  // on the path, walking right
    monster->setMoveDirection(GameRunLayer::kRight);
    for (int type : c.types) {
      JBullet* bullet = fire({0, 0}, 0, {c.value, c.seconds, 0, 0});
      bullet->effectType = type;
      bullet->addBufToEnity(monster);
    }
    int frame = 0;
    for (; frame < 200 && !monster->buffs.empty(); ++frame) {
      const float before = monster->sprite->position().x;
      monster->updateStatus(kFrame, c.speedFactor, layer);
      const float step = monster->sprite->position().x - before;
      if (frame < c.framesActive - 1) {
        EXPECT_NEAR(step, kFullStep * c.speedFactor * c.shareOfStep, 1e-3) << "type " << c.types[0];
      }
    }
    EXPECT_NEAR(frame, c.framesActive, 1) << "type " << c.types[0];
    EXPECT_NEAR(monster->maxHp - monster->hp, c.hitPointsLost, 1e-3) << "type " << c.types[0];
    const float before = monster->sprite->position().x;
    monster->updateStatus(kFrame, c.speedFactor, layer);
    EXPECT_NEAR(monster->sprite->position().x - before, kFullStep * c.speedFactor, 1e-3) << "full speed again";
    monster->sprite->setPosition(-100, -100);  // out of the next case's way
  }
}

// The battle's loop steps and removes projectiles by their flags.
TEST_F(ProjectileTest, BattleLoopRemovesAStruckShotInTheSameFrame) {
  runUntilStarted();
  JEnity* monster = addMonster({240, 100});
  monster->setMoveSpeed(0);
  engine::RefPtr<JBullet> bullet(fireAt(monster, {240, 60}, 30));
  int frame = 0;
  while (layer->bullets.size() == 1 && frame < 60) {
    frames(1);
    ++frame;
  }
  EXPECT_TRUE(layer->bullets.empty());
  EXPECT_TRUE(bullet->finished);
  EXPECT_EQ(bullet->parent(), nullptr);
  EXPECT_FLOAT_EQ(monster->hp, 70);
}

TEST_F(ProjectileTest, BattleLoopKeepsAFinishedShotWhileItsClosingActionRuns) {
  runUntilStarted();
  JBullet* bullet = fire({240, 160}, 30);
  bullet->finished = true;
  bullet->closingAction = bullet->flightSprite->runAction(engine::DelayTime::create(0.5f));
  frames(20);
  EXPECT_EQ(layer->bullets.size(), 1u) << "the closing action is still running";
  frames(20);
  EXPECT_TRUE(layer->bullets.empty());
}

TEST_F(ProjectileTest, BattleLoopRemovesAShotThatAsksForItEvenWhileItsClosingActionRuns) {
  runUntilStarted();
  JBullet* bullet = fire({240, 160}, 30);
  bullet->finished = true;
  bullet->closingAction = bullet->flightSprite->runAction(engine::DelayTime::create(5));
  frames(2);
  ASSERT_EQ(layer->bullets.size(), 1u);
  bullet->removeNow = true;
  frames(1);
  EXPECT_TRUE(layer->bullets.empty());
}

}  // namespace
