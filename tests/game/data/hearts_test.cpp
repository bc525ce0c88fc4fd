// Hearts: five at most, one back every 1200 s, charged by lost or abandoned
// levels.
#include <gtest/gtest.h>

#include "data_test_support.h"

namespace {

// The profile stores two values, a heart count and the start of the running period, and works out
// the current count from the time passed when it is read.
class Hearts : public data_test::ProfileTest {
 protected:
  // Sets both values directly, so a period start in the past stands for time that has already gone
  // by.
  void storeHearts(int count, int periodStart) {
    user()->setLovingHeartCount(count);
    user()->setLovingHearTime(periodStart);
  }
  std::optional<std::string> storedCount() { return storedPlain("heartLeftCount"); }
  std::optional<std::string> storedTime() { return storedPlain("useHeartTime"); }
};

TEST_F(Hearts, FreshProfileIsFullAndStoresIt) {
  EXPECT_EQ(user()->getLoveingheartCount(), 5);
  EXPECT_EQ(storedCount(), "5");
  EXPECT_EQ(storedTime(), std::to_string(kNow));
}

TEST_F(Hearts, RegainOneEvery1200Seconds) {
  struct Case {
    int stored, secondsAgo, expected;
    bool storesFull;
  };
  // Each full 1200 s adds one heart to the stored count, up to five. With 2 stored, 2500 s hold
  // two full periods and give 4; with 0 stored, 4799 s are one second short of a fourth heart and
  // give 3.
  const Case cases[] = {{2, 0, 2, false},    {2, 1199, 2, false}, {2, 1200, 3, false},
                        {2, 2500, 4, false}, {2, 3600, 5, true},  {2, 6000, 5, true},
                        {0, 4799, 3, false}, {5, 10, 5, true}};
  for (const Case& c : cases) {
    storeHearts(c.stored, kNow - c.secondsAgo);
    EXPECT_EQ(user()->getLoveingheartCount(), c.expected) << c.stored << ", " << c.secondsAgo;
    EXPECT_EQ(user()->heartCount, c.expected);
    // Below five, a read leaves both stored values alone. Storing the higher count without moving
    // the period start would add the same hearts again on the next read.
    std::string count = c.storesFull ? "5" : std::to_string(c.stored);
    int time = c.storesFull ? kNow : kNow - c.secondsAgo;
    EXPECT_EQ(storedCount(), count) << c.stored << ", " << c.secondsAgo;
    EXPECT_EQ(storedTime(), std::to_string(time)) << c.stored << ", " << c.secondsAgo;
  }
}

TEST_F(Hearts, ChargingFromFullStartsTheClock) {
  storeHearts(5, kNow - 50000);
  user()->costLovingHeart(1, true);
  EXPECT_EQ(storedCount(), "4");
  // The start from 50000 s ago must not survive the charge, or the lost heart would be back at
  // once.
  EXPECT_EQ(storedTime(), std::to_string(kNow));
  EXPECT_EQ(user()->getLoveingheartCount(), 4);
  advance(1199);
  EXPECT_EQ(user()->getLoveingheartCount(), 4);
  advance(1);
  EXPECT_EQ(user()->getLoveingheartCount(), 5);
}

TEST_F(Hearts, ChargingBelowFullKeepsTheRunningPeriod) {
  storeHearts(3, kNow - 100);
  user()->costLovingHeart(1, true);
  EXPECT_EQ(storedCount(), "2");
  EXPECT_EQ(storedTime(), std::to_string(kNow - 100));
  advance(1100);  // the period that began 100 s ago completes
  EXPECT_EQ(user()->getLoveingheartCount(), 3);
}

TEST_F(Hearts, ChargingAfterAFullRegainStartsFromFive) {
  storeHearts(2, kNow - 10000);  // eight periods ago: long since full again
  // The regained hearts count before the charge: 10000 s are eight periods, 2 + 8 is capped at 5,
  // and one off leaves 4.
  user()->costLovingHeart(1, true);
  EXPECT_EQ(user()->getLoveingheartCount(), 4);
  EXPECT_EQ(storedTime(), std::to_string(kNow));
}

TEST_F(Hearts, CountNeverGoesBelowZero) {
  storeHearts(0, kNow);
  user()->costLovingHeart(1, true);
  EXPECT_EQ(user()->getLoveingheartCount(), 0);
  advance(1200);
  EXPECT_EQ(user()->getLoveingheartCount(), 1) << "no heart owed for the charge that found none";
  // Only one heart is left, so a charge of three stops at 0.
  user()->costLovingHeart(3, true);
  EXPECT_EQ(user()->getLoveingheartCount(), 0);
}

TEST_F(Hearts, PeriodStartingInTheFutureRestartsNow) {
  storeHearts(3, kNow + 5000);
  // Such a start can come from a clock that was set back. The count is kept, one line is logged
  // and the period begins again now.
  auto lines = data_test::logLinesOf([&] { EXPECT_EQ(user()->getLoveingheartCount(), 3); });
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(storedTime(), std::to_string(kNow));
  advance(1200);
  EXPECT_EQ(user()->getLoveingheartCount(), 4);
}

TEST_F(Hearts, LevelLeftRunningChargesAHeartFromItsStart) {
  user()->getLoveingheartCount();
  user()->setInGame(true);
  EXPECT_TRUE(user()->inGame());
  EXPECT_EQ(storedPlain("inGameTime"), std::to_string(kNow));
  advance(300);
  // Loading the profile finds a level start other than -1, charges one heart and clears the mark.
  reopenStore();  // the game starts again after the process ended mid-level
  EXPECT_FALSE(user()->inGame());
  EXPECT_EQ(storedPlain("inGameTime"), "-1");
  EXPECT_EQ(storedCount(), "4");
  // The period runs from the start of the level, not from the restart 300 s later, so 900 s more
  // complete the 1200.
  EXPECT_EQ(storedTime(), std::to_string(kNow));
  advance(900);
  EXPECT_EQ(user()->getLoveingheartCount(), 5);
}

TEST_F(Hearts, LevelEndedNormallyChargesNothingAtStart) {
  user()->setInGame(true);
  // Ending the level clears the stored start, so the next load finds nothing to charge.
  user()->setInGame(false);
  reopenStore();
  EXPECT_EQ(user()->getLoveingheartCount(), 5);
}

}  // namespace
