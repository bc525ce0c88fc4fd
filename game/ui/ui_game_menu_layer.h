#pragma once
// The pause menu over a level in play: continue, restart the level or
// leave it (both asked first, both costing a heart), and two small buttons
// at the top right for the music and the teaching pages.
//
// Opened by the battle layer (GameRunLayer::loadGameMenu) with play paused
// and its menu-open flag set.

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/push_button.h"
#include "game/ui/base_mask_layer.h"
#include "game/ui/dialog_delegate.h"

class UIGameMenuLayer : public BaseMaskLayer, public DialogDelegate {
 public:
  static UIGameMenuLayer* create() { return engine::makeAutoreleased<UIGameMenuLayer>(); }
  bool init() override;
  const PanelActions* layoutActions() const override;

  void loadGamemenu();
  void loadStandbyAniamtion();

  using BaseLayer::addDialogWithTypeAndContent;
  void addDialogWithTypeAndContent(int dialogType, int contentId, const std::string& text);
  void didDialogFinished(int dialogType, int contentId) override;
  void didDialogCancel(int dialogType, int contentId) override {}

  void continueClick();
  void targetMenuClick();
  void exitClick();
  void musicAction();
  void helpAction();

  void writeState(engine::JsonWriter& out) const override;

 private:
  void addCornerButtons();
  engine::PushButton* addCornerButton(const char* name, const char* picture, float fromRight,
                                      void (UIGameMenuLayer::*action)());
  void setButtonsTouchable(bool touchable);
  // Plays "disappear" after a closing choice; `done` runs when it ends.
  void leaveThen(std::function<void()> done);
  int level() const;

  engine::Widget* rootWidget = nullptr;
  engine::Widget* panel = nullptr;
  engine::Button* continueButton = nullptr;
  engine::Button* restartButton = nullptr;
  engine::Button* exitButton = nullptr;
  engine::PushButton* musicButton = nullptr;
  engine::PushButton* helpButton = nullptr;
  bool isClosing = false;
};
