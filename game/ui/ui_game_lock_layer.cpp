#include "game/ui/ui_game_lock_layer.h"

#include <algorithm>
#include <string>

#include "engine/platform/log.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kLayout = "UI/lock.json";
constexpr panel_parts::NoticeFrame kFrame{.layout = kLayout,
                                          .panelTag = 692,
                                          .closeTag = 700,
                                          .titleTag = 2767,
                                          .messageHolderTag = 702,
                                          .messageKey = "warning_2",
                                          .messageDrop = 25};
constexpr int kCurrentTag = 696;
constexpr int kRequiredTag = 695;

const PanelActions& lockActions() {
  static const PanelActions actions =
      PanelActions::ofLayout(kLayout, "lock_appear", "lock_standby", "lock_disappear");
  return actions;
}

}  // namespace

bool UIGameLockLayer::init() {
  engine::logLine("enter UIGameLockLayer init");
  if (!BaseMaskLayer::init()) return false;
  panel = panel_parts::buildNoticeFrame(*this, kFrame, rootWidget, [this] { exitClick(); });
  // Without its close button the panel could never be shut.
  if (!rootWidget) return false;
  currentText = layoutWidget<engine::AtlasLabel>(panel, kCurrentTag, kLayout);
  requiredText = layoutWidget<engine::AtlasLabel>(panel, kRequiredTag, kLayout);
  isClosing = false;
  swallowTouchesBehind(rootWidget);
  engine::logLine("exit UIGameLockLayer init");
  return true;
}

void UIGameLockLayer::setStarsProgress(int current, int required) {
  starsShown = current;
  starsNeeded = required;
  // The map's total counts each level not yet reached as -1, so early in
  // the campaign it can be below zero; the digit font has no minus sign,
  // and "12" for -12 would tell the player they have stars they lack.
  if (currentText) currentText->setString(std::to_string(std::max(current, 0)));
  if (requiredText) requiredText->setString(std::to_string(required));
}

void UIGameLockLayer::exitClick() { panel_parts::closeAndRemove(*this, isClosing); }

const PanelActions* UIGameLockLayer::layoutActions() const { return &lockActions(); }

void UIGameLockLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("lock");
  out.Key("level");
  out.Int(lockLevel);
  out.Key("stars");
  out.Int(starsShown);
  out.Key("need");
  out.Int(starsNeeded);
  out.Key("closing");
  out.Bool(isClosing);
}
