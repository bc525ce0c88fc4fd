// The game's shakes: every frame a fresh offset within the strength (growing
// for the plain shake, dying away for the fall-off one), and the target back
// exactly where it stood once the shake stops, ran out or not.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/actions/action.h"
#include "engine/core/node.h"
#include "game/battle/cc_fall_off_shake.h"
#include "game/battle/cc_shake.h"
#include "game/data/util.h"

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60;
const Vec2 kHome{123.5f, -47.25f};

class ShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seedGameRandom(20240601);
    node = engine::Node::create();
    node->setPosition(kHome);
  }
  void TearDown() override {
    actions.removeAll();
  }

  engine::RefPtr<engine::Node> node;
  engine::ActionManager actions;
};

TEST_F(ShakeTest, PlainShakeStaysWithinItsGrowingStrengthAndGoesHome) {
  CCShake* shake = CCShake::createWithStrength(0.5f, 6, 3);
  ASSERT_NE(shake, nullptr);
  actions.addAction(shake, node.get(), false);
  bool moved = false;
  for (int frame = 1; frame < 30; ++frame) {
    actions.update(kFrame);
    float progress = frame * kFrame / 0.5f;
    Vec2 offset = node->position() - kHome;
    EXPECT_LE(std::fabs(offset.x), 6 * progress + 1e-4f) << frame;
    EXPECT_LE(std::fabs(offset.y), 3 * progress + 1e-4f) << frame;
    moved = moved || offset != Vec2();
  }
  EXPECT_TRUE(moved);
  actions.update(kFrame);
  EXPECT_EQ(actions.runningActionCount(node.get()), 0u);
  EXPECT_EQ(node->position(), kHome);
}

TEST_F(ShakeTest, FallOffShakeStartsStrongDiesAwayAndGoesHome) {
  constexpr float kDuration = 0.4f, kStrength = 10;
  CCFallOffShake* shake = CCFallOffShake::create(kDuration, kStrength);
  ASSERT_NE(shake, nullptr);
  actions.addAction(shake, node.get(), false);
  float largestEarly = 0;
  int frame = 0;
  while (actions.runningActionCount(node.get()) > 0) {
    actions.update(kFrame);
    ++frame;
    if (actions.runningActionCount(node.get()) == 0) break;
    float rate = std::max(0.0f, (kDuration - shake->elapsed()) / kDuration);
    Vec2 offset = node->position() - kHome;
    EXPECT_LE(std::fabs(offset.x), kStrength * rate + 1e-4f) << frame;
    EXPECT_LE(std::fabs(offset.y), kStrength * rate + 1e-4f) << frame;
    if (frame <= 5) largestEarly = std::max({largestEarly, std::fabs(offset.x), std::fabs(offset.y)});
  }
  // 0.4 s at 60 frames a second ends on the 24th frame, or the next one
  // when the sum of the frame times falls just short.
  EXPECT_GE(frame, 24);
  EXPECT_LE(frame, 25);
  EXPECT_GT(largestEarly, kStrength / 2);
  EXPECT_EQ(node->position(), kHome);
}

TEST_F(ShakeTest, FallOffShakeAtItsEndDrawsNoOffset) {
  engine::RefPtr<CCFallOffShake> shake(CCFallOffShake::create(0.1f, 10));
  shake->startWithTarget(node.get());
  shake->step(0.1f);
  EXPECT_EQ(node->position(), kHome);
  // Even past its end, and whatever progress it is given.
  shake->step(0.05f);
  shake->update(0.5f);
  EXPECT_EQ(node->position(), kHome);
  shake->stop();
}

TEST_F(ShakeTest, StoppedEarlyPutsTheTargetBackWhereItStoodAtTheStart) {
  for (CCShake* shake : {CCShake::create(2, 8), static_cast<CCShake*>(CCFallOffShake::create(2, 8))}) {
    node->setPosition(kHome);
    actions.addAction(shake, node.get(), false);
    for (int frame = 0; frame < 10; ++frame) actions.update(kFrame);
    EXPECT_NE(node->position(), kHome);
    actions.removeAllActionsFromTarget(node.get());
    EXPECT_EQ(node->position(), kHome);
  }
}

TEST_F(ShakeTest, ZeroStrengthNeverMovesTheTarget) {
  actions.addAction(CCShake::create(0.2f, 0), node.get(), false);
  actions.addAction(CCFallOffShake::createWithStrength(0.2f, 0, 0), node.get(), false);
  for (int frame = 0; frame < 20; ++frame) {
    actions.update(kFrame);
    EXPECT_EQ(node->position(), kHome) << frame;
  }
}

TEST_F(ShakeTest, OnlyTheStrengthAlongAnAxisMovesAlongIt) {
  actions.addAction(CCFallOffShake::createWithStrength(1, 5, 0), node.get(), false);
  bool movedAlongX = false;
  for (int frame = 0; frame < 20; ++frame) {
    actions.update(kFrame);
    EXPECT_EQ(node->position().y, kHome.y) << frame;
    movedAlongX = movedAlongX || node->position().x != kHome.x;
  }
  EXPECT_TRUE(movedAlongX);
}

// Each update draws x, then y, uniformly over [-strength, strength) from the
// game's generator, scaled by the progress.
TEST_F(ShakeTest, OffsetsAreTheGamesRandomDrawsXFirst) {
  node->setPosition(0, 0);
  engine::RefPtr<CCShake> shake(CCShake::createWithStrength(1, 4, 2));
  shake->startWithTarget(node.get());
  seedGameRandom(77);
  shake->update(0.5f);
  Vec2 offset = node->position();
  seedGameRandom(77);
  float ux = static_cast<float>(lrand48() / 2147483648.0);
  float uy = static_cast<float>(lrand48() / 2147483648.0);
  EXPECT_NEAR(offset.x, (-4 + ux * 8) * 0.5f, 1e-6f);
  EXPECT_NEAR(offset.y, (-2 + uy * 4) * 0.5f, 1e-6f);
  shake->stop();
}

TEST_F(ShakeTest, CannotBeCopied) {
  EXPECT_EQ(CCShake::create(1, 3)->clone(), nullptr);
  EXPECT_EQ(CCFallOffShake::create(1, 3)->clone(), nullptr);
}

}  // namespace
