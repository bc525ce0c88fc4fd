/*
 * Feeds a notice frame with a live countdown and one purchase. The frame update credits due
 * hearts, rewrites the two digit labels and shuts the panel at the full count. The close button,
 * the full count and a purchase all pass the same isClosing flag to the closing helpers in
 * panel_parts. A purchase is checked when clicked, but diamonds and hearts change only inside the
 * closing callback.
 */
#include "game/ui/ui_game_lack_token_layer.h"

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "game/app/mob_manger.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kLayout = "UI/hungry.json";
constexpr panel_parts::NoticeFrame kFrame{.layout = kLayout,
                                          .panelTag = 718,
                                          .closeTag = 719,
                                          .titleTag = 2769,
                                          .messageHolderTag = 722,
                                          .messageKey = "warning_1",
                                          .messageDrop = 13};
constexpr int kMinutesTag = 724;
constexpr int kSecondsTag = 723;
constexpr int kRefillTag = 725;
constexpr const char* kRefillPicture = "UI/UI/hungry/reborn.png";
constexpr const char* kShortOfDiamondsKey = "warning_5";
// The refill as the shop's records and analytics know it.
constexpr const char* kRefillItem = "20";
constexpr int kRefillItemId = 20;

// Built on the first call and kept for the life of the program, so layoutActions() can hand out
// its address without tying it to one panel.
const PanelActions& heartsActions() {
  static const PanelActions actions =
      PanelActions::ofLayout(kLayout, "hungry_appear", "hungry_standby", "hungry_disappear");
  return actions;
}

int nowSeconds() { return static_cast<int>(engine::Clock::instance().now()); }

}  // namespace

bool UIGameLackTokenLayer::init() {
  engine::logLine("enter UIGameLackTokenLayer init");
  if (!BaseMaskLayer::init()) return false;
  panel = panel_parts::buildNoticeFrame(*this, kFrame, rootWidget, [this] { exitClick(); });
  // Without its close button the panel could never be shut.
  if (!rootWidget) return false;
  minutesText = layoutWidget<engine::AtlasLabel>(panel, kMinutesTag, kLayout);
  secondsText = layoutWidget<engine::AtlasLabel>(panel, kSecondsTag, kLayout);
  // The refill button is optional: if it cannot be wired, the panel still opens and counts down.
  if (engine::Button* refill = panel_parts::wireButton(panel, kRefillTag, kLayout, [this] { buyOnceClick(); })) {
    std::string picture = LanguageManger::getInstance()->getImageString(kRefillPicture);
    refill->loadTextures(picture, picture, "");
  }
  isClosing = false;
  swallowTouchesBehind(rootWidget);
  // Fills the labels before the first frame update, so the layout's own digits are not what the
  // player sees first.
  refreshCountdown();
  scheduleUpdate();
  engine::logLine("exit UIGameLackTokenLayer init");
  return true;
}

void UIGameLackTokenLayer::update(float) {
  refreshCountdown();
  // Tested after the refresh, which may just have credited the last heart.
  if (UserManger::shareUserManger()->heartCount >= UserManger::kMaxHearts) exitClick();
}

void UIGameLackTokenLayer::refreshCountdown() {
  UserManger* user = UserManger::shareUserManger();
  // At full hearts there is nothing to wait for, so no credit is made and the last countdown text
  // stays.
  if (user->getLoveingheartCount() >= UserManger::kMaxHearts) return;
  int remain = user->creditElapsedHearts(nowSeconds());
  // The remainder is in seconds: 125 gives 2 and 5, shown as "02" and "05".
  minutesShown = panel_parts::twoDigits(remain / 60);
  secondsShown = panel_parts::twoDigits(remain % 60);
  if (minutesText) minutesText->setString(minutesShown);
  if (secondsText) secondsText->setString(secondsShown);
}

void UIGameLackTokenLayer::buyOnceClick() {
  if (isClosing) return;
  modal::playEffect(sound_id::kMenuOpen);
  // Exactly 60 is enough. A refusal comes before the closing starts, so the panel stays open and
  // the player can still wait or leave.
  if (UserManger::shareUserManger()->getItemCountByID(0) < kRefillPrice) {
    addDialogWithTypeAndContent(LanguageManger::getInstance()->getString(kShortOfDiamondsKey));
    return;
  }
  panel_parts::closeOnce(*this, isClosing, [this] {
    // removeFromParent may drop the last reference to the panel, so this one keeps it alive until
    // the callback ends.
    engine::RefPtr<UIGameLackTokenLayer> keepAlive(this);
    stopAllRunAnimation();
    refill();
    removeMaskLayer();
    isClosing = false;
    removeFromParent(true);
  });
}

void UIGameLackTokenLayer::refill() {
  UserManger* user = UserManger::shareUserManger();
  user->updateDiamond(-kRefillPrice);
  // Sets the full count instead of adding to it, so a heart credited while the panel was open
  // cannot push the total over the maximum.
  user->setLovingHeartCount(UserManger::kMaxHearts);
  MobManger::buy(kRefillItem, 1, kRefillPrice);
  MobManger::doPressBuyItem(kRefillItemId);
}

void UIGameLackTokenLayer::exitClick() { panel_parts::closeAndRemove(*this, isClosing); }

void UIGameLackTokenLayer::addDialogWithTypeAndContent(const std::string& text) {
  // The notice is attached to the parent, beside this panel; with no parent the text is dropped.
  if (parent()) showNotice(parent(), text);
}

const PanelActions* UIGameLackTokenLayer::layoutActions() const { return &heartsActions(); }

void UIGameLackTokenLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("hearts");
  out.Key("countdown");
  out.String(countdown().c_str());
  out.Key("price");
  out.Int(kRefillPrice);
  out.Key("closing");
  out.Bool(isClosing);
}
