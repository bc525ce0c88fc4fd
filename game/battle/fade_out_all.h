#pragma once
// A fade-out that takes a node's whole subtree with it: every descendant
// gets the same opacity as the root at each step, whatever its own opacity
// was. The floating gold label uses it, whose digits are child sprites of
// its background.

#include "engine/actions/interval_actions.h"

class FadeOutAll : public engine::FadeOut {
 public:
  static FadeOutAll* create(float duration) { return engine::makeAutoreleased<FadeOutAll>(duration); }

  void startWithTarget(engine::Node* target) override;
  void update(float progress) override;
  FadeOutAll* clone() const override { return create(duration_); }

  // Gives `node` and all its descendants the fade's opacity at `progress`.
  void doUpdate(engine::Node* node, float progress);

 private:
  // The root's opacity when the fade started.
  float fromOpacity_ = 0;
};
