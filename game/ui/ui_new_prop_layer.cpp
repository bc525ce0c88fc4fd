/*
 * Presents the prop that belongs to a level, with its price, and starts the level when it closes.
 * setGuideLevel() joins two tables by the same prop number: the guide table gives picture and
 * text, the prop table gives the price. showCost() then picks a price picture or hides the price.
 * Closing runs from exitClick() through the base class to doDelayRelease(), which passes the guide
 * step to the battle.
 */
#include "game/ui/ui_new_prop_layer.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/ui_actions.h"
#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/ui/guide_levels.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kLayout = "UI/newskill.json";
constexpr int kPanelTag = 1114;
constexpr int kCloseTag = 1116;
constexpr int kTitleTag = 1115;
constexpr int kPictureTag = 1119;
constexpr int kCostTag = 1120;
constexpr int kCostTitleHolderTag = 3343, kCostTitleTag = 3344;
constexpr const char* kTitlePicture = "UI/UI/newskill/newskill_title.png";
constexpr const char* kCostTitlePicture = "UI/UI/newskill/newskill_cost.png";

constexpr float kTextSize = 12, kTextWidth = 150, kTextDrop = 28;
constexpr engine::Color3B kTextColor{255, 255, 255};

// The usual price has its own picture among the panel's; the others are
// drawn with the guide sheet's figures.
constexpr int kUsualCost = 20;
constexpr const char* kUsualCostPicture = "UI/UI/newskill/newskill_%d.png";
constexpr const char* kOtherCostPicture = "guide/newskill_%d.png";
// The props whose cost is not shown.
constexpr int kFreeProps[] = {1, 2};

const PanelActions& newPropActions() {
  static const PanelActions actions =
      PanelActions::ofLayout(kLayout, "newskill_appear", "newskill_light", "newskill_disappear");
  return actions;
}

// The longer pattern has 28 fixed characters and an int needs at most 11, so 64 bytes hold the
// result with its end mark. A longer pattern would be cut off by snprintf, not overrun the buffer.
std::string filled(const char* pattern, int value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

bool UINewPropLayer::init() {
  if (!GuideCard::init()) return false;
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (!rootWidget) return false;  // without its button the panel could never close
  panel = layoutWidget<engine::Widget>(rootWidget, kPanelTag, kLayout);
  continueButton = panel_parts::wireButton(panel, kCloseTag, kLayout, [this] { exitClick(); });
  costImage = layoutWidget<engine::ImageView>(panel, kCostTag, kLayout);
  panel_parts::showLocalisedImage(panel, kTitleTag, kLayout, kTitlePicture);
  // The cost title is nested one level deeper than the main title, so its holder is looked up
  // first.
  panel_parts::showLocalisedImage(layoutWidget<engine::Widget>(panel, kCostTitleHolderTag, kLayout), kCostTitleTag, kLayout,
                                  kCostTitlePicture);
  isClosing = false;
  swallowTouchesBehind(rootWidget);
  return true;
}

const PanelActions* UINewPropLayer::layoutActions() const { return &newPropActions(); }

int UINewPropLayer::getNewPropIDbyLv() { return newPropOfLevel(guideLevel); }

void UINewPropLayer::setGuideLevel(int level) {
  guideLevel = level;
  const int prop = getNewPropIDbyLv();
  const ConfigRow guide = ConfigRow::find(guidePropConfig, prop);
  const ConfigRow record = ConfigRow::find(propConfig, prop);
  showFrame(panel, kPictureTag, kLayout, guide.stringAt(guide_prop_field::kPicture, ""));
  // A prop without a price in the table is shown at the usual cost.
  showCost(prop, record.intAt(prop_field::kPriceDiamonds, kUsualCost));
  // The lookups above come first because guideLevel must be set even when the layout has no panel;
  // only the text needs its size.
  if (!panel) return;
  const engine::Size& box = panel->contentSize();
  descriptionLabel = addCardText(panel, guide.stringAt(guide_prop_field::kDescription, ""), kTextSize, kTextWidth,
                                 kTextColor, {box.width * 0.5f, box.height * 0.5f - kTextDrop});
}

void UINewPropLayer::showCost(int prop, int cost) {
  if (!costImage) return;
  // For these props both the figure and its title are hidden, since a title alone would announce a
  // missing price.
  if (std::find(std::begin(kFreeProps), std::end(kFreeProps), prop) != std::end(kFreeProps)) {
    costImage->setVisible(false);
    if (engine::Widget* holder = layoutWidget<engine::Widget>(panel, kCostTitleHolderTag, kLayout)) {
      if (engine::Widget* title = layoutWidget<engine::Widget>(holder, kCostTitleTag, kLayout)) title->setVisible(false);
    }
    return;
  }
  // A cost of 20 loads "UI/UI/newskill/newskill_20.png", while 30 loads "guide/newskill_30.png".
  // Any new price therefore needs its picture under the guide path.
  if (cost == kUsualCost) {
    costImage->loadTexture(filled(kUsualCostPicture, kUsualCost));
  } else {
    costImage->loadTexture(filled(kOtherCostPicture, cost));
  }
}

void UINewPropLayer::exitClick() { closeThenRelease(); }

void UINewPropLayer::doDelayRelease(float dt) {
  // Keeps the panel alive until the end of the call, as removeFromParent() may release it.
  engine::RefPtr<UINewPropLayer> keepAlive(this);
  engine::UiActions::instance().releaseFile(newPropActions().file);
  removeMaskLayer();
  if (gameRunLayer) {
    // Set before the start animation is requested, so the battle already knows that prop lessons
    // are waiting when its start code runs.
    gameRunLayer->guideStep = kPropLessonsPending;
    gameRunLayer->loadGameStartAnimation(0);
  }
  removeFromParent(true);
}

void UINewPropLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("newProp");
  out.Key("prop");
  // Looked up again from the level, so it reports the same prop as the panel without a stored
  // copy.
  out.Int(newPropOfLevel(guideLevel));
  out.Key("closing");
  out.Bool(isClosing);
}
