/*
 * Presents the pet that belongs to a level and, on closing, records what was seen and starts the
 * level if a battle is waiting. setGuideLevel() looks up the pet and fills the panel; exitClick()
 * hands over to the base class, and doDelayRelease() does the final bookkeeping. Whether
 * gameRunLayer is set tells the battle case from the world map case.
 */
#include "game/ui/ui_new_pet_layer.h"

#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"
#include "game/ui/guide_levels.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kLayout = "UI/newpet.json";
constexpr int kPanelTag = 1106;
constexpr int kCloseTag = 1107;
constexpr int kTitleTag = 1108;
constexpr int kPictureTag = 1110;
constexpr const char* kTitlePicture = "UI/UI/newpet/newpet_title.png";

constexpr float kTextSize = 10, kTextWidth = 150, kNameDrop = 28, kDescriptionDrop = 62;
constexpr engine::Color3B kNameColor{255, 255, 255};
constexpr engine::Color3B kDescriptionColor{80, 180, 255};

const PanelActions& newPetActions() {
  static const PanelActions actions =
      PanelActions::ofLayout(kLayout, "newpet_appear", "newpet_light", "newpet_disappear");
  return actions;
}

}  // namespace

bool UINewPetLayer::init() {
  if (!GuideCard::init()) return false;
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (!rootWidget) return false;  // without its button the panel could never close
  panel = layoutWidget<engine::Widget>(rootWidget, kPanelTag, kLayout);
  continueButton = panel_parts::wireButton(panel, kCloseTag, kLayout, [this] { exitClick(); });
  panel_parts::showLocalisedImage(panel, kTitleTag, kLayout, kTitlePicture);
  isClosing = false;
  swallowTouchesBehind(rootWidget);
  return true;
}

const PanelActions* UINewPetLayer::layoutActions() const { return &newPetActions(); }

// Overwrites boxIndex on each call, so a caller with its own index must set it after
// setGuideLevel().
int UINewPetLayer::getNewPetIDbyLv() {
  const NewPetOfLevel pet = newPetOfLevel(guideLevel);
  boxIndex = pet.boxIndex;
  return pet.guideNumber;
}

void UINewPetLayer::setGuideLevel(int level) {
  guideLevel = level;
  const ConfigRow pet = ConfigRow::find(guidePetConfig, getNewPetIDbyLv());
  // A missing picture, name or description falls back to an empty string.
  showFrame(panel, kPictureTag, kLayout, pet.stringAt(guide_pet_field::kPicture, ""));
  if (!panel) return;
  const engine::Size& box = panel->contentSize();
  const float middle = box.width * 0.5f;
  // Both texts are centred across the panel and placed down from its middle: at a height of 200
  // the name sits at 72 and the description at 38.
  nameLabel = addCardText(panel, pet.stringAt(guide_pet_field::kName, ""), kTextSize, kTextWidth, kNameColor,
                          {middle, box.height * 0.5f - kNameDrop});
  descriptionLabel = addCardText(panel, pet.stringAt(guide_pet_field::kDescription, ""), kTextSize, kTextWidth,
                                 kDescriptionColor, {middle, box.height * 0.5f - kDescriptionDrop});
}

void UINewPetLayer::exitClick() { closeThenRelease(); }

void UINewPetLayer::doGuideFinish() {
  // Guide number 0 means the level brings no pet. Without a battle the guide stays due, so a look
  // from the map does not use it up.
  if (gameRunLayer && newPetOfLevel(guideLevel).guideNumber != 0) {
    UserManger::shareUserManger()->setNeedShowGuide(guideLevel, false);
  }
}

void UINewPetLayer::doDelayRelease(float dt) {
  // removeFromParent() may drop the last reference, so the panel holds itself until the call ends.
  engine::RefPtr<UINewPetLayer> keepAlive(this);
  doGuideFinish();
  removeMaskLayer();
  if (gameRunLayer) {
    // Meeting the pet in its level hands its gift box over as well.
    isOpened = true;
    gameRunLayer->loadGameStartAnimation(0);
  }
  // Runs after the battle branch, which sets isOpened. From the map, the caller's isOpened
  // decides, and an index of -1 means there is no box to record.
  if (isOpened && boxIndex >= 0) UserManger::shareUserManger()->setBoxOpen(boxIndex, true);
  removeFromParent(true);
}

void UINewPetLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("newPet");
  out.Key("level");
  out.Int(guideLevel);
  out.Key("box");
  out.Int(boxIndex);
  out.Key("closing");
  out.Bool(isClosing);
}
