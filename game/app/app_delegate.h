#pragma once
// The application delegate: start-up settings, the first screen, and the
// background and foreground hand-offs.

#include "engine/core/director.h"
#include "engine/platform/application.h"

class AppDelegate final : public engine::Application {
 public:
  // The notification the battle pauses on when the game goes to the background.
  static constexpr const char* kGamePauseNotification = "com.qarvo.td.gamePause";

  // Frames wider than 3:2 show the whole design height and grow sideways;
  // the others show the whole design width.
  static engine::ResolutionPolicy policyForFrame(engine::Size framePixels);

  bool didFinishLaunching(const engine::LaunchOptions& options) override;
  void didEnterBackground() override;
  void willEnterForeground() override;
};
