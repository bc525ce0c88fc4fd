/*
 * Dims the battle screen around one target and moves a pointing hand beside it. The load functions
 * either build a new spotlight or move the hole of the existing one, and placeHand() creates the
 * hand on first use and moves it afterwards. Both nodes live in static pointers whose null state
 * means "not on screen", so removeGuide() has to clear them when a tutorial ends.
 */
#include "game/ui/ui_guide_layer.h"

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/core/director.h"

engine::RefPtr<GuideSpotlight> UIGuideLayer::clipper;
engine::RefPtr<engine::Sprite> UIGuideLayer::hand;

namespace {

// An alpha of 153 out of 255 dims the screen by 60 percent.
constexpr engine::Color4B kDimming{0, 0, 0, 153};
constexpr int kHoleVertices = 200;
constexpr float kHoleStep = 0.03141593f;  // radians between vertices: a full turn in 200
constexpr float kHoleRadius = 35;
constexpr const char* kHandPicture = "Items/cursor.png";
constexpr float kNudgeSeconds = 2;
constexpr engine::Vec2 kPointNudge{10, -5};
constexpr engine::Vec2 kSkillNudge{0, 10};
constexpr engine::Vec2 kSkillHandOffset{15, 40};
constexpr float kSkillHandTurn = -135;
constexpr float kNoTurn = 0;

// The corner at the far x and the origin's y: origin (100, 50) and width 40 give (140, 50).
engine::Vec2 topRight(const engine::Rect& rect) { return {rect.origin.x + rect.size.width, rect.origin.y}; }

}  // namespace

// The radius is fixed, so only the centre of `rect` matters. A 40 by 40 rect at (100, 50) has its
// centre at (120, 70) and its first vertex at (155, 70).
std::vector<engine::Vec2> UIGuideLayer::holeAround(const engine::Rect& rect) {
  const engine::Vec2 centre{rect.midX(), rect.midY()};
  std::vector<engine::Vec2> hole;
  hole.reserve(kHoleVertices);
  for (int i = 0; i < kHoleVertices; ++i) {
    const float angle = static_cast<float>(i) * kHoleStep;
    hole.push_back(centre + engine::Vec2(std::cos(angle), std::sin(angle)) * kHoleRadius);
  }
  return hole;
}

void UIGuideLayer::createSpotlight(engine::Node* layer, const engine::Rect& rect) {
  // A spotlight left behind would darken the screen for good: only one.
  if (clipper) clipper->removeFromParent();
  clipper = GuideSpotlight::create(kDimming, engine::Director::instance().visibleSize());
  clipper->setHole(holeAround(rect));
  layer->addChild(clipper.get(), kZSpotlight);
}

// `layer` and `firstTurn` count only when the hand is created. To change its parent or its angle,
// call removeHand() first.
void UIGuideLayer::placeHand(engine::Node* layer, engine::Vec2 at, engine::Vec2 nudge, float firstTurn) {
  if (!hand) {
    hand = engine::Sprite::create(kHandPicture);
    hand->setRotation(firstTurn);
    layer->addChild(hand.get(), kZHand);
  }
  // Without this the previous endless nudge would go on and add its moves to the new one.
  hand->stopAllActions();
  hand->setPosition(at);
  // Out and back, then again from wherever it is, until removed.
  hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveBy::create(kNudgeSeconds, nudge), engine::MoveBy::create(kNudgeSeconds, nudge * -1.0f)})));
}

void UIGuideLayer::loadCreatTowerGuide(engine::Node* layer, const engine::Rect& rect) {
  createSpotlight(layer, rect);
  placeHand(layer, topRight(rect), kPointNudge, kNoTurn);
}

void UIGuideLayer::loadCircleGuide(engine::Node* layer, const engine::Rect& rect) {
  loadCreatTowerGuide(layer, rect);
}

void UIGuideLayer::loadCircleSkillGuide(engine::Node* layer, const engine::Rect& rect) {
  createSpotlight(layer, rect);
  // Offset from the origin, not from the corner: (100, 50) puts the hand at (115, 90).
  placeHand(layer, rect.origin + kSkillHandOffset, kSkillNudge, kSkillHandTurn);
}

bool UIGuideLayer::loadCircletoOhterPosGuide(engine::Node* layer, const engine::Rect& rect) {
  if (!clipper) return false;
  clipper->setHole(holeAround(rect));
  placeHand(layer, topRight(rect), kPointNudge, kNoTurn);
  return true;
}

void UIGuideLayer::loadCommonGuide(engine::Node* layer, const engine::Rect& rect) {
  if (clipper) clipper->setHole(holeAround(rect));
}

bool UIGuideLayer::removeGuide() {
  // The hand goes even when there is no spotlight; the result speaks of the spotlight alone.
  removeHand();
  if (!clipper) return false;
  clipper->removeFromParent();
  clipper.reset();
  return true;
}

void UIGuideLayer::removeHand() {
  if (!hand) return;
  hand->removeFromParent();
  hand.reset();
}
