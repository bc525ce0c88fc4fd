// The battle's grid of obstacles: a look at a point or a circle meets
// exactly the standing obstacles a walk of the whole list meets, in the
// list's order; an obstacle put on the field after the first look is found;
// one destroyed in the middle of a look is passed over, and a look inside a
// look leaves the outer one whole.

#include <vector>

#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/units/area_hits.h"
#include "kinds_test_support.h"

namespace {

using engine::Rect;
using engine::Vec2;
using kinds_test::KindTest;

class BarrierGridTest : public KindTest {
 protected:
  // An obstacle of the rock's kind whose first tile stands at `tile` (map
  // coordinates: the box runs `rows` cells down from the tile's row).
  JBarrier* addBarrier(Vec2 tile, int columns, int rows) {
    engine::Sprite* first = engine::Sprite::create();
    first->setPosition(tile);
    tiles.emplace_back(first);
    JBarrier* barrier = JBarrier::create();
    const int type = rock()->blockType;
    barrier->initBarrier(0, 0, {first}, type, layer, ConfigRow::find(blockConfig, type), columns, rows);
    layer->barriers.emplace_back(barrier);
    return barrier;
  }

  // Obstacles over the whole field and past its edges, some on the same
  // cells, some of several cells, some destroyed.
  void fillField() {
    for (int i = 0; i < 40; ++i) {
      const Vec2 tile{static_cast<float>((i * 83) % 600) - 60, static_cast<float>((i * 47) % 420) - 40};
      JBarrier* barrier = addBarrier(tile, 1 + i % 2, 1 + i / 3 % 2);
      if (i % 9 == 4) barrier->hp = 0;
    }
    addBarrier({200, 200}, 1, 1);
    addBarrier({200, 200}, 2, 2);
  }

  // What the whole list holds at a point or meets in a circle.
  std::vector<JBarrier*> walkedAt(Vec2 p) const {
    std::vector<JBarrier*> hits;
    for (const auto& barrier : layer->barriers) {
      if (barrier->hp > 0 && barrier->box().contains(p)) hits.push_back(barrier.get());
    }
    return hits;
  }
  std::vector<JBarrier*> walkedInCircle(Vec2 centre, int radius) const {
    std::vector<JBarrier*> hits;
    for (const auto& barrier : layer->barriers) {
      if (barrier->hp > 0 && JTower::intersectsRect(barrier->box(), centre, radius)) hits.push_back(barrier.get());
    }
    return hits;
  }

  // The same, as the grid finds them.
  std::vector<JBarrier*> lookAt(Vec2 p) {
    std::vector<JBarrier*> hits;
    forEachBarrierAt(layer, p, [&](JBarrier* barrier) { hits.push_back(barrier); });
    return hits;
  }
  std::vector<JBarrier*> lookInCircle(Vec2 centre, int radius) {
    std::vector<JBarrier*> hits;
    forEachBarrierInCircle(layer, centre, radius, [&](JBarrier* barrier) { hits.push_back(barrier); });
    return hits;
  }

  std::vector<engine::RefPtr<engine::Sprite>> tiles;
};

TEST_F(BarrierGridTest, LooksMeetWhatTheWholeListMeetsInItsOrder) {
  fillField();
  // Points, on box borders too, circles small and large, and the negative
  // radius of a broken row.
  constexpr int kRadii[] = {0, 30, 75, 130, -40};
  size_t reachedSome = 0, looks = 0;
  for (int x = -80, n = 0; x <= 600; x += 20) {
    for (int y = -80; y <= 440; y += 20, ++n) {
      for (const Vec2 at : {Vec2(static_cast<float>(x), static_cast<float>(y)),
                            Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.25f)}) {
        const int radius = kRadii[n % 5];
        SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y << " radius " << radius);
        const std::vector<JBarrier*> walked = radius ? walkedInCircle(at, radius) : walkedAt(at);
        EXPECT_EQ(radius ? lookInCircle(at, radius) : lookAt(at), walked);
        reachedSome += !walked.empty();
        ++looks;
      }
    }
  }
  // Every box's corners, and circles that reach them from just beyond.
  for (const auto& barrier : layer->barriers) {
    const Rect box = barrier->box();
    for (const Vec2 corner : {Vec2(box.minX(), box.minY()), Vec2(box.maxX(), box.maxY()),
                              Vec2(box.minX(), box.maxY()), Vec2(box.maxX(), box.minY())}) {
      SCOPED_TRACE(testing::Message() << "corner " << corner.x << ", " << corner.y);
      EXPECT_EQ(lookAt(corner), walkedAt(corner));
      const Vec2 beyond = corner + Vec2(corner.x == box.minX() ? -30.5f : 30.5f, 0);
      EXPECT_EQ(lookInCircle(beyond, 30), walkedInCircle(beyond, 30));
    }
  }
  EXPECT_EQ(lookInCircle({200, 200}, 2000), walkedInCircle({200, 200}, 2000));
  EXPECT_GT(reachedSome, looks / 4) << "the looks must reach obstacles to show anything";
}

TEST_F(BarrierGridTest, ObstaclePutOnTheFieldAfterTheFirstLookIsFound) {
  const Rect rockBox = rock()->box();
  const Vec2 beside{rockBox.maxX() + 200, rockBox.midY()};
  ASSERT_TRUE(lookAt(beside).empty());
  JBarrier* added = addBarrier(beside - layer->mapOrigin - Vec2(10, 10), 1, 1);
  ASSERT_TRUE(added->box().contains(beside));
  EXPECT_EQ(lookAt(beside), std::vector<JBarrier*>{added});
  EXPECT_EQ(lookInCircle(beside, 5), std::vector<JBarrier*>{added});
}

TEST_F(BarrierGridTest, DestroyedInTheMiddleOfALookIsPassedOverAndAnInnerLookLeavesTheOuterWhole) {
  JBarrier* first = addBarrier({110, 0}, 1, 1);
  JBarrier* second = addBarrier({180, 0}, 1, 1);
  JBarrier* third = addBarrier({250, 0}, 1, 1);
  const Vec2 centre = second->box().origin + Vec2(20, 20);
  constexpr int kRadius = 100;
  ASSERT_EQ(walkedInCircle(centre, kRadius), (std::vector<JBarrier*>{first, second, third}));
  std::vector<JBarrier*> outer, inner;
  forEachBarrierInCircle(layer, centre, kRadius, [&](JBarrier* barrier) {
    outer.push_back(barrier);
    if (barrier != first) return;
    // A shockwave from the first contact: it reaches all three and
    // destroys the last before the outer look comes to it.
    forEachBarrierInCircle(layer, centre, kRadius, [&](JBarrier* reached) { inner.push_back(reached); });
    third->costHp(third->hp + 1, layer);
  });
  EXPECT_EQ(inner, (std::vector<JBarrier*>{first, second, third}));
  EXPECT_EQ(outer, (std::vector<JBarrier*>{first, second}));
}

}  // namespace
