/*
 * Shows a reward box's progress and prize, pays the prize when the box qualifies, and closes the
 * panel. init finds the widgets, then loadBoxInfo fills them and works out canCollect and the
 * prize, which rewardBtnClick later acts on. Both buttons close through panel_parts and share
 * isClosing, so once one has started the close the other does nothing.
 */
#include "game/ui/ui_box_layer.h"

#include <algorithm>

#include "engine/input/notification_center.h"
#include "engine/platform/log.h"
#include "engine/render/label.h"
#include "game/app/mob_manger.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kLayout = "UI/award.json";
constexpr int kPanelTag = 3420;
constexpr int kCloseTag = 3421;
constexpr int kRewardTag = 3424;
constexpr int kPrizeTag = 3432;
constexpr int kTitleTag = 3422;
constexpr int kProgressTag = 3423;
constexpr int kKindIconTag = 3426;
constexpr int kCurrentTag = 3428;
constexpr int kRequiredTag = 3430;

constexpr const char* kCollectPicture = "UI/UI/award/award_get.png";
constexpr const char* kLockPicture = "UI/UI/award/award_lock.png";
constexpr const char* kTitlePicture = "UI/UI/award/award_title.png";
constexpr const char* kGoldIcon = "UI/UI/award/award_goldicon.png";
constexpr const char* kSilverIcon = "UI/UI/award/award_medal.png";

// The box's text: system font, white, centred, wrapped at 150 points,
// just below the middle of the panel.
constexpr const char* kTextFont = "Arial";
constexpr float kTextSize = 10;
constexpr float kTextWidth = 150;
constexpr float kTextDrop = 7;

// Compared with the type field of the box's prize entry; pay() ignores any other type.
constexpr int kDiamondPrize = 0;
constexpr int kCrazyItemPrize = 1;
constexpr int kGoldBoxBonusSource = 6;
constexpr int kOtherBoxBonusSource = 7;
constexpr const char* kBoxOpenNotice = "com.qarvo.td.boxOpen";

const PanelActions& actions() {
  // Built on the first call and kept until the program ends, so layoutActions() can hand out its
  // address.
  static const PanelActions panel =
      PanelActions::ofLayout(kLayout, "award_appear", "award_standby", "award_disappear");
  return panel;
}

}  // namespace

// A layout that does not load is no failure here: init still returns true, and the later methods
// test each widget pointer before using it.
bool UIBoxLayer::init() {
  engine::logLine("enter UIBoxLayer init");
  if (!BaseMaskLayer::init()) return false;
  panel_parts::loadPrizePictures();
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (rootWidget) {
    panel = layoutWidget<engine::Widget>(rootWidget, kPanelTag, kLayout);
    panel_parts::wireButton(panel, kCloseTag, kLayout, [this] { exitClick(nullptr); });
    rewardButton = panel_parts::wireButton(panel, kRewardTag, kLayout, [this] { rewardBtnClick(nullptr); });
    prizeImage = layoutWidget<engine::ImageView>(panel, kPrizeTag, kLayout);
    panel_parts::showLocalisedImage(panel, kTitleTag, kLayout, kTitlePicture);
    engine::Widget* progress = layoutWidget<engine::Widget>(panel, kProgressTag, kLayout);
    kindIcon = layoutWidget<engine::ImageView>(progress, kKindIconTag, kLayout);
    currentText = layoutWidget<engine::AtlasLabel>(progress, kCurrentTag, kLayout);
    requiredText = layoutWidget<engine::AtlasLabel>(progress, kRequiredTag, kLayout);
  }
  isClosing = false;
  // Comes after the layout is loaded because the touch and wheel listeners are placed on
  // rootWidget, or on the layer itself when that is null.
  swallowTouchesBehind(rootWidget);
  engine::logLine("exit UIBoxLayer init");
  return true;
}

// Call it once per panel, after init: loadPrize adds a new text label each time and leaves an
// earlier one in place. A kind that is neither gold nor silver keeps the layout's own icon.
void UIBoxLayer::loadBoxInfo(int box, int kind, int current, int required, int level) {
  boxIndex = box;
  boxKind = kind;
  if (kindIcon && kind == kGoldBox) kindIcon->loadTexture(kGoldIcon);
  if (kindIcon && kind == kSilverBox) kindIcon->loadTexture(kSilverIcon);
  showProgress(current, required);
  UserManger* user = UserManger::shareUserManger();
  // A box that was opened before has paid already.
  canCollect = current >= required && user->getLastOpenLevel() >= level && !user->boxHaveOpen(box);
  if (rewardButton) {
    std::string picture = LanguageManger::getInstance()->getImageString(canCollect ? kCollectPicture : kLockPicture);
    rewardButton->loadTextures(picture, picture, "");
  }
  loadPrize();
}

void UIBoxLayer::showProgress(int current, int required) {
  // The raw totals are kept for writeState: a current of -3 is reported as -3 while the label
  // shows 0.
  currentValue = current;
  requiredValue = required;
  // The digit pictures have no minus sign: a total below zero shows as 0.
  if (currentText) currentText->setString(std::to_string(std::max(current, 0)));
  if (requiredText) requiredText->setString("/" + std::to_string(std::max(required, 0)));
}

void UIBoxLayer::loadPrize() {
  ConfigRow record = ConfigRow::find(levelRewardConfig, boxIndex);
  // -1 matches no prize type, so a box whose row is missing or holds no prize entry pays nothing.
  prizeType = -1;
  prizeAmount = 0;
  const rapidjson::Value* row = record.value();
  // The size is tested first because indexing a rapidjson array past its end is not allowed.
  if (row && row->Size() > level_reward_field::kPrize && (*row)[level_reward_field::kPrize].IsArray()) {
    ConfigRow prize = record.rowAt(level_reward_field::kPrize);
    prizeType = prize.intAt(box_prize_field::kType);
    prizeAmount = prize.intAt(box_prize_field::kAmount, 0);
  }
  if (panel && record.exists()) {
    engine::Label* text =
        engine::Label::create(LanguageManger::getInstance()->getString(record.stringAt(level_reward_field::kName, "")),
                              kTextFont, kTextSize, {kTextWidth, 0}, engine::TextHAlign::Center);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setTextColor({255, 255, 255});
    const engine::Size& size = panel->contentSize();
    // A panel 300 by 200 puts the centre of the text at (150, 93).
    text->setPosition(size.width * 0.5f, size.height * 0.5f - kTextDrop);
    panel->addChild(text);
  }
  // A row too short to hold a picture name leaves the layout's picture in place.
  if (prizeImage && row && row->Size() > level_reward_field::kPrizePicture)
    prizeImage->loadTexture(record.stringAt(level_reward_field::kPrizePicture, ""), engine::ImageSource::Frame);
}

void UIBoxLayer::rewardBtnClick(engine::Widget* sender) {
  if (!canCollect || isClosing) return;
  // Paying and marking the box open come before the disappear action, so neither depends on that
  // action ending. canCollect stays true afterwards; it is isClosing, set in closeOnce, that stops
  // a second tap from paying again.
  pay();
  MobManger::doOpenBox(boxIndex);
  UserManger::shareUserManger()->setBoxOpen(boxIndex, true);
  int box = boxIndex;
  panel_parts::closeOnce(*this, isClosing, [this, box] {
    // Leaving the parent may drop the last reference to the panel, so this one holds it until the
    // closure is done.
    engine::RefPtr<UIBoxLayer> keepAlive(this);
    stopAllRunAnimation();
    removeMaskLayer();
    removeFromParent(true);
    // Posted last, so observers run when the panel and its mask have already left the screen. The
    // text is the box index, "3" for box 3.
    engine::NotificationCenter::instance().post(kBoxOpenNotice, std::to_string(box));
  });
}

void UIBoxLayer::pay() const {
  UserManger* user = UserManger::shareUserManger();
  // Diamonds are also reported to MobManger::bonus: 20 from a gold box go out with source 6, from
  // another box with source 7. Crazy items are added without a report.
  if (prizeType == kDiamondPrize) {
    user->updateDiamond(prizeAmount);
    MobManger::bonus(prizeAmount, boxKind == kGoldBox ? kGoldBoxBonusSource : kOtherBoxBonusSource);
  } else if (prizeType == kCrazyItemPrize) {
    user->updateCrazyItem(prizeAmount);
  }
}

// Closing this way neither pays nor marks the box open, so its reward can still be collected
// later.
void UIBoxLayer::exitClick(engine::Widget* sender) { panel_parts::closeAndRemove(*this, isClosing); }

const PanelActions* UIBoxLayer::layoutActions() const { return &actions(); }

// Writes bare key and value pairs, so the caller must already have a JSON object open.
void UIBoxLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("box");
  out.Key("box");
  out.Int(boxIndex);
  out.Key("kind");
  out.Int(boxKind);
  out.Key("current");
  out.Int(currentValue);
  out.Key("required");
  out.Int(requiredValue);
  out.Key("canCollect");
  out.Bool(canCollect);
}
