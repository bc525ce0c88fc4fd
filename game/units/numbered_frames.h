#pragma once
// Frame animations in the game's art come as numbered sprite frames:
// "<prefix>1.png", "<prefix>2.png" and so on.

#include <string>
#include <vector>

#include "engine/actions/animate.h"

// "<prefix>1.png" … "<prefix><count>.png".
inline std::vector<std::string> numberedFrameNames(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i) + ".png");
  return names;
}

// Those frames, each shown for `delay` seconds.
inline engine::Animation* numberedFrameAnimation(const std::string& prefix, int count, float delay) {
  return engine::Animation::createWithFrameNames(numberedFrameNames(prefix, count), delay);
}
