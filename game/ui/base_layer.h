#pragma once
// The base of every screen's layer. A screen can raise a one-button notice
// over whatever is on screen, and summarises its own state for snapshots
// (empty unless the screen says more).

#include <string>

#include "engine/core/scene.h"
#include "engine/core/state_reporter.h"

class BaseLayer : public engine::Layer, public engine::StateReporter {
 public:
  static BaseLayer* create() { return engine::makeAutoreleased<BaseLayer>(); }

  // Shows `text` in a NorDialog over the first child of the running scene.
  virtual void addDialogWithTypeAndContent(const std::string& text);

  void writeState(engine::JsonWriter& out) const override {}

 protected:
  // Shows `text` in a NorDialog added to `host` above its other children.
  static void showNotice(engine::Node* host, const std::string& text);
};
