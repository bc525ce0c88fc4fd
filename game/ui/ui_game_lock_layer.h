#pragma once
// The panel a star-locked level opens on the world map: why the level is
// shut, and the stars collected against the stars it needs.
//
// Use (the world map): create(); setGameCharacterLayer(map);
// addMaskLayer(map); map->addChild(panel, kDialogZOrder); setLockLevel(level);
// setStarsProgress(stars, need); loadAppearAniton().

#include "engine/ui/atlas_label.h"
#include "game/ui/base_mask_layer.h"

class UIGameLockLayer : public BaseMaskLayer {
 public:
  static UIGameLockLayer* create() { return engine::makeAutoreleased<UIGameLockLayer>(); }
  bool init() override;
  const PanelActions* layoutActions() const override;

  void setLockLevel(int level) { lockLevel = level; }
  void setStarsProgress(int current, int required);
  void exitClick();

  bool closing() const { return isClosing; }

  void writeState(engine::JsonWriter& out) const override;

 private:
  engine::Widget* rootWidget = nullptr;  // child of the panel layer
  engine::Widget* panel = nullptr;       // the frame, inside rootWidget
  engine::AtlasLabel* currentText = nullptr;
  engine::AtlasLabel* requiredText = nullptr;
  bool isClosing = false;
  int lockLevel = -1;
  int starsShown = 0;
  int starsNeeded = 0;
};
