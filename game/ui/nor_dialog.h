#pragma once
// A message with one OK button. Pressing OK plays the disappear animation,
// then runs the message's outcome and removes the dialog with its mask:
// the tampering notice ("pop_7") ends the application, the locked-skill
// notices ("warning_16" to "warning_19") tell the battle HUD to refresh
// its counters ("com.qarvo.td.skillBuy" with "4"), anything else does
// nothing more.
//
// Use: create(); addMaskLayer(host); setDialogContent(...);
// host->addChild(dialog, kDialogZOrder); loadAppearAniton().

#include <functional>
#include <string>

#include "engine/render/label.h"
#include "engine/ui/widget.h"
#include "game/ui/dialog_mask_layer.h"

class NorDialog : public DialogMaskLayer {
 public:
  // Tags of its layout's parts.
  static constexpr int kPanelTag = 1263, kOkButtonTag = 1264, kTitleTag = 2771;

  static NorDialog* create() { return engine::makeAutoreleased<NorDialog>(); }
  bool init() override;
  void onExit() override;
  void stopAllRunAnimation() override;
  void loadAppearAniton() override;

  // Shows `text` in the frame and keeps the two caller codes. Calling it
  // again replaces the text.
  virtual void setDialogContent(const std::string& text, int dialogType, int contentId);

  // The text shown (empty before setDialogContent).
  const std::string& content() const;

 protected:
  // What tells the two dialogs apart: layout, widget tags and actions.
  struct DialogLook {
    std::string layout;
    int panelTag;
    int titleTag;
    PanelActions actions;
  };
  virtual const DialogLook& look() const;

  // Building steps shared by both dialogs: the layout, its frame and title.
  bool buildFrame();
  // A button of the layout, with its localised picture, that closes the
  // dialog and then runs `outcome`. An outcome returning false leaves the
  // dialog as it is (the application is ending).
  void addCloseButton(int tag, const std::string& picture, std::function<bool()> outcome);
  // The last building step: from now on the dialog swallows touches.
  void finishBuilding();

  engine::Widget* rootWidget = nullptr;  // child of the dialog
  engine::Widget* panel = nullptr;       // the frame, inside rootWidget
  engine::Label* contentLabel = nullptr;  // child of panel
  int dialogType = 0;
  int contentId = 0;
  bool isClosing = false;

 private:
  void closeThen(const std::function<bool()>& outcome);
  // The outcome of OK for the text shown.
  bool runOutcome();
};
