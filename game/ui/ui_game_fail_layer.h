#pragma once
// The panel over a lost level: back to the world map, or another try (which
// needs a heart; the lost level's heart was charged already).
//
// Use: create(); setGameRunLayer(battle); addMaskLayer(battle);
// battle->addChild(panel); loadAppearAniton().

#include "engine/ui/button.h"
#include "game/ui/base_mask_layer.h"

class UIGameFailLayer : public BaseMaskLayer {
 public:
  static UIGameFailLayer* create() { return engine::makeAutoreleased<UIGameFailLayer>(); }
  bool init() override;
  void onExit() override;

  void loadAppearAniton() override;
  void stopAllRunAnimation() override;

  // Button handlers; a null sender is a press made by the game itself.
  void backClick(engine::Ref* sender);
  void againClick(engine::Ref* sender);

  void writeState(engine::JsonWriter& out) const override;

 private:
  // Leaves the battle for the loading screen of `level` (-1: the world map).
  void leaveFor(engine::Ref* sender, int level);

  engine::Widget* rootWidget = nullptr;
  engine::Button* backButton = nullptr;
  engine::Button* againButton = nullptr;
  bool buttonsLive = false;
};
