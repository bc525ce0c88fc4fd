// Every level of the campaign, opened headless through the real executable
// by a player who has been through the tutorials (the lessons a level gives
// on every visit are followed as a player follows them): it starts, monsters come
// through its doors, and nothing the game asks for is missing from the built
// assets.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/host_process.h"
#include "support/live_host.h"
#include "support/seen_tutorials.h"

using testing_support::readText;
using testing_support::TempDir;

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, StartsSpawnsAndFindsEveryAsset) {
  TempDir dir;
  ASSERT_TRUE(testing_support::writeTutorialsSeenProfile(dir.file("save")));
  testing_support::LiveHost host(dir, {"--level", std::to_string(GetParam()), "--log", dir.file("run.log")});
  ASSERT_TRUE(testing_support::closeStartCards(host)) << readText(host.outputFile());
  const rapidjson::Value* running = testing_support::playFollowingTutorials(host, 12);
  ASSERT_NE(running, nullptr);
  const rapidjson::Value& state = *running;
  EXPECT_EQ(state["level"].GetInt(), GetParam());
  EXPECT_GE(state["wave"].GetInt(), 1);
  EXPECT_GT(state["monsters"].Size(), 0u);
  EXPECT_FALSE(state["gameOver"].GetBool());
  EXPECT_EQ(host.finish(), 0) << readText(host.outputFile());
  std::string log = readText(dir.file("run.log"));
  EXPECT_EQ(log.find("missing"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Campaign, EveryLevel, ::testing::Range(0, 43));
