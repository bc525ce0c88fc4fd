// Progress timers: bars opening out of a midpoint along their change rate,
// clockwise radial sweeps from 12 o'clock, and a full timer matching the
// plain sprite, upright or stored rotated in its sheet.

#include "engine/render/progress_timer.h"

#include <cmath>

#include "drawing_test_support.h"

using namespace engine;
using drawing_test::kBackground;

namespace {

class ProgressTimerTest : public drawing_test::DrawingTest {
 protected:
  // 40 x 40 pixels = 20 x 20 points in quadrants: red, green / blue, yellow.
  static Sprite* quadrantSprite() {
    return Sprite::createWithTexture(render_test::blockTexture({"rg", "by"}, 20));
  }
  // The picture's colour at a point of the 20-point square at kOrigin.
  static Color4B quadrantColour(Vec2 p) {
    bool right = p.x - kOrigin.x >= 10, top = p.y - kOrigin.y >= 10;
    if (top) return right ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255};
    return right ? Color4B{255, 255, 0, 255} : Color4B{0, 0, 255, 255};
  }
  static ProgressTimer* placed(ProgressTimer* timer) {
    timer->setAnchorPoint({0, 0});
    timer->setPosition(kOrigin);
    return timer;
  }
  static constexpr Vec2 kOrigin{10, 10};
  static constexpr Rect kPicture{10, 10, 20, 20};
};

TEST_F(ProgressTimerTest, ABarOpensOutOfItsMidpointAlongItsChangeRate) {
  struct Case {
    Vec2 midpoint, rate;
    float percentage;
    Rect visible;  // in the picture's points
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, 50, {0, 0, 10, 20}},       // grows rightwards from the left edge
      {{1, 0}, {1, 0}, 25, {15, 0, 5, 20}},       // grows leftwards from the right edge
      {{0.5f, 0}, {1, 0}, 50, {5, 0, 10, 20}},    // opens both ways from the middle
      {{0, 0}, {0, 1}, 75, {0, 0, 20, 15}},       // grows upwards
      {{0, 1}, {0, 1}, 25, {0, 15, 20, 5}},       // grows downwards
      {{0.5f, 0.5f}, {1, 1}, 50, {5, 5, 10, 10}},  // both axes
      {{0, 0}, {1, 0}, 100, {0, 0, 20, 20}},
      {{0, 0}, {1, 0}, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SoftwareRenderer renderer(100, 100, 2);
    ProgressTimer* timer = placed(ProgressTimer::create(quadrantSprite()));
    timer->setType(ProgressType::Bar);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.percentage);
    drawTree(renderer, timer);
    Rect visible(kOrigin + c.visible.origin, c.visible.size);
    EXPECT_TRUE(drawing_test::pixelsMatch(renderer, kPicture, [&](Vec2 p) {
      return c.visible.size.width > 0 && visible.contains(p) ? quadrantColour(p) : kBackground;
    })) << "midpoint " << c.midpoint.x << "," << c.midpoint.y << " rate " << c.rate.x << "," << c.rate.y
        << " at " << c.percentage << "%";
  }
}

TEST_F(ProgressTimerTest, HalfARadialSweepIsExactlyTheRightHalf) {
  SoftwareRenderer renderer(100, 100, 2);
  ProgressTimer* timer = placed(ProgressTimer::create(quadrantSprite()));
  timer->setType(ProgressType::Radial);
  timer->setPercentage(50);
  drawTree(renderer, timer);
  // Every pixel of the picture and around it, with no tolerance at the seam.
  EXPECT_TRUE(drawing_test::pixelsMatch(renderer, Rect(0, 0, 40, 40), [&](Vec2 p) {
    bool rightHalf = p.x > 20 && p.x < 30 && p.y > 10 && p.y < 30;
    return rightHalf ? quadrantColour(p) : kBackground;
  }));
}

TEST_F(ProgressTimerTest, ARadialSweepTurnsClockwiseFromTwelveAroundItsMidpoint) {
  const Vec2 midpoints[] = {{0.5f, 0.5f}, {0.25f, 0.75f}, {1, 0}};
  const float percentages[] = {0, 12.5f, 25, 37.5f, 62.5f, 90, 100};
  for (Vec2 midpoint : midpoints) {
    for (float percentage : percentages) {
      SoftwareRenderer renderer(100, 100, 2);
      ProgressTimer* timer = placed(ProgressTimer::create(quadrantSprite()));
      timer->setMidpoint(midpoint);
      timer->setPercentage(percentage);
      drawTree(renderer, timer);
      Vec2 centre = kOrigin + Vec2(20 * midpoint.x, 20 * midpoint.y);
      float sweep = static_cast<float>(2 * M_PI) * percentage / 100;
      EXPECT_TRUE(drawing_test::pixelsMatch(renderer, kPicture, [&](Vec2 p) {
        Vec2 d = p - centre;
        float angle = std::atan2(d.x, d.y);
        if (angle < 0) angle += static_cast<float>(2 * M_PI);
        // Pixels within half a pixel of either edge of the wedge may go either way.
        auto nearRay = [&](float a) {
          Vec2 ray{std::sin(a), std::cos(a)};
          return std::fabs(d.x * ray.y - d.y * ray.x) < 0.5f && d.dot(ray) > -0.5f;
        };
        if (nearRay(0) || nearRay(sweep)) return renderer.pixelAtPoint(p);
        return angle < sweep ? quadrantColour(p) : kBackground;
      })) << "midpoint " << midpoint.x << "," << midpoint.y << " at " << percentage << "%";
    }
  }
}

TEST_F(ProgressTimerTest, AFullTimerDrawsWhatItsSpriteDraws) {
  // The same upright picture stored as is, and turned a quarter clockwise
  // in a sheet (the upright top row becomes the right-hand column).
  Texture* upright = render_test::blockTexture({"rgk", "byw"}, 10);
  Texture* turned = render_test::blockTexture({"br", "yg", "wk"}, 10);
  SpriteFrame* frames[] = {SpriteFrame::create(upright, Rect(0, 0, 30, 20)),
                           SpriteFrame::create(turned, Rect(0, 0, 20, 30), true, {0, 0}, {30, 20})};
  for (SpriteFrame* frame : frames) {
    for (ProgressType type : {ProgressType::Bar, ProgressType::Radial}) {
      SoftwareRenderer expected(100, 100, 2), actual(100, 100, 2);
      Sprite* sprite = Sprite::createWithSpriteFrame(frame);
      sprite->setPosition(30, 30);
      drawTree(expected, sprite);
      ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrame(frame));
      timer->setType(type);
      timer->setPercentage(100);
      timer->setPosition(30, 30);
      EXPECT_EQ(timer->contentSize(), Size(15, 10));
      drawTree(actual, timer);
      EXPECT_TRUE(drawing_test::pixelsMatch(actual, Rect(0, 0, 50, 50),
                                            [&](Vec2 p) { return expected.pixelAtPoint(p); }))
          << (frame->isRotated() ? "rotated" : "upright") << (type == ProgressType::Bar ? " bar" : " radial");
    }
  }
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndATimerWithoutASpriteDrawsNothing) {
  ProgressTimer* timer = ProgressTimer::create(quadrantSprite());
  timer->setPercentage(140);
  EXPECT_EQ(timer->percentage(), 100);
  timer->setPercentage(-5);
  EXPECT_EQ(timer->percentage(), 0);

  SoftwareRenderer renderer(100, 100, 2);
  ProgressTimer* empty = ProgressTimer::create(nullptr);
  ASSERT_NE(empty, nullptr);
  empty->setPercentage(100);
  drawTree(renderer, empty);
  EXPECT_EQ(drawing_test::inkBounds(renderer), Rect());
}

}  // namespace
