// The battle's tutorials: which card a level opens at its start, the cards
// of each step, and the highlights that lead the player from one control to
// the next (UIGuideLayer draws them).

#include "game/battle/btn_upgrade.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/user_manger.h"
#include "game/ui/guide_levels.h"
#include "game/ui/modal_layer.h"
#include "game/ui/ui_guide_layer.h"
#include "game/ui/ui_new_pet_layer.h"
#include "game/ui/ui_new_prop_layer.h"
#include "game/ui/ui_teach_layer.h"

namespace {

constexpr int kPropLevels[] = {4, 7, 13};
constexpr int kFirstLevel = 0, kSecondLevel = 2, kTenthLevel = 10;
constexpr int kCallWaveLevel = 3;
constexpr int kBuildStep = 1, kPropStep = 5, kCallWaveStep = 6, kTenthLevelStep = 7;
constexpr int kBuildColumn = 3, kBuildRow = 4;
constexpr float kCellSize = 40;
// Above the heads-up display and the spotlight, as every tutorial card is.
constexpr int kZGuideCard = 8000;

template <size_t N>
bool isOneOf(int level, const int (&levels)[N]) {
  for (int each : levels) {
    if (each == level) return true;
  }
  return false;
}

}  // namespace

bool GameRunLayer::doNewGuideByLevel(int level) {
  UserManger* user = UserManger::shareUserManger();
  if (!user->isNeedShowGuide(level)) return false;
  if (newPetOfLevel(level).guideNumber != 0) {
    doPetGuide(level);
    if (level == kCallWaveLevel) guideStep = kCallWaveStep;
    return true;
  }
  if (isOneOf(level, kPropLevels)) {
    doPropGuide(level);
    guideStep = kPropStep;
    return true;
  }
  const int step = level == kFirstLevel ? kBuildStep : level == kSecondLevel ? kPropStep
                 : level == kTenthLevel ? kTenthLevelStep : 0;
  if (step == 0) return false;
  guideStep = step;
  doTeachGuide(0);
  return true;
}

void GameRunLayer::willdoTeachGuide(float delay) {
  scheduleOnce([this](float t) { doTeachGuide(t); }, delay, "doTeachGuide");
}

namespace {

// Each card closes the build menu and the gift balls' buttons first, dims
// the battle under its mask and knows the battle, to hand control back.
void showGuideCard(GameRunLayer& layer, GuideCard* card) {
  layer.setCreatTowerDisvisible();
  layer.setSlikcBallDisvisible();
  card->addMaskLayer(&layer);
  card->setGameRunLayer(&layer);
  layer.addChild(card, kZGuideCard);
  card->loadAppearAniton();
}

}  // namespace

// A card whose layout cannot be loaded is passed over as if it had been
// closed at once, so the level is never left waiting for it.
void GameRunLayer::doTeachGuide(float delay) {
  UITeachLayer* card = UITeachLayer::create();
  if (!card) return UITeachLayer::continueTutorial(*this, guideStep);
  card->setGuideLevel(currentLevel);
  card->setGuideType(guideStep);
  showGuideCard(*this, card);
}

void GameRunLayer::doPropGuide(int level) {
  UINewPropLayer* card = UINewPropLayer::create();
  if (!card) {
    guideStep = UINewPropLayer::kPropLessonsPending;
    return loadGameStartAnimation(0);
  }
  card->setGuideLevel(level);
  showGuideCard(*this, card);
}

void GameRunLayer::doPetGuide(int level) {
  UINewPetLayer* card = UINewPetLayer::create();
  if (!card) return loadGameStartAnimation(0);
  card->setGuideLevel(level);
  showGuideCard(*this, card);
}

void GameRunLayer::loadGuildeCreat() {
  guideRect = guideRectSaved =
      engine::Rect(engine::Vec2(kBuildColumn * kCellSize, kBuildRow * kCellSize) + mapOrigin, {kCellSize, kCellSize});
  UIGuideLayer::loadCreatTowerGuide(this, guideRect);
  guideActive = true;
}

void GameRunLayer::loadGuideUpgrade() {
  UIGuideLayer::loadCircleGuide(this, guideRect);
  guideActive = true;
}

void GameRunLayer::endGuideHighlight() {
  UIGuideLayer::removeGuide();
  guideActive = false;
}

const GuideCard* GameRunLayer::openGuideCard() const {
  // Listing the children only puts them in drawing order.
  for (engine::Node* child : const_cast<GameRunLayer*>(this)->children()) {
    auto* card = dynamic_cast<const GuideCard*>(child);
    if (card && !card->closing()) return card;
  }
  return nullptr;
}

void GameRunLayer::endGuideStep() {
  endGuideHighlight();
  levelTitle->paused = false;
  inputBlocked = false;
}

void GameRunLayer::finishFirstTutorial() {
  endGuideStep();
  UserManger::shareUserManger()->setNeedShowGuide(currentLevel, false);
  guideStep = 0;
}

std::optional<engine::Rect> GameRunLayer::guideTarget() const {
  if (const GuideCard* card = openGuideCard()) {
    if (!card->teachesAStep()) return std::nullopt;
    return card->continueButtonBox();
  }
  // While the first tower is being chosen, its build button is the next
  // control (the highlight stays on the cell it will stand on).
  if (guideStep == kBuildStep && !buildButtons.empty()) return buildButtons.front()->worldBoundingBox();
  if (guideActive) return guideRect;
  return std::nullopt;
}
