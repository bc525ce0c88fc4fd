#pragma once
// The first screen until the launch screen is built: a plain backdrop.

#include "engine/core/scene.h"
#include "engine/core/state_reporter.h"

class PlaceholderScreen final : public engine::Layer, public engine::StateReporter {
 public:
  static engine::Scene* scene();
  static PlaceholderScreen* create() { return engine::makeAutoreleased<PlaceholderScreen>(); }

  void draw(engine::Renderer& renderer, const engine::Transform& world, uint8_t opacity,
            engine::Color3B color) override;
  void writeState(engine::JsonWriter& out) const override {}
};
