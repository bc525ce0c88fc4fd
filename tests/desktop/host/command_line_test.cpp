/*
 * Checks parseCommandLine on argument lists held in memory, without starting the game. A good line
 * must leave the error empty and fill the options with converted values, so "800x480" becomes a
 * width of 800 and a height of 480. A bad line must give an error that quotes the offending piece.
 */
#include <gtest/gtest.h>

#include "desktop/command_line.h"

using desktop::parseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
  auto r = parseCommandLine({"--assets", "a", "--save-dir", "s", "--headless", "--frames", "10",
                             "--script", "x.txt", "--seed", "7", "--now", "1700000000", "--level",
                             "42", "--log", "l.txt", "--window", "800x480"});
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_EQ(o.assetDir, "a");
  EXPECT_EQ(o.saveDir, "s");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 10u);
  EXPECT_EQ(o.scriptFile, "x.txt");
  EXPECT_EQ(o.seed, 7);
  EXPECT_EQ(o.now, 1700000000);
  EXPECT_EQ(o.level, 42);
  EXPECT_EQ(o.logFile, "l.txt");
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 480);
}

TEST(CommandLine, RejectsBadInputNamingIt) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  // With its value missing, an option is itself the piece named; otherwise the rejected value is.
  // Level 43 fails here while 42 passes above, which pins the upper bound.
  const Case cases[] = {
      {{"--fly"}, "--fly"},
      {{"--frames"}, "--frames"},
      {{"--frames", "ten"}, "ten"},
      {{"--frames", "-3"}, "-3"},
      {{"--level", "-1"}, "-1"},
      {{"--level", "43"}, "43"},
      {{"--window", "800"}, "800"},
      {{"--window", "10x10"}, "10x10"},
      {{"--window", "800x480x2"}, "800x480x2"},
      {{"--now", "12abc"}, "12abc"},
  };
  for (const auto& c : cases) {
    auto r = parseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.named), std::string::npos) << c.args[0] << ": " << r.error;
  }
}
