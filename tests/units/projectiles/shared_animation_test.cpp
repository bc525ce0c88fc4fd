// Hit animations shared by name: one object per name and pace, the same for
// every hit, and let go when the battle ends.

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "game/units/shared_animations.h"

namespace {

TEST(SharedAnimations, OneObjectPerNameAndPaceUntilReleased) {
  engine::setLogQuiet(true);  // the test has no sprite frames to find
  engine::Animation* hit = sharedFrameAnimation("popbullethit", 6, 0.06f);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(sharedFrameAnimation("popbullethit", 6, 0.06f), hit);
  EXPECT_EQ(hit->loops(), 1u) << "a hit plays once";
  EXPECT_NE(sharedFrameAnimation("popbullethit", 6, 0.04f), hit) << "another pace";
  EXPECT_NE(sharedFrameAnimation("popbullethit", 5, 0.06f), hit) << "another length";
  EXPECT_NE(sharedFrameAnimation("sharkbullethit", 6, 0.06f), hit) << "another name";

  engine::AutoreleasePool::instance().drain();
  engine::RefPtr<engine::Animation> kept(hit);
  EXPECT_EQ(kept->referenceCount(), 2u) << "the cache and this test";
  releaseSharedAnimations();
  EXPECT_EQ(kept->referenceCount(), 1u) << "the cache let go";
  EXPECT_NE(sharedFrameAnimation("popbullethit", 6, 0.06f), nullptr);
  releaseSharedAnimations();
  engine::setLogQuiet(false);
}

}  // namespace
