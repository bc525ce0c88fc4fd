// The window's pacing: whole 1/60 s steps as real time passes, a slow frame
// caught up, a stall given up beyond the limit.

#include "desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FramePacer, PaysOutWholeStepsCatchesUpAndGivesUpAStall) {
  constexpr double kStep = 1.0 / 60;
  desktop::FramePacer pacer(kStep, 4);
  struct Moment {
    double at;  // real seconds
    int due;
  };
  const std::vector<Moment> moments = {
      {0.0, 1},                  // the first call starts the clock
      {0.5 * kStep, 0},          // not a whole step yet
      {1.0 * kStep + 1e-9, 1},   // the half step left over makes one with this half
      {1.5 * kStep, 0},
      {4.0 * kStep + 1e-9, 3},   // a slow frame: three steps at once
      {100.0, 4},                // a stall: the limit, and the rest is dropped
      {100.0 + 0.5 * kStep, 0},  // nothing owed from before the stall
      {100.0 + 1.0 * kStep + 1e-9, 1},
      {99.0, 0},                 // a clock that went back owes nothing
  };
  for (const Moment& m : moments) EXPECT_EQ(pacer.stepsDue(m.at), m.due) << "at " << m.at;
}

}  // namespace
