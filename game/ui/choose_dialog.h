#pragma once
// A question with Yes and No buttons. Either button plays the disappear
// animation, then tells the delegate (if any) the answer with the dialog's
// two codes, and removes the dialog with its mask.

#include "game/ui/dialog_delegate.h"
#include "game/ui/nor_dialog.h"

class ChooseDialog : public NorDialog {
 public:
  // Tags of its layout's parts.
  static constexpr int kPanelTag = 1124, kNoButtonTag = 1125, kYesButtonTag = 1126, kTitleTag = 2770;

  static ChooseDialog* create() { return engine::makeAutoreleased<ChooseDialog>(); }
  bool init() override;

  // Not owned; null closes the dialog without telling anyone.
  void setDelegate(DialogDelegate* listener) { delegate = listener; }

 protected:
  const DialogLook& look() const override;

 private:
  DialogDelegate* delegate = nullptr;
};
