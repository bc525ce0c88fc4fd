#pragma once
// The tutorial's spotlight over the battle screen: everything dimmed but a
// circle around the control to touch next, and a pointing hand nudging
// towards it. There is at most one spotlight and one hand in the whole
// process, so the operations and their state are static; the battle layer
// calls them at each step of its tutorials. `layer` is the node that
// receives them and `rect` the target in that node's space.

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "game/ui/guide_spotlight.h"

class UIGuideLayer {
 public:
  // Where the spotlight and the hand sit among the layer's children: above
  // the battle's heads-up display, under the tutorial's own build buttons.
  static constexpr int kZSpotlight = 6500;
  static constexpr int kZHand = 6600;

  static engine::RefPtr<GuideSpotlight> clipper;
  static engine::RefPtr<engine::Sprite> hand;

  static void loadCreatTowerGuide(engine::Node* layer, const engine::Rect& rect);
  static void loadCircleGuide(engine::Node* layer, const engine::Rect& rect);
  static void loadCircleSkillGuide(engine::Node* layer, const engine::Rect& rect);
  // Moves the spotlight and hand; false (and nothing done) without a spotlight.
  static bool loadCircletoOhterPosGuide(engine::Node* layer, const engine::Rect& rect);
  // Replaces the hole of the existing spotlight; the hand stays.
  static void loadCommonGuide(engine::Node* layer, const engine::Rect& rect);
  // Whether there was a spotlight.
  static bool removeGuide();
  static void removeHand();

  // The hole of the spotlight drawn around `rect`: a circle of 200 points.
  static std::vector<engine::Vec2> holeAround(const engine::Rect& rect);

 private:
  static void createSpotlight(engine::Node* layer, const engine::Rect& rect);
  static void placeHand(engine::Node* layer, engine::Vec2 at, engine::Vec2 nudge, float firstTurn);
};
