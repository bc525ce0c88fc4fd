#include "game/battle/fade_out_all.h"

#include "engine/core/node.h"

void FadeOutAll::startWithTarget(engine::Node* target) {
  FadeOut::startWithTarget(target);
  fromOpacity_ = target->opacity();
}

void FadeOutAll::update(float progress) {
  if (target_) doUpdate(target_, progress);
}

void FadeOutAll::doUpdate(engine::Node* node, float progress) {
  constexpr float kToOpacity = 0;
  // Truncated, and only the low eight bits kept, as the fade has always done.
  float opacity = fromOpacity_ + (kToOpacity - fromOpacity_) * progress;
  node->setOpacity(static_cast<uint8_t>(static_cast<unsigned>(opacity) & 0xffu));
  for (engine::Node* child : node->children()) doUpdate(child, progress);
}
