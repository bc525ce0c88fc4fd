// A campaign level played by the real executable, headless, snapshot every
// few frames: monsters walk, and one shot down by the level's own tower
// stands where it fell for its death animation, pays its gold and goes.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/host_process.h"

namespace {

using testing_support::TempDir;

// Level 9 starts with a tower beside the path of its first wave.
constexpr int kLevel = 9;
constexpr int kFirstSnapshotSecond = 6;
constexpr int kSnapshots = 200;
constexpr float kSnapshotGap = 0.05f;

struct Sighting {
  float x, y;
  bool dead;
};

struct Snapshot {
  int gold = 0, lives = 0;
  std::map<int, Sighting> monsters;  // by id
};

std::vector<Snapshot> playAndSnapshot(const TempDir& dir) {
  std::string script = "wait " + std::to_string(kFirstSnapshotSecond) + "\n";
  for (int i = 0; i < kSnapshots; ++i) {
    script += "wait " + std::to_string(kSnapshotGap) + "\ndump s" + std::to_string(i) + ".json\n";
  }
  testing_support::writeText(dir.file("play.txt"), script + "quit\n");
  auto run = testing_support::runHost({"--headless", "--assets", TW_ASSET_DIR, "--save-dir", dir.path().string(),
                                       "--level", std::to_string(kLevel), "--script", dir.file("play.txt")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::vector<Snapshot> shots;
  for (int i = 0; i < kSnapshots; ++i) {
    rapidjson::Document dump;
    dump.Parse(testing_support::readText(dir.file("s" + std::to_string(i) + ".json")).c_str());
    if (!dump.IsObject()) break;
    const auto& state = dump["state"];
    Snapshot shot{state["gold"].GetInt(), state["lives"].GetInt(), {}};
    for (const auto& m : state["monsters"].GetArray()) {
      shot.monsters[m["id"].GetInt()] = {m["position"][0].GetFloat(), m["position"][1].GetFloat(),
                                         m["dead"].GetBool()};
    }
    shots.push_back(shot);
  }
  return shots;
}

TEST(MonsterHostRun, MonstersWalkAndOneShotDownStaysForItsDeathThenGoesWithItsGoldPaid) {
  if (!std::filesystem::exists(std::string(TW_ASSET_DIR) + "/config/level.dat")) {
    GTEST_SKIP() << "the campaign is not built";
  }
  TempDir dir;
  std::vector<Snapshot> shots = playAndSnapshot(dir);
  ASSERT_EQ(shots.size(), static_cast<size_t>(kSnapshots));

  bool sawWalking = false, sawDeath = false;
  for (size_t i = 1; i < shots.size(); ++i) {
    for (auto [id, now] : shots[i].monsters) {
      auto before = shots[i - 1].monsters.find(id);
      if (before == shots[i - 1].monsters.end()) continue;
      if (!before->second.dead && !now.dead && (now.x != before->second.x || now.y != before->second.y)) {
        sawWalking = true;
      }
      if (before->second.dead || !now.dead || sawDeath) continue;
      // Killed between these snapshots: paid, no life lost, and it stays
      // put while dying, then leaves the list.
      sawDeath = true;
      EXPECT_GT(shots[i].gold, shots[i - 1].gold);
      EXPECT_EQ(shots[i].lives, shots[i - 1].lives);
      size_t later = i;
      while (later < shots.size() && shots[later].monsters.count(id)) {
        const Sighting& dying = shots[later].monsters.at(id);
        EXPECT_TRUE(dying.dead);
        EXPECT_EQ(dying.x, now.x);
        EXPECT_EQ(dying.y, now.y);
        ++later;
      }
      ASSERT_LT(later, shots.size()) << "monster " << id << " never went";
      // 0.35 s of death frames, snapshots 0.05 s apart.
      EXPECT_NEAR(static_cast<int>(later - i), 7, 1);
    }
  }
  EXPECT_TRUE(sawWalking);
  EXPECT_TRUE(sawDeath) << "no monster died in the level's first seconds";
}

}  // namespace
