#pragma once
// The director as the game sets it up on a 960 x 640 phone: the 480 x 320
// design area kept whole in height, art at double density. Shared by the
// fixtures that draw or touch a screen.

#include "engine/core/director.h"

namespace testing_support {

inline engine::Director& resetToGameScreen() {
  engine::Director& director = engine::Director::instance();
  director.reset();
  director.setFrameSize({960, 640});
  director.setDesignResolution({480, 320}, engine::ResolutionPolicy::FixedHeight);
  director.setContentScale(2);
  return director;
}

}  // namespace testing_support
