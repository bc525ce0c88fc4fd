#pragma once
// The panel shown when the player has no hearts to play with: a message,
// the live countdown to the next heart (which credits hearts as their time
// comes, and closes the panel once all five are back), and a button that
// fills the hearts up for diamonds.
//
// Opened by the world map (showLackOfTokenLayer) and by any panel through
// BaseMaskLayer::loadLockOfTokenLayer(). create() gives null when the
// layout cannot be loaded.

#include <string>

#include "engine/ui/atlas_label.h"
#include "game/ui/base_mask_layer.h"

class UIGameLackTokenLayer : public BaseMaskLayer {
 public:
  static constexpr int kRefillPrice = 60;

  static UIGameLackTokenLayer* create() { return engine::makeAutoreleased<UIGameLackTokenLayer>(); }
  bool init() override;
  const PanelActions* layoutActions() const override;
  void update(float dt) override;

  void buyOnceClick();
  void exitClick();
  // Notices go over this panel, wherever it was opened.
  void addDialogWithTypeAndContent(const std::string& text) override;

  // The countdown as shown, "mm:ss".
  std::string countdown() const { return minutesShown + ":" + secondsShown; }
  bool closing() const { return isClosing; }

  void writeState(engine::JsonWriter& out) const override;

 private:
  void refreshCountdown();
  void refill();

  engine::Widget* rootWidget = nullptr;  // child of the panel layer
  engine::Widget* panel = nullptr;       // the frame, inside rootWidget
  engine::AtlasLabel* minutesText = nullptr;
  engine::AtlasLabel* secondsText = nullptr;
  bool isClosing = false;
  std::string minutesShown = "00";
  std::string secondsShown = "00";
};
