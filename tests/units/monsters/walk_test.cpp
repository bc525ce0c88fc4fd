// Walking the path: rows and columns the monster keeps to, the stop one
// point past a corner's centre, the step cap and the distance walked.

#include <cmath>

#include "monster_test_support.h"

namespace {

using engine::Vec2;
using monster_test::MonsterTest;

TEST_F(MonsterTest, MonsterStopsOnePointPastTheCornerCentreUntilItIsTurned) {
  JEnity* monster = spawn(monster_test::kWalker, {200, 150});
  // Without the layer's turn it waits at x 221, however long.
  for (int i = 0; i < 30; ++i) {
    monster->updateStatus(battle_test::kFrame, 1, layer);
    EXPECT_LE(monster->sprite->position().x, 221);
  }
  EXPECT_EQ(monster->sprite->position(), Vec2(221, 150));
  EXPECT_EQ(layer->getSpirteDirctionByPos(monster), GameRunLayer::kUp);
}

TEST_F(MonsterTest, MonsterFollowsThePathAcrossBothCornersToTheExit) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  bool upOnCornerColumn = true, sawUp = false, rightOnUpperRow = true, sawUpperRow = false;
  int frames = stepUntil([&] { return layer->getSpirteDirctionByPos(monster) == GameRunLayer::kAtExit; });
  ASSERT_GT(frames, 0) << "never reached the exit";
  // Redo the walk, watching each frame.
  monster->sprite->setPosition(20, 150);
  monster->setMoveDirection(GameRunLayer::kRight);
  for (int i = 0; i < frames; ++i) {
    step();
    Vec2 p = monster->sprite->position();
    if (monster->moveDirection == GameRunLayer::kUp) {
      sawUp = true;
      upOnCornerColumn = upOnCornerColumn && p.x == 220;
    }
    if (monster->moveDirection == GameRunLayer::kRight && p.x > 240) {
      sawUpperRow = true;
      rightOnUpperRow = rightOnUpperRow && p.y == 230;
    }
  }
  EXPECT_TRUE(sawUp && upOnCornerColumn);
  EXPECT_TRUE(sawUpperRow && rightOnUpperRow);
  // The battle takes it away on the exit column's centre line.
  EXPECT_EQ(monster->sprite->position(), Vec2(460, 230));
}

TEST_F(MonsterTest, MonsterWalksItsSpeedTimesGameSpeedAndCountsTheDistanceInWholePoints) {
  JEnity* monster = spawn(monster_test::kWalker, {20, 150});
  step(10);
  EXPECT_NEAR(monster->sprite->position().x, 20 + 10 * 4.0f, 1e-3);
  step(10, 2);
  EXPECT_NEAR(monster->sprite->position().x, 60 + 10 * 8.0f, 1e-3);
  EXPECT_EQ(monster->distance, 120);
  EXPECT_FALSE(monster->sprite->isFlippedX());

  JEnity* leftward = spawn(monster_test::kWalker, {300, 150}, GameRunLayer::kLeft);
  step();
  EXPECT_TRUE(leftward->sprite->isFlippedX());
}

TEST_F(MonsterTest, StepIsCappedAtFortyPointsSoAFastMonsterStillTurns) {
  // 6000 points a second would be 100 a frame.
  JEnity* monster = spawn(monster_test::kRunner, {20, 150});
  step();
  EXPECT_EQ(monster->sprite->position().x, 60);
  EXPECT_EQ(monster->distance, 40);
  // Even a whole second in one frame moves it 40 points.
  monster->updateStatus(1.0f, 2, layer);
  EXPECT_EQ(monster->sprite->position().x, 100);

  bool wentUp = false;
  for (int i = 0; i < 20 && !wentUp; ++i) {
    step();
    wentUp = monster->moveDirection == GameRunLayer::kUp;
  }
  EXPECT_TRUE(wentUp) << "skipped the corner";
  step();
  EXPECT_EQ(monster->sprite->position().x, 220);
}

TEST_F(MonsterTest, UfoNeverMovesWhateverItsSpeed) {
  JEnity* ufo = spawn(monster_test::kUfo, {100, 150});
  step(60);
  EXPECT_EQ(ufo->sprite->position(), Vec2(100, 150));
  EXPECT_EQ(ufo->distance, 0);
}

}  // namespace
