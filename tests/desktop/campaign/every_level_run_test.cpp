// Every level of the campaign, opened headless through the real executable:
// it starts, monsters come through its doors, and nothing the game asks for
// is missing from the built assets.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/host_process.h"

using testing_support::readText;
using testing_support::runHost;
using testing_support::TempDir;
using testing_support::writeText;

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, StartsSpawnsAndFindsEveryAsset) {
  TempDir dir;
  writeText(dir.file("s.txt"), "wait 12\ndump state.json\nquit\n");
  auto run = runHost({"--headless", "--assets", TW_ASSET_DIR, "--save-dir", dir.file("save"), "--level",
                      std::to_string(GetParam()), "--script", dir.file("s.txt"), "--log", dir.file("run.log")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string log = readText(dir.file("run.log"));
  EXPECT_EQ(log.find("missing"), std::string::npos) << log;

  rapidjson::Document dump;
  dump.Parse(readText(dir.file("state.json")).c_str());
  ASSERT_TRUE(dump.IsObject());
  const auto& state = dump["state"];
  EXPECT_EQ(state["level"].GetInt(), GetParam());
  EXPECT_GE(state["wave"].GetInt(), 1);
  EXPECT_GT(state["monsters"].Size(), 0u);
  EXPECT_FALSE(state["gameOver"].GetBool());
}

INSTANTIATE_TEST_SUITE_P(Campaign, EveryLevel, ::testing::Range(0, 43));
