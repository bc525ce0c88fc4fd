// Levels played by the real executable, headless, from the command line:
// after some seconds monsters have come out of the doors and walk on.

#include <filesystem>

#include "battle_test_support.h"

namespace {

using battle_test::pointOf;
using testing_support::HostRun;
using testing_support::TempDir;

struct Snapshots {
  rapidjson::Document early, late;
};

// Plays `level`, dumping the battle after `seconds` and again `gap` seconds later.
Snapshots playLevel(const std::string& assetRoot, int level, int seconds, int gap, const TempDir& dir) {
  EXPECT_TRUE(testing_support::writeTutorialsSeenProfile(dir.path().string()));
  testing_support::writeText(dir.file("play.txt"), "wait " + std::to_string(seconds) + "\ndump early.json\nwait " +
                                                       std::to_string(gap) + "\ndump late.json\nquit\n");
  HostRun run = testing_support::runHost({"--headless", "--assets", assetRoot, "--save-dir", dir.path().string(),
                                          "--level", std::to_string(level), "--script", dir.file("play.txt")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  Snapshots shots;
  shots.early.Parse(testing_support::readText(dir.file("early.json")).c_str());
  shots.late.Parse(testing_support::readText(dir.file("late.json")).c_str());
  return shots;
}

// Monsters are out, and every one seen in both snapshots has moved (but a
// UFO, which stays over its door); with `seenTwice`, some monster must be in both.
void expectMonstersWalking(const Snapshots& shots, int level, bool seenTwice) {
  ASSERT_TRUE(shots.early.IsObject() && shots.late.IsObject()) << "level " << level;
  const auto& early = shots.early["state"];
  const auto& late = shots.late["state"];
  EXPECT_EQ(early["level"].GetInt(), level);
  EXPECT_FALSE(late["paused"].GetBool());
  EXPECT_GE(late["wave"].GetInt(), 1);
  ASSERT_GT(late["monsters"].Size(), 0u) << "level " << level;
  EXPECT_GE(late["monsters"].Size(), early["monsters"].Size());
  EXPECT_GT(late["elapsed"].GetDouble(), early["elapsed"].GetDouble() + 0.9);
  int movedPairs = 0;
  for (const auto& before : early["monsters"].GetArray()) {
    for (const auto& after : late["monsters"].GetArray()) {
      if (after["id"].GetInt() != before["id"].GetInt() || after["kind"].GetInt() >= 10000) continue;
      EXPECT_NE(pointOf(after["position"]), pointOf(before["position"])) << "monster " << after["id"].GetInt();
      ++movedPairs;
    }
  }
  if (seenTwice) {
    EXPECT_GT(movedPairs, 0) << "level " << level;
  }
}

class HostRunTest : public battle_test::BattleTest {};

TEST_F(HostRunTest, TestLevelSpawnsAndWalksInTheRealHost) {
  TempDir dir;
  // The second wave's first monster comes 10 s into the game.
  Snapshots shots = playLevel(root.path().string(), 0, 11, 1, dir);
  expectMonstersWalking(shots, 0, true);
  // Both monsters of the first wave have left by the exit.
  EXPECT_EQ(shots.late["state"]["lives"].GetInt(), 6);
}

TEST(CampaignHostRun, CampaignLevelsSpawnAndWalk) {
  const std::string assets = TW_ASSET_DIR;
  if (!std::filesystem::exists(assets + "/config/level.dat")) GTEST_SKIP() << "the campaign is not built";
  for (int level : {0, 5, 10, 20}) {
    TempDir dir;
    expectMonstersWalking(playLevel(assets, level, 8, 2, dir), level, true);
  }
}

}  // namespace
