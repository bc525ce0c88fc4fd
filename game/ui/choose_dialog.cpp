/*
 * Builds the yes/no dialog: look() supplies the layout, part tags and animations, and init() gives
 * each button a callback that reports the answer.
 */
#include "game/ui/choose_dialog.h"

#include "engine/platform/log.h"

namespace {

constexpr const char* kLayout = "UI/general.json";
constexpr const char* kNoPicture = "UI/UI/general/general_no.png";
constexpr const char* kYesPicture = "UI/UI/general/general_yes.png";

}  // namespace

const NorDialog::DialogLook& ChooseDialog::look() const {
  // Built on the first call and shared by all later dialogs, so it can hold nothing that belongs
  // to one of them.
  static const DialogLook look{kLayout, kPanelTag, kTitleTag,
                               PanelActions::ofLayout(kLayout, "general_appear", "general_standby",
                                                      "general_disappear")};
  return look;
}

// Builds its own layout instead of NorDialog's.
bool ChooseDialog::init() {
  engine::logLine("enter ChooseDialog init");
  if (!DialogMaskLayer::init()) return false;
  bool built = buildFrame();
  if (built) {
    addCloseButton(kNoButtonTag, kNoPicture, [this] {
      // The delegate is read when the callback runs, so it may be set after init().
      if (delegate) delegate->didDialogCancel(dialogType, contentId);
      return true;
    });
    addCloseButton(kYesButtonTag, kYesPicture, [this] {
      if (delegate) delegate->didDialogFinished(dialogType, contentId);
      return true;
    });
    finishBuilding();
  }
  engine::logLine("exit ChooseDialog init");
  return built;
}
