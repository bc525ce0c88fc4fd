// The main() of every test program: installs the desktop's picture and text
// services (tests decode and draw as the game does), runs the tests, then
// ends the engine's frame state (the running scene and everything still
// waiting in the autorelease pool), so leak checks see only what a test
// really lost.

#include <gtest/gtest.h>

#include "desktop/platform_services.h"
#include "engine/core/director.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  desktop::installPlatformServices();
  int result = RUN_ALL_TESTS();
  engine::Director::instance().reset();
  return result;
}
