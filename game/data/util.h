#pragma once
// Small helpers shared by every part of the game: angles between points, a
// circle-against-rectangle test, the box of an obstacle, the game's random
// numbers and dice, and time strings.
//
// Random numbers come from the process-wide 48-bit generator (the drand48
// family). The first call of GetUtil() or the first draw seeds it from the
// wall clock, unless the host has already seeded it with seedGameRandom()
// (--seed), which makes a run repeatable.

#include <string>

#include "engine/core/geometry.h"

class Util {
 public:
  // Size of one obstacle tile in points.
  static constexpr float kBarrierTileSize = 40;

  // Signed angle in degrees from the reference vector ((1, 0) when
  // `horizontal`, else (0, 1)) to to − from, counter-clockwise positive.
  static float getDegrees(engine::Vec2 from, engine::Vec2 to, bool horizontal);
  // The same angle for a node's rotation, which turns clockwise.
  static float getRotateDegrees(engine::Vec2 from, engine::Vec2 to, bool horizontal);
  // Circle against axis-aligned rectangle, on whole points.
  static bool intersectsRect(const engine::Rect& rect, engine::Vec2 center, int radius);
  // The box of an obstacle `columns` × `rows` tiles large whose top-left tile
  // sprite sits at `firstTilePosition`, moved by `offset`.
  static engine::Rect getBarrierRect(engine::Vec2 firstTilePosition, int columns, int rows,
                                     engine::Vec2 offset);

  // Uniform in [0, 10000): chances are in ten-thousandths.
  static float getRandom();
  // Uniform in [0, 1), from the same draws.
  static float getRandomUnit();
  // True with a chance of `chance` / 10000 (10000 always, 0 never).
  static bool RollTheDice(int chance);

  // "mm:ss" with at least two digits each; negative input counts as 0 and
  // minutes are not capped (6000 s is "100:00").
  static std::string getTimeString(int seconds);
  // Today's local date as "year/month/day" without zero padding.
  static std::string getNowTime();
};

// The one Util object; the first call seeds the random generator unless it
// already is.
Util* GetUtil();

// Seeds the game's random generator (the host's --seed). A later first call
// of GetUtil() or first draw keeps this seed.
void seedGameRandom(long seed);
