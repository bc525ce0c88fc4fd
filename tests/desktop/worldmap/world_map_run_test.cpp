// The world map through the real executable, headless: reached from the
// title screen, scrolled by drags, a level started by tapping its node at
// the box the snapshot gives, and left by its back button.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "support/host_process.h"
#include "support/seen_tutorials.h"
#include "support/snapshot_nodes.h"

namespace {

using testing_support::readText;
using testing_support::runHost;
using testing_support::TempDir;
using testing_support::writeText;

// From the start to the world map: the launch and title screens, then a tap.
constexpr const char* kToTheMap = "wait 5.5\ntap 240 160\nwait 0.5\n";

class WorldMapRun : public ::testing::Test {
 protected:
  // The levels started here are played past their tutorials.
  void SetUp() override { ASSERT_TRUE(testing_support::writeTutorialsSeenProfile(dir.file("save"))); }
  // Runs the lines after reaching the map; the save folder carries over between runs.
  void play(const std::string& lines) {
    writeText(dir.file("script.txt"), std::string(kToTheMap) + lines + "quit\n");
    testing_support::HostRun result =
        runHost({"--headless", "--assets", TW_ASSET_DIR, "--save-dir", dir.file("save"), "--log",
                 dir.file("run.log"), "--now", "1766570000", "--seed", "1", "--script", dir.file("script.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
  rapidjson::Document dumped(const std::string& name) {
    rapidjson::Document doc;
    doc.Parse(readText(dir.file(name)).c_str());
    EXPECT_TRUE(doc.IsObject()) << name;
    return doc;
  }
  static std::string tapLine(float x, float y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
  // A tap at the centre of a node that snapshot `name` shows (runs are repeatable, so it
  // stands there again at the same moment of the next run).
  std::string tapOn(const std::string& name, const std::string& type, int tag) {
    float x = 0, y = 0;
    EXPECT_TRUE(test_support::centreOfNode(dumped(name)["scene"], type, tag, x, y)) << type << " " << tag << " in " << name;
    return tapLine(x, y);
  }
  // A first visit of the day opens the daily reward over the map; it closes by collecting.
  void collectTodaysReward() {
    play("dump daily.json\n");
    play(tapOn("daily.json", "Button", kCollectButton) + "wait 1\n");
  }

  static constexpr int kCollectButton = 3443;
  static constexpr int kPlayButton = 727;
  static constexpr int kShopButton = 670;
  static constexpr int kResultBackButton = 563;

  TempDir dir;
};

TEST_F(WorldMapRun, AFreshPlayerSeesLevelOneOpenAndTheRestDark) {
  play("dump map.json\n");
  auto map = dumped("map.json");
  const auto& state = map["state"];
  ASSERT_TRUE(state.HasMember("panels"));
  EXPECT_STREQ(state["panels"][0]["panel"].GetString(), "dailyReward");
  ASSERT_STREQ(state["screen"].GetString(), "worldMap");
  EXPECT_EQ(state["starTotal"].GetInt(), -42);
  EXPECT_EQ(state["hearts"].GetInt(), 5);
  EXPECT_TRUE(state["heartCountdown"].IsNull());
  EXPECT_EQ(state["nodes"].Size(), 43u);
  EXPECT_STREQ(state["nodes"][0]["state"].GetString(), "open");
  EXPECT_STREQ(state["nodes"][1]["state"].GetString(), "unreached");
  EXPECT_FLOAT_EQ(state["nodes"][0]["position"][0].GetFloat(), 308.5f);
  EXPECT_EQ(state["boxes"].Size(), 23u);
}

// A new map rests at the saved offset (0, 0), just past the left end of the
// scroll range, so the first drag pulls against the edge and springs back.
TEST_F(WorldMapRun, DragsScrollTheMapAndItSpringsBackIntoRange) {
  collectTodaysReward();
  play("drag 400 150 100 150 0.5\nwait 2\ndump first.json\n"
       "drag 400 150 100 150 0.5\nwait 2\ndump left.json\n"
       "drag 100 150 460 150 0.3\nwait 2\ndump right.json\n");
  EXPECT_FLOAT_EQ(dumped("first.json")["state"]["scroll"][0].GetFloat(), -170);
  float left = dumped("left.json")["state"]["scroll"][0].GetFloat();
  EXPECT_LT(left, -400);
  EXPECT_GE(left, -1775);
  EXPECT_FLOAT_EQ(dumped("right.json")["state"]["scroll"][0].GetFloat(), -170);
}

TEST_F(WorldMapRun, TappingANodeOpensItsPanelWhosePlayButtonStartsTheLevel) {
  collectTodaysReward();
  play("dump map.json\n");
  std::string tapNode = tapOn("map.json", "MyControlButton", 0);
  play(tapNode + "wait 1\ndump panel.json\n");
  auto panel = dumped("panel.json");
  const auto& panels = panel["state"]["panels"];
  ASSERT_TRUE(panels.IsArray());
  EXPECT_STREQ(panels[0]["panel"].GetString(), "success");
  EXPECT_TRUE(panels[0]["beforeLevel"].GetBool());
  EXPECT_EQ(panels[0]["level"].GetInt(), 0);

  play(tapNode + "wait 1\n" + tapOn("panel.json", "Button", kPlayButton) +
       "wait 0.5\ndump loading.json\nwait 2\ndump battle.json\n");
  auto loading = dumped("loading.json");
  EXPECT_STREQ(loading["state"]["screen"].GetString(), "loading");
  EXPECT_EQ(loading["state"]["level"].GetInt(), 0);
  EXPECT_EQ(dumped("battle.json")["state"]["level"].GetInt(), 0);
}

// Level 0 won by three bubble fish beside its road; a fresh profile saves
// every step, so each run below replays the one before and goes one step on.
constexpr const char* kWinLevelZero =
    "wait 3.5\n"
    "tap 200 180\nwait 0.3\ntap 220 240\nwait 0.3\n"
    "tap 130 180\nwait 0.3\ntap 140 240\nwait 0.3\n"
    "tap 250 180\nwait 0.3\ntap 260 240\nwait 0.3\n"
    "wait 120\n";

TEST_F(WorldMapRun, FromTheScrolledMapThroughAWonLevelBackToTheMapWithTheNextLevelOpen) {
  // Collect today's reward, then scroll the map a little away from its end.
  play("dump daily.json\n");
  std::string reward = tapOn("daily.json", "Button", kCollectButton) + "wait 1\n";
  std::string scroll = "drag 300 150 260 150 0.3\nwait 2\ndrag 300 150 240 150 0.3\nwait 2\n";
  play(reward + scroll + "dump map.json\n");
  float offset = dumped("map.json")["state"]["scroll"][0].GetFloat();
  EXPECT_LT(offset, -170);
  std::string toPanel = reward + scroll + tapOn("map.json", "MyControlButton", 0) + "wait 1\n";
  play(toPanel + "dump panel.json\n");
  std::string toBattle = toPanel + tapOn("panel.json", "Button", kPlayButton);
  play(toBattle + kWinLevelZero + "dump won.json\n");
  auto won = dumped("won.json");
  EXPECT_EQ(won["state"]["level"].GetInt(), 0);
  EXPECT_TRUE(won["state"]["wonLevel"].GetBool());
  EXPECT_EQ(won["state"]["lives"].GetInt(), 10);
  ASSERT_TRUE(won["state"]["panels"].IsArray()) << "the result panel is up";
  EXPECT_FALSE(won["state"]["panels"][0]["beforeLevel"].GetBool());

  play(toBattle + kWinLevelZero + tapOn("won.json", "Button", kResultBackButton) + "wait 3\ndump after.json\n");
  auto after = dumped("after.json");
  const auto& state = after["state"];
  ASSERT_STREQ(state["screen"].GetString(), "worldMap");
  EXPECT_FLOAT_EQ(state["scroll"][0].GetFloat(), offset) << "the map comes back where the player left it";
  EXPECT_GT(state["nodes"][0]["stars"].GetInt(), 0);
  EXPECT_STREQ(state["nodes"][0]["state"].GetString(), "flawless");
  EXPECT_STREQ(state["nodes"][1]["state"].GetString(), "open");
  EXPECT_STREQ(state["nodes"][2]["state"].GetString(), "unreached");
  EXPECT_EQ(state["hearts"].GetInt(), 5) << "a won level costs no heart";
  EXPECT_EQ(state["flawless"].GetInt(), 1);
}

TEST_F(WorldMapRun, AVisitToTheShopBringsThePlayerBackWhereTheMapWas) {
  play("dump daily.json\n");
  std::string reward = tapOn("daily.json", "Button", kCollectButton) + "wait 1\n";
  std::string scroll = "drag 300 150 260 150 0.3\nwait 2\ndrag 300 150 200 150 0.3\nwait 2\n";
  play(reward + scroll + "dump map.json\n");
  auto map = dumped("map.json");
  play(reward + scroll + tapOn("map.json", "Button", kShopButton) +
       "wait 1\ndump shop.json\nkey back\nwait 1\ndump back.json\n");
  EXPECT_STREQ(dumped("shop.json")["state"]["screen"].GetString(), "shop");
  auto back = dumped("back.json");
  ASSERT_STREQ(back["state"]["screen"].GetString(), "worldMap");
  EXPECT_FLOAT_EQ(back["state"]["scroll"][0].GetFloat(), map["state"]["scroll"][0].GetFloat());
  EXPECT_LT(back["state"]["scroll"][0].GetFloat(), -170);
}

// The game ended while a level ran (here: the script quits in the battle)
// costs a heart at the next start, counted from when the level began.
TEST_F(WorldMapRun, ALevelLeftRunningCostsAHeartWhichComesBackWithTime) {
  writeText(dir.file("battle.txt"), "wait 2\nquit\n");
  testing_support::HostRun battle =
      runHost({"--headless", "--assets", TW_ASSET_DIR, "--save-dir", dir.file("save"), "--now", "1766570000",
               "--level", "0", "--script", dir.file("battle.txt")});
  ASSERT_EQ(battle.exitCode, 0) << battle.output;
  play("dump daily.json\n");
  play(tapOn("daily.json", "Button", kCollectButton) + "wait 1\ndump hearts.json\n"
       "advance-clock 65\nwait 0.1\ndump later.json\nadvance-clock 1200\nwait 0.1\ndump full.json\n");
  auto hearts = dumped("hearts.json");
  EXPECT_EQ(hearts["state"]["hearts"].GetInt(), 4);
  EXPECT_STREQ(hearts["state"]["heartCountdown"].GetString(), "20:00");
  auto later = dumped("later.json");
  EXPECT_STREQ(later["state"]["heartCountdown"].GetString(), "18:55");
  auto full = dumped("full.json");
  EXPECT_EQ(full["state"]["hearts"].GetInt(), 5);
  EXPECT_TRUE(full["state"]["heartCountdown"].IsNull());
}

TEST_F(WorldMapRun, TheBackButtonLeadsToTheTitleScreen) {
  collectTodaysReward();
  play("dump map.json\n");
  play(tapOn("map.json", "Button", 674) + "wait 0.2\ndump title.json\n");
  EXPECT_STREQ(dumped("title.json")["state"]["screen"].GetString(), "title");
}

}  // namespace
