// Angles, the circle-against-rectangle test, obstacle boxes, time strings,
// dice and the visible rectangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "game/data/util.h"
#include "game/data/visible_rect.h"

namespace {

using engine::Vec2;

TEST(UtilAngles, SignedAngleFromTheReferenceVector) {
  struct Case {
    Vec2 from, to;
    bool horizontal;
    float degrees;
  };
  // `horizontal` measures from the positive x axis, otherwise from the positive y axis, and
  // counterclockwise is positive. A step to the right is thus 0 from the x axis but -90 from the y
  // axis. Only the direction between the points matters, not their distance.
  const Case cases[] = {
      {{0, 0}, {0, 1}, true, 90},    {{0, 0}, {1, 0}, false, -90},  {{0, 0}, {1, 0}, true, 0},
      {{0, 0}, {0, -1}, true, -90},  {{0, 0}, {-1, 0}, false, 90},  {{5, 5}, {6, 6}, true, 45},
      {{5, 5}, {4, 5}, true, 180},   {{2, 3}, {2, 10}, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Util::getDegrees(c.from, c.to, c.horizontal), c.degrees, 1e-3)
        << c.to.x << "," << c.to.y;
    // The rotation is the same angle with the opposite sign, so clockwise is positive there.
    EXPECT_NEAR(Util::getRotateDegrees(c.from, c.to, c.horizontal), -c.degrees, 1e-3);
  }
}

TEST(UtilIntersects, CircleAgainstRectangle) {
  const engine::Rect rect(100, 100, 40, 40);
  struct Case {
    Vec2 center;
    int radius;
    bool hits;
    const char* what;
  };
  // The rectangle spans 100 to 140 on both axes, and touching counts as a hit. At a corner the
  // true distance decides: 8 and 8 give 64 + 64 = 128, more than 10 squared, while 7 and 7 give
  // 98, which is within it. The last case hits with radius 0 only because 140.9 becomes 140.
  const Case cases[] = {
      {{90, 120}, 10, true, "10 left of the left edge"},
      {{89, 120}, 10, false, "11 left of the left edge"},
      {{92, 92}, 10, false, "8 diagonally outside the corner"},
      {{93, 93}, 10, true, "7 diagonally outside the corner"},
      {{120, 120}, 1, true, "centre inside"},
      {{120, 150}, 10, true, "10 above the top edge"},
      {{120, 151}, 10, false, "11 above the top edge"},
      {{150, 120}, 10, true, "10 right of the right edge"},
      {{120, 89}, 10, false, "11 below the bottom edge"},
      {{140.9f, 140.9f}, 0, true, "fractions truncated onto the corner"},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::intersectsRect(rect, c.center, c.radius), c.hits) << c.what;
}

TEST(UtilBarrier, BoxHangsDownFromTheFirstTile) {
  // Tiles are 40 wide and high. The width is 2 * 40 and the height 3 * 40; x is 100 + 10. The
  // first tile is the top row, so y goes down by the two other rows: 200 - 2 * 40 + 5 = 125.
  EXPECT_EQ(Util::getBarrierRect({100, 200}, 2, 3, {10, 5}), engine::Rect(110, 125, 80, 120));
  EXPECT_EQ(Util::getBarrierRect({40, 40}, 1, 1, {0, 0}), engine::Rect(40, 40, 40, 40));
}

TEST(UtilTime, MinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Negative times are shown as zero. Minutes are not split into hours, so 6000 seconds read
  // 100:00 and the text grows by a digit.
  const Case cases[] = {{-5, "00:00"}, {0, "00:00"},   {9, "00:09"},     {10, "00:10"},
                        {59, "00:59"}, {65, "01:05"},  {600, "10:00"},   {3599, "59:59"},
                        {6000, "100:00"}};
  for (const Case& c : cases) EXPECT_EQ(Util::getTimeString(c.seconds), c.text) << c.seconds;
}

TEST(UtilTime, TodaysDateWithoutPadding) {
  std::tm local{};
  local.tm_year = 2015 - 1900;
  // Months count from 0 here, so 2 is March.
  local.tm_mon = 2;
  local.tm_mday = 7;
  // Noon leaves room for a daylight saving change within the 30 days: an hour more or less still
  // falls on the same date. The -1 below lets mktime work out whether it applies.
  local.tm_hour = 12;
  local.tm_isdst = -1;
  engine::Clock& clock = engine::Clock::instance();
  clock.setFrozen(true);
  clock.setNow(std::mktime(&local));
  EXPECT_EQ(Util::getNowTime(), "2015/3/7");
  // From 7 March, 24 days lead to the 31st and 6 more to 6 April.
  clock.advance(30 * 86400);
  EXPECT_EQ(Util::getNowTime(), "2015/4/6");
  // The clock is shared, so it must run again for the tests that follow.
  clock.setFrozen(false);
}

std::vector<float> draws(int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(Util::getRandom());
  return values;
}

TEST(UtilRandom, DrawsStayInRangeAndDiceFollowTheirChance) {
  // A fixed seed makes the number of hits the same on every run, so the tolerance below cannot
  // fail by chance.
  seedGameRandom(42);
  int quarterHits = 0;
  for (int i = 0; i < 100000; ++i) {
    float r = Util::getRandom();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 10000.0f);
    ASSERT_TRUE(Util::RollTheDice(10000));
    ASSERT_FALSE(Util::RollTheDice(0));
    ASSERT_FALSE(Util::RollTheDice(-5));
    quarterHits += Util::RollTheDice(2500);
  }
  // A chance of 2500 in 10000 is 0.25. Over 100000 rolls the standard deviation is about 0.0014,
  // so 0.01 is wide for a fair die but still catches a wrong scale.
  EXPECT_NEAR(quarterHits / 100000.0, 0.25, 0.01);
}

// Puts the 48-bit generator in the state whose next 31-bit draw is the
// largest possible, 2^31 - 1.
void prepareLargestDraw() {
  const uint64_t mask = (uint64_t{1} << 48) - 1;
  const uint64_t multiplier = 0x5DEECE66Dull, increment = 0xB;
  uint64_t inverse = 1;  // multiplier's inverse modulo 2^48, by Newton's steps
  // Each step doubles the number of correct low bits. 1 is right in at least the lowest bit
  // because the multiplier is odd, so six steps give 64, more than the 48 needed. Wrapping at 2^64
  // does no harm, as 2^48 divides it.
  for (int i = 0; i < 6; ++i) inverse = (inverse * (2 - multiplier * inverse)) & mask;
  // lrand48 returns the upper 31 of the 48 bits, so the wanted result sits 17 bits up.
  const uint64_t next = uint64_t{0x7FFFFFFF} << 17;
  // Runs the generator's step, state * multiplier + increment, backwards, so that the next draw
  // lands on `next`.
  const uint64_t state = ((next - increment) * inverse) & mask;
  // seed48 expects the lowest 16 bits first.
  unsigned short words[3] = {static_cast<unsigned short>(state),
                             static_cast<unsigned short>(state >> 16),
                             static_cast<unsigned short>(state >> 32)};
  seed48(words);
}

TEST(UtilRandom, LargestDrawStaysBelowTheRangeEnd) {
  // Every draw moves the generator on, so the state is prepared anew before each check. The value
  // matters because 2^31 - 1 does not fit a float exactly and rounds to 2^31; plain scaling in
  // float would then give the excluded 10000.
  prepareLargestDraw();
  EXPECT_LT(Util::getRandom(), 10000.0f);
  prepareLargestDraw();
  EXPECT_TRUE(Util::RollTheDice(10000));
  prepareLargestDraw();
  EXPECT_EQ(lrand48(), 0x7FFFFFFF) << "the prepared state is the one intended";
}

TEST(UtilRandom, SameSeedSameNumbersAndGetUtilKeepsTheHostSeed) {
  seedGameRandom(7);
  std::vector<float> first = draws(20);
  seedGameRandom(7);
  // GetUtil is called between seeding and drawing on purpose. If it seeded the generator itself,
  // the draws below would no longer equal `first`.
  ASSERT_NE(GetUtil(), nullptr);
  EXPECT_EQ(GetUtil(), GetUtil());
  EXPECT_EQ(draws(20), first);
  seedGameRandom(8);
  EXPECT_NE(draws(20), first);
}

TEST(VisibleRectAnchors, PointsOfTheVisibleArea) {
  engine::Director& director = engine::Director::instance();
  director.setDesignResolution({480, 320}, engine::ResolutionPolicy::FixedHeight);
  engine::Rect r = VisibleRect::getVisibleRect();
  EXPECT_EQ(r, engine::Rect(director.visibleOrigin(), director.visibleSize()));
  // The expected points come from the rectangle just checked against the director, so the test
  // does not depend on the size of the view.
  float x = r.minX(), y = r.minY(), w = r.size.width, h = r.size.height;
  EXPECT_EQ(VisibleRect::left(), Vec2(x, y + h / 2));
  EXPECT_EQ(VisibleRect::right(), Vec2(x + w, y + h / 2));
  EXPECT_EQ(VisibleRect::top(), Vec2(x + w / 2, y + h));
  EXPECT_EQ(VisibleRect::bottom(), Vec2(x + w / 2, y));
  EXPECT_EQ(VisibleRect::center(), Vec2(x + w / 2, y + h / 2));
  EXPECT_EQ(VisibleRect::leftTop(), Vec2(x, y + h));
  EXPECT_EQ(VisibleRect::rightTop(), Vec2(x + w, y + h));
  EXPECT_EQ(VisibleRect::leftBottom(), Vec2(x, y));
  EXPECT_EQ(VisibleRect::rightBottom(), Vec2(x + w, y));
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
}

TEST(VisibleRectAnchors, FollowsALaterChangeOfTheView) {
  engine::Director& director = engine::Director::instance();
  director.setDesignResolution({480, 320}, engine::ResolutionPolicy::FixedHeight);
  // Asks for a point before the change, so a rectangle kept from this first call would be found
  // out by the comparison below.
  VisibleRect::center();
  director.setDesignResolution({400, 300}, engine::ResolutionPolicy::FixedHeight);
  EXPECT_EQ(VisibleRect::getVisibleRect(),
            engine::Rect(director.visibleOrigin(), director.visibleSize()));
  // The director is shared, so the usual resolution is put back for later tests.
  director.setDesignResolution({480, 320}, engine::ResolutionPolicy::FixedHeight);
}

}  // namespace
