/*
 * Fills a table row whose two achievement slots are built once and can be refilled with other
 * achievements later. init builds both through makeSlot, then updataCellInfo passes each side to
 * setCellInfoByItem, which shows or hides the slot and hands a present item to showItem. Widgets
 * are looked up by tag in the slot layout, so the tag constants have to match that layout.
 */
#include "game/ui/achievement_item_cell.h"

#include <cstdio>

#include "engine/ui/atlas_label.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/loading_bar.h"
#include "game/data/language_manger.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kSlotLayout = "UI/achievement_icon.json";
constexpr float kRightSlotX = 221;
constexpr int kSlotPanelTag = 1299;
constexpr int kIconTag = 1303;
constexpr int kPointsTag = 1323;
constexpr int kProgressTextTag = 1355;
constexpr int kDateTag = 1340;
constexpr int kProgressBarTag = 1318;
constexpr int kCompletedTag = 1310;

constexpr engine::Vec2 kPicturePosition{150, 75};
constexpr engine::Vec2 kLabelPosition{155, 51};
constexpr const char* kLabelFont = "Arial";
constexpr float kLabelFontSize = 12;
constexpr float kLabelWidth = 150;
constexpr engine::Color3B kLabelColor{80, 180, 255};

void setNumber(engine::Widget* panel, int tag, const std::string& text) {
  if (auto* label = layoutWidget<engine::AtlasLabel>(panel, tag, kSlotLayout)) label->setString(text);
}

void setShown(engine::Widget* panel, int tag, bool shown) {
  if (engine::Widget* widget = layoutWidget<engine::Widget>(panel, tag, kSlotLayout)) widget->setVisible(shown);
}

}  // namespace

bool AchievementItemCell::init() {
  if (!engine::TableViewCell::init()) return false;
  leftSlot = makeSlot(*this, 0);
  rightSlot = makeSlot(*this, kRightSlotX);
  return true;
}

// The slot comes back empty when the layout does not load, with only its root when the panel tag
// is not found, and complete otherwise. A non-null panel therefore means that root, picture and
// label are set too, which setCellInfoByItem relies on.
AchievementItemCell::Slot AchievementItemCell::makeSlot(engine::Node& cell, float x) {
  Slot slot;
  slot.root = engine::LayoutLoader::load(kSlotLayout);
  if (!slot.root) return slot;
  slot.root->setTouchEnabled(false);
  slot.root->setPosition(x, 0);
  cell.addChild(slot.root);
  slot.panel = layoutWidget<engine::Widget>(slot.root, kSlotPanelTag, kSlotLayout);
  if (!slot.panel) return slot;
  slot.picture = engine::ImageView::create();
  slot.picture->setAnchorPoint({0.5f, 0.5f});
  slot.picture->setPosition(kPicturePosition);
  slot.panel->addChild(slot.picture);
  slot.label = engine::Label::create("", kLabelFont, kLabelFontSize, {kLabelWidth, 0}, engine::TextHAlign::Left);
  slot.label->setTextColor(kLabelColor);
  slot.label->setPosition(kLabelPosition);
  slot.panel->addChild(slot.label);
  return slot;
}

void AchievementItemCell::updataCellInfo(const AchievementItem& left, const AchievementItem* right) {
  setCellInfoByItem(true, &left);
  setCellInfoByItem(false, right);
}

// Visibility is set both ways, so a row refilled with a single achievement hides its right slot
// and a later pair brings it back.
void AchievementItemCell::setCellInfoByItem(bool isLeft, const AchievementItem* item) {
  const Slot& slot = isLeft ? leftSlot : rightSlot;
  if (!slot.panel) return;
  bool shown = item != nullptr;
  slot.root->setVisible(shown);
  slot.picture->setVisible(shown);
  slot.label->setVisible(shown);
  if (item) showItem(slot, *item);
}

void AchievementItemCell::showItem(const Slot& slot, const AchievementItem& item) {
  if (auto* icon = layoutWidget<engine::ImageView>(slot.panel, kIconTag, kSlotLayout)) {
    icon->loadTexture(item.iconFrame, engine::ImageSource::Frame);
  }
  // The achievement list holds the picture's name already localised.
  slot.picture->loadTexture(item.pictureName, engine::ImageSource::Frame);
  slot.label->setString(LanguageManger::getInstance()->getString(item.descriptionKey));
  setNumber(slot.panel, kPointsTag, std::to_string(item.points));
  // The completed mark and date show exactly when the progress bar and its text do not. All four
  // are set on each fill, because the slot may have held an achievement in the other state.
  setShown(slot.panel, kCompletedTag, item.completed);
  setShown(slot.panel, kDateTag, item.completed);
  setShown(slot.panel, kProgressBarTag, !item.completed);
  setShown(slot.panel, kProgressTextTag, !item.completed);
  if (item.completed) {
    setNumber(slot.panel, kDateTag, item.date);
    return;
  }
  // The percentage is worked out in whole numbers before the cast: 2 of 3 gives 200 / 3 = 66.
  if (auto* bar = layoutWidget<engine::LoadingBar>(slot.panel, kProgressBarTag, kSlotLayout)) {
    // A target of 0 (a bad table row) counts as done rather than dividing by it.
    bar->setPercent(item.target > 0 ? static_cast<float>(item.shown * 100 / item.target) : 100);
  }
  // Two ints of up to 11 characters each, the slash and the terminator take at most 24 bytes.
  char progress[32];
  std::snprintf(progress, sizeof progress, "%d/%d", item.shown, item.target);
  setNumber(slot.panel, kProgressTextTag, progress);
}
