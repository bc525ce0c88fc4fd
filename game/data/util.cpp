#include "game/data/util.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/platform/clock.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRandomRange = 10000;
// The largest float below kRandomRange: a draw close to 2^31 would otherwise
// round up to the range's end in float.
const float kLargestRandom = std::nextafter(kRandomRange, 0.0f);

bool randomSeeded = false;

// The game has always seeded with the wall clock in milliseconds, cut to 32 bits.
long clockSeed() {
  int64_t milliseconds = engine::Clock::instance().now() * 1000;
  return static_cast<int32_t>(static_cast<uint32_t>(milliseconds));
}

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, value <= 9 ? "0%d" : "%d", value);
  return text;
}

bool withinRadius(int x, int y, int cx, int cy, int radius) {
  int64_t dx = int64_t{x} - cx, dy = int64_t{y} - cy;
  return dx * dx + dy * dy <= static_cast<int64_t>(radius) * radius;
}

}  // namespace

void seedGameRandom(long seed) {
  srand48(seed);
  randomSeeded = true;
}

// Draws reach the generator through the static Util functions too, often
// before anything has called GetUtil(); without this they would start from
// the generator's fixed default state on every launch.
static void seedFromClockUnlessSeeded() {
  if (!randomSeeded) seedGameRandom(clockSeed());
}

Util* GetUtil() {
  static Util* util = [] {
    seedFromClockUnlessSeeded();
    return new Util();
  }();
  return util;
}

float Util::getDegrees(engine::Vec2 from, engine::Vec2 to, bool horizontal) {
  engine::Vec2 reference = horizontal ? engine::Vec2(1, 0) : engine::Vec2(0, 1);
  engine::Vec2 v = to - from;
  float cross = reference.x * v.y - reference.y * v.x;
  float dot = reference.dot(v);
  return std::atan2(cross, dot) * kDegreesPerRadian;
}

float Util::getRotateDegrees(engine::Vec2 from, engine::Vec2 to, bool horizontal) {
  return -getDegrees(from, to, horizontal);
}

bool Util::intersectsRect(const engine::Rect& rect, engine::Vec2 center, int radius) {
  int cx = static_cast<int>(center.x), cy = static_cast<int>(center.y);
  int x0 = static_cast<int>(rect.minX()), y0 = static_cast<int>(rect.minY());
  int x1 = x0 + static_cast<int>(rect.maxX() - x0);
  int y1 = y0 + static_cast<int>(rect.maxY() - y0);
  if (withinRadius(x0, y0, cx, cy, radius) || withinRadius(x1, y0, cx, cy, radius) ||
      withinRadius(x0, y1, cx, cy, radius) || withinRadius(x1, y1, cx, cy, radius)) {
    return true;
  }
  if (y0 <= cy && cy <= y1) {
    if (cx < x0) return x0 - cx <= radius;
    if (cx <= x1) return true;
    return cx - x1 <= radius;
  }
  if (x0 <= cx && cx <= x1) {
    if (cy < y0) return y0 - cy <= radius;
    if (cy <= y1) return true;
    return cy - y1 <= radius;
  }
  return false;
}

engine::Rect Util::getBarrierRect(engine::Vec2 firstTilePosition, int columns, int rows,
                                  engine::Vec2 offset) {
  engine::Vec2 p = firstTilePosition + offset;
  return {p.x, p.y - (rows - 1) * kBarrierTileSize, columns * kBarrierTileSize,
          rows * kBarrierTileSize};
}

// One draw of the game's generator, in [0, 1).
static double drawUnit() {
  seedFromClockUnlessSeeded();
  return static_cast<double>(lrand48()) / 2147483648.0;  // lrand48 draws 31 bits
}

float Util::getRandom() { return std::fmin(static_cast<float>(drawUnit() * kRandomRange), kLargestRandom); }

float Util::getRandomUnit() { return static_cast<float>(drawUnit()); }

bool Util::RollTheDice(int chance) { return static_cast<float>(chance) > getRandom(); }

std::string Util::getTimeString(int seconds) {
  if (seconds < 0) seconds = 0;
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string Util::getNowTime() {
  std::time_t now = static_cast<std::time_t>(engine::Clock::instance().now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d/%d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}
