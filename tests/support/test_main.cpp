// The main() of every test program: runs the tests, then ends the engine's
// frame state (the running scene and everything still waiting in the
// autorelease pool), so leak checks see only what a test really lost.

#include <gtest/gtest.h>

#include "engine/core/director.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  engine::Director::instance().reset();
  return result;
}
