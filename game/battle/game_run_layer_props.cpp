// The player's four props, fired from the HUD's skill buttons: the attack
// boost, the lives refill, the rocket that hits every monster and the call
// of a thief (game_run_layer_thief.cpp), and which of them this level opens.

#include "engine/actions/actions.h"
#include "engine/render/armature.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"
#include "game/data/table_fields.h"
#include "game/data/visible_rect.h"
#include "game/ui/guide_levels.h"
#include "game/ui/ui_guide_layer.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace {

constexpr float kTearScale = 0.25f;
constexpr int kSkillGuideStep = 90;
// Goes to updataSKillCD() in the place where update() passes the frame's dt, so one call counts as
// 9999 units of elapsed time.
constexpr float kEndEveryCooldown = 9999;
constexpr float kTearFlightSeconds = 0.2f;

ConfigRow propRow(int prop) { return ConfigRow::find(propConfig, prop); }

// The corner is in world space but the size is the node's own, so the rectangle matches the screen
// only for a node drawn unscaled.
engine::Rect screenRect(const engine::Node* node) {
  return engine::Rect(node->convertToWorldSpace({0, 0}), node->contentSize());
}

}  // namespace

// loadConfig() calls this last. Opening comes before reading, so a prop whose opening level is
// this one already shows as open here. The test is for equality: a prop that opens at level 4 is
// opened when level 4 loads, while level 5 only reads what UserManger holds.
void GameRunLayer::loadPropsMenu() {
  UserManger* user = UserManger::shareUserManger();
  for (int prop = 0; prop < prop_id::kCount; ++prop) {
    if (propRow(prop).intAt(prop_field::kOpensAtLevel) == currentLevel) user->setPropOpen(prop);
    levelTitle->loadOpenSkill(prop, user->getPropOpen(prop));
  }
}

void GameRunLayer::propUsePress(int prop) {
  switch (prop) {
    case prop_id::kPower: doPowerAdd(); break;
    case prop_id::kLives: doBloodAdd(); break;
    case prop_id::kRocket: doAlldamage(); break;
    case prop_id::kThief: doCallThief(); break;
    default: break;
  }
}

// Points the player at the skill button that propLessonAt() names for this level and wave. The
// button is made touchable here, whatever state it was in.
void GameRunLayer::doSkillGuide() {
  if (const PropLesson* lesson = propLessonAt(currentLevel, currentWave)) {
    if (engine::Button* button = levelTitle->skillButtons[lesson->prop]) {
      guideRect = screenRect(button);
      button->setTouchEnabled(true);
    }
  }
  // Any other level and wave highlights the rectangle kept from before.
  UIGuideLayer::loadCircleSkillGuide(this, guideRect);
  // With the flag set and no guide card open, guideTarget() returns guideRect until
  // endGuideHighlight() clears it. The input block is separate and is lifted by endGuideStep().
  guideActive = true;
  inputBlocked = true;
  guideStep = kSkillGuideStep;
  levelTitle->updataSKillCD(kEndEveryCooldown);
}

// Reaches only the towers standing at this moment; one built while the boost runs is not covered
// by this loop.
void GameRunLayer::doPowerAdd() {
  ConfigRow row = propRow(prop_id::kPower);
  const int percent = row.intAt(prop_field::kEffectValue, 10000), seconds = row.intAt(prop_field::kBoostSeconds, 0);
  for (const auto& tower : towers) tower->propAtkActive(percent, seconds);
}

// The falling tear and its flight are only for show: the lives are handed out at the end of this
// call, before either animation has finished.
void GameRunLayer::doBloodAdd() {
  engine::Armature* tear = engine::Armature::create("tear");
  tear->setPosition(VisibleRect::center());
  levelTitle->addChild(tear);
  tear->animation().setMovementEventCallback([this](engine::Armature* armature, int type, const std::string&) {
    // Other movement events arrive here too; acting on them would launch the drop before the fall
    // has ended.
    if (type != engine::kMovementComplete) return;
    armature->animation().stop();
    armature->removeFromParent();
    flyTearToLives();
  });
  // Without its animation the drop still flies to the counter.
  if (!tear->animation().play("tear_fall")) scheduleOnce([this](float) { flyTearToLives(); }, 0, "flyTearToLives");
  // costLife() takes lives away, as when a monster leaks, so a negative amount gives them back.
  costLife(-kMaxLives, false);
}

// Without a life badge the drop flies to (0, 0) instead of failing.
void GameRunLayer::flyTearToLives() {
  const engine::Vec2 counter = lifeBadge ? lifeBadge->position() : engine::Vec2(0, 0);
  engine::Sprite* drop = engine::Sprite::createWithSpriteFrameName("tear.png");
  drop->setScale(kTearScale);
  drop->setPosition(VisibleRect::center());
  levelTitle->addChild(drop);
  // The steps run in order: fly, burst at the counter, then removal. RemoveSelf stays last because
  // a removed node runs no further actions. The counter position is captured by value, since the
  // local is gone when the flight ends.
  drop->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kTearFlightSeconds, counter), engine::CallFunc::create([this, counter] {
         playEffectOnce("tear2", "tear_star", counter);
       }),
       engine::RemoveSelf::create()}));
}

void GameRunLayer::doAlldamage() {
  playEffectOnce("rocket", "Animation1", VisibleRect::center());
  const float damage = static_cast<float>(propRow(prop_id::kRocket).intAt(prop_field::kEffectValue, 0));
  // By index: a monster killed here stays in the list until its death ends.
  for (size_t i = 0; i < monsters.size(); ++i) {
    // A monster already playing its death is still in the list and must not be hit again. The size
    // is read anew each turn, so the loop stays valid even if the list grows meanwhile.
    if (!monsters[i]->isDead) monsters[i]->costHp(damage, this, -1);
  }
}

void GameRunLayer::playEffectOnce(const std::string& armatureName, const std::string& movement, engine::Vec2 where) {
  engine::Armature* effect = engine::Armature::create(armatureName);
  effect->setPosition(where);
  gameLayer->addChild(effect, kZEffects);
  effect->animation().setMovementEventCallback([](engine::Armature* armature, int type, const std::string&) {
    if (type != engine::kMovementComplete) return;
    armature->animation().stop();
    armature->removeFromParent();
  });
  // If the movement cannot start, no completion event will come to remove the effect, so it is
  // taken off at once.
  if (!effect->animation().play(movement)) effect->removeFromParent();
}
