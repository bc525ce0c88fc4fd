#pragma once
// The application delegate: start-up settings and the background and
// foreground hand-offs.

#include "engine/platform/application.h"

class AppDelegate final : public engine::Application {
 public:
  bool didFinishLaunching(const engine::LaunchOptions& options) override;
  void didEnterBackground() override;
  void willEnterForeground() override;
};
