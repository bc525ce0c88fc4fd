#pragma once
// The about panel of the title screen: the game's title, who makes it and
// how to reach them, and a close button.
//
// Use (the title screen): create(); addMaskLayer(title); title->addChild(panel,
// kDialogZOrder); loadAppearAniton(). create() gives null when the layout
// cannot be loaded.

#include "engine/render/label.h"
#include "game/ui/base_mask_layer.h"

class UIAboutLayer : public BaseMaskLayer {
 public:
  // The same words in every language.
  static const char* const abourStr1;

  static UIAboutLayer* create() { return engine::makeAutoreleased<UIAboutLayer>(); }
  bool init() override;
  const PanelActions* layoutActions() const override;
  void exitClick();

  bool closing() const { return isClosing; }

  void writeState(engine::JsonWriter& out) const override;

 private:
  void addLogo(engine::Widget* frame);

  engine::Widget* rootWidget = nullptr;  // child of the panel layer
  engine::Label* aboutLabel = nullptr;   // child of the layout's frame
  bool isClosing = false;
  bool logoShown = false;
};
