/*
 * Spreads a ring of pieces and strikes what stands within the tower's range. Two courses run side
 * by side: actions on the pieces carry the picture and at last set finished and removeNow, while
 * doAction grows ringRadius and calls countDamate until the radius reaches its edge. The sets of
 * struck units last as long as the ring, so repeated calls do not strike a unit twice.
 */
#include "game/units/sun_bullet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/actions.h"
#include "game/units/area_hits.h"
#include "game/units/shared_animations.h"

namespace {

constexpr float kMinMoveTime = 0.0001f;
constexpr float kPieceStep = 45;  // degrees between two pieces
constexpr int kPieceFrames = 8, kHitFrames = 5;
constexpr float kPieceFrameSeconds = 0.04f, kHitFrameSeconds = 0.08f;
constexpr float kSpreadSeconds = 0.32f, kFadeSeconds = 0.02f;
constexpr float kRingSide = 40;

// Degrees run clockwise from straight up: 0 gives (0, distance) and 90 gives (distance, 0).
engine::Vec2 along(float degrees, float distance) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return engine::Vec2(std::sin(radians), std::cos(radians)) * distance;
}


}  // namespace

void sunBullet::setBulletAnimation() {
  flightSprite = engine::Sprite::create();
  flightSprite->setContentSize({kRingSide, kRingSide});
  addChild(flightSprite);
  const char* frames = crazyRing ? "tortoisebulletfly2_" : "tortoisebulletfly1_";
  for (int i = 1; i <= kPieces; ++i) {
    const float degrees = kPieceStep * static_cast<float>(i);
    engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(std::string(frames) + "1.png");
    piece->setRotation(degrees);
    piece->setPosition(along(degrees, static_cast<float>(ringRadius)));
    flightSprite->addChild(piece);
    // Eight frames of 0.04 s last exactly the 0.32 s of the spread, so the fade starts when both
    // are done. Each piece carries the callback, but it sets the same two flags, so repeats change
    // nothing.
    piece->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::Animate::create(sharedFrameAnimation(frames, kPieceFrames, kPieceFrameSeconds)),
                                pieceFlight(degrees)}),
         engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([this] { finished = removeNow = true; })}));
    pieces.push_back(piece);
  }
}

engine::FiniteTimeAction* sunBullet::pieceFlight(float degrees) {
  return engine::MoveTo::create(kSpreadSeconds, along(degrees, static_cast<float>(ringRange - kStartRadius)));
}

// The radius only says when the ring stops striking: what it strikes is
// everything within the tower's whole range.
bool sunBullet::doAction(float dt, int speedFactor, GameRunLayer* layer) {
  if (finished) return false;
  moveTimer += dt;
  if (moveTimer >= kMinMoveTime) {
    const int edge = ringRange - kStartRadius;
    float growth = moveTimer * static_cast<float>(speed * speedFactor);
    // With range 150 the edge is 130. From radius 100, a growth of 60 would pass 150 and is cut to
    // 150 - 100 - 20 = 30; a growth of 40 passes this test and is capped by the min below. Both
    // end at 130.
    if (static_cast<float>(ringRadius) + growth > static_cast<float>(ringRange)) {
      growth = static_cast<float>(ringRange - ringRadius - kStartRadius);
    }
    // A ring at its edge strikes nothing more while its pieces finish.
    if (ringRadius >= edge) return false;
    ringRadius = std::min(static_cast<int>(static_cast<float>(ringRadius) + growth), edge);
    moveTimer = 0;
  }
  return countDamate(layer);
}

bool sunBullet::countDamate(GameRunLayer* layer) {
  if (finished || removeNow) return false;
  if (!effectAnimation) effectAnimation = sharedFrameAnimation("tortoisebullethit", kHitFrames, kHitFrameSeconds);
  bool struck = false;
  forEachMonsterInCircle(layer, centre(), ringRange, [&](JEnity* monster) {
    if (monstersHit.contains(monster)) return;
    monstersHit.add(monster);
    struck = true;
    monster->costHp(damage, layer, attackerKind);
    if (isAlive(*monster)) monster->addBulletAnimation(effectAnimation.get());
  });
  forEachBarrierInCircle(layer, centre(), ringRange, [&](JBarrier* barrier) {
    if (obstaclesHit.contains(barrier)) return;
    obstaclesHit.add(barrier);
    struck = true;
    barrier->costHp(damage, layer);
    if (barrier->hp > 0) barrier->addBulletAnimation(effectAnimation.get());
  });
  return struck;
}

engine::Vec2 sunBullet::centre() const { return position() - engine::Vec2(kRingSide / 2, kRingSide / 2); }
