#pragma once
// The launch screen: the studio's logo, then a fade, then the title screen.
// It takes no input.

#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "game/ui/base_layer.h"

class GameLaunchSence : public BaseLayer {
 public:
  static constexpr float kLogoTime = 3.5f;
  static constexpr float kFadeTime = 1.0f;
  static constexpr float kBlankTime = 1.0f;

  static engine::Scene* scene();
  static GameLaunchSence* create() { return engine::makeAutoreleased<GameLaunchSence>(); }
  bool init() override;

  void writeState(engine::JsonWriter& out) const override;

 private:
  engine::Sprite* logo = nullptr;
};
