// Thieves: from a full economy bar only while none walks, from the prop at
// any time, entering at the next monster's door with its hit-point factor,
// counted while alive and never below zero; the ring of 36 stars along the
// screen's edge that stays while one lives.

#include "game/battle/monster_born.h"
#include "game/data/table_fields.h"
#include "props_test_support.h"

namespace {

using engine::Vec2;
using props_test::PropsTest;

// The tests reach a thief by three routes: the request flag on levelTitle, which the next frame
// consumes; a press of the prop, which plays an entrance first; and a direct loadThief call. What
// they check is read straight from the running layer.
class ThiefTest : public PropsTest {
 protected:
  // Sums the armatures named star1 to star6 under levelTitle, so two rings on screen at once count
  // as 72.
  int ringStars() const {
    int count = 0;
    for (int kind = 1; kind <= 6; ++kind) count += armaturesNamed(layer->levelTitle, "star" + std::to_string(kind));
    return count;
  }
  // Searches from the back so that the thief nearest the end of the list is found first. The
  // pointer is borrowed from the list's own smart pointer, and null means no thief is there.
  JEnity* lastThief() const {
    for (auto it = layer->monsters.rbegin(); it != layer->monsters.rend(); ++it) {
      if ((*it)->kind == JEnity::kThiefKind) return it->get();
    }
    return nullptr;
  }
};

TEST(StarRing, ThirtySixStarsAlongTheEdgeSpreadOverWiderScreens) {
  struct Case {
    engine::Size visible;
    float stepX, stepY;
  };
  // The steps come from the size less a margin of 20 on both sides, over 11 gaps across and 7 up:
  // (568 - 40) / 11 = 48 and (360 - 40) / 7 = 45.
  for (Case c : {Case{{480, 320}, 40, 40}, Case{{568, 320}, 48, 40}, Case{{480, 360}, 40, 45}}) {
    SCOPED_TRACE(testing::Message() << c.visible.width << "x" << c.visible.height);
    const std::vector<Vec2> ring = GameRunLayer::starRingPositions(c.visible);
    // Fatal, because the checks below index up to 35. The sides hold 12, 7, 11 and 6 stars, each
    // corner counted once.
    ASSERT_EQ(ring.size(), 36u);
    EXPECT_EQ(ring[0], Vec2(20, 20));
    EXPECT_EQ(ring[11], Vec2(20 + 11 * c.stepX, 20)) << "right along the bottom";
    EXPECT_EQ(ring[18], Vec2(20 + 11 * c.stepX, 20 + 7 * c.stepY)) << "up the right side";
    EXPECT_EQ(ring[29], Vec2(20, 20 + 7 * c.stepY)) << "left along the top";
    EXPECT_EQ(ring[35], Vec2(20, 20 + c.stepY)) << "down the left side, short of the start";
    for (size_t i = 1; i < ring.size(); ++i) {
      const Vec2 d = ring[i] - ring[i - 1];
      // Exactly one difference may be zero, which rules out both a diagonal step and two stars on
      // the same spot.
      EXPECT_TRUE((d.x == 0) != (d.y == 0)) << "one axis per step, star " << i;
    }
  }
  // The 480 × 320 ring's corners.
  const std::vector<Vec2> ring = GameRunLayer::starRingPositions({480, 320});
  EXPECT_EQ(ring[11], Vec2(460, 20));
  EXPECT_EQ(ring[18], Vec2(460, 300));
  EXPECT_EQ(ring[29], Vec2(20, 300));
  EXPECT_EQ(ring[35], Vec2(20, 60));
}

TEST_F(ThiefTest, EconomyBarBringsAThiefWithTheRingOnlyWhileNoneWalks) {
  play(props_test::kGiftLevel);
  layer->levelTitle->thiefRequest = true;
  frames(1);
  EXPECT_FALSE(layer->levelTitle->thiefRequest);
  EXPECT_EQ(layer->thievesAlive, 1);
  EXPECT_EQ(state()["thieves"].GetInt(), 1);
  EXPECT_EQ(ringStars(), 36);
  for (int i = 0; i < 2; ++i) {
    layer->levelTitle->thiefRequest = true;
    frames(1);
    EXPECT_FALSE(layer->levelTitle->thiefRequest) << "dropped, not kept for later";
  }
  EXPECT_EQ(layer->thievesAlive, 1);
  EXPECT_EQ(ringStars(), 36) << "no second ring";
}

TEST_F(ThiefTest, ThiefPropBringsOneMoreEvenWhileOneWalks) {
  play(props_test::kGiftLevel);
  layer->levelTitle->thiefRequest = true;
  frames(1);
  layer->propUsePress(prop_id::kThief);
  // Read before any frame runs, so the press itself must add the entrance. The count rises within
  // the next two frames, while the second ring is looked for only once the entrance has gone.
  EXPECT_EQ(armaturesNamed(layer->gameLayer, "thief"), 1) << "its entrance plays first";
  frames(2);
  EXPECT_EQ(layer->thievesAlive, 2);
  // The entrance ends, fades and brings a second ring.
  framesUntil([&] { return armaturesNamed(layer->gameLayer, "thief") == 0; }, 180);
  EXPECT_EQ(ringStars(), 72);
}

TEST_F(ThiefTest, ThiefEntersAtTheNextMonstersDoorWithItsHitPointFactor) {
  play(props_test::kGiftLevel);
  layer->spawnQueue.front()->hpFactor = 5000;
  layer->loadThief(0);
  JEnity* thief = lastThief();
  ASSERT_NE(thief, nullptr);
  // The factor counts in ten-thousandths: 300 * 5000 / 10000 = 150. The 300 is what the thief gets
  // further down, when the queue is empty.
  EXPECT_EQ(thief->hp, 150);
  EXPECT_EQ(thief->goldReward, 150);
  EXPECT_EQ(thief->moveDirection, GameRunLayer::kRight) << "door 1 leads right";
  EXPECT_EQ(thief->sprite->position(), Vec2(20, 140));

  // With nobody left to come it takes door 1 at its row's own hit points.
  layer->spawnQueue.clear();
  layer->loadThief(0);
  EXPECT_EQ(lastThief()->hp, 300);
  EXPECT_EQ(layer->thievesAlive, 2);
}

TEST_F(ThiefTest, ThiefOnAUfoLevelEntersUnderTheUfo) {
  play(props_test::kUfoLevel);
  // Setting the door by hand spares the test a whole flight of the UFO.
  layer->ufoDoor = 2;
  layer->loadThief(0);
  EXPECT_EQ(lastThief()->moveDirection, GameRunLayer::kLeft) << "door 2 leads left";
  EXPECT_EQ(lastThief()->sprite->position().x, 460);
}

TEST_F(ThiefTest, CountFallsAsThievesDieOrLeaveAndNeverBelowZero) {
  play(props_test::kGiftLevel);
  layer->spawnQueue.clear();
  layer->loadThief(0);
  layer->loadThief(0);
  ASSERT_EQ(layer->thievesAlive, 2);
  // 1000 is well above the 300 hit points a thief has with an empty queue, so one blow kills.
  lastThief()->costHp(1000, layer, 100);
  framesUntil([&] { return layer->thievesAlive == 1; }, 120);
  EXPECT_EQ(layer->thievesAlive, 1) << "killed";
  // The other walks to the exit.
  framesUntil([&] { return layer->thievesAlive == 0; }, 60 * 20);
  EXPECT_EQ(layer->thievesAlive, 0) << "leaked";
  EXPECT_EQ(layer->lives, 9);
  // Another second of frames would expose a late second decrement as -1.
  frames(60);
  EXPECT_EQ(state()["thieves"].GetInt(), 0);
}

TEST_F(ThiefTest, RingShinesWhileAThiefLivesAndGoesAtTheFirstLoopEndAfter) {
  play(props_test::kGiftLevel);
  layer->levelTitle->thiefRequest = true;
  frames(1);
  // Two seconds, so the one-second animation reaches its loop end while the thief is still alive.
  frames(120);
  EXPECT_EQ(ringStars(), 36) << "loops pass while the thief lives";
  for (const engine::Node* child : layer->levelTitle->children()) {
    if (auto* star = dynamic_cast<const engine::Armature*>(child); star && star->armatureName() == "star1") {
      EXPECT_EQ(star->position(), Vec2(20, 20));
      break;
    }
  }
  lastThief()->costHp(1000, layer, 100);
  framesUntil([&] { return layer->thievesAlive == 0; }, 120);
  // One loop of "Animation1" is a second.
  const int gone = framesUntil([&] { return ringStars() == 0; }, 120);
  EXPECT_GT(gone, 0);
  // The ring must outlast the count by at least one frame, and by at most one loop of 60 frames
  // plus one.
  EXPECT_LE(gone, 61);
}

}  // namespace
