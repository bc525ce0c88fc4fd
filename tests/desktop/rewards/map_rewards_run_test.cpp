// The daily reward and the shop through the real executable, headless,
// from a fresh profile: the reward on each new day with the streak growing
// and starting again after a missed day, and the diamonds it brings spent
// on a crazy item in the shop opened from the world map.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "game/data/user_manger.h"
#include "support/host_process.h"
#include "support/snapshot_nodes.h"

namespace {

using testing_support::readText;
using testing_support::runHost;
using testing_support::TempDir;
using testing_support::writeText;

constexpr int kDay = 86400;
// Noon of a day, so a day's advance never crosses two midnights.
constexpr int kStart = 20000 * kDay + kDay / 2;

// From the start to the world map: the launch and title screens, then a tap.
constexpr const char* kToTheMap = "wait 5.5\ntap 240 160\nwait 1\n";
// The daily reward's collect button, and the shop's close button.
constexpr const char* kCollect = "tap 240 98\nwait 1\n";
constexpr const char* kCloseShop = "tap 456 296\nwait 1\n";

class MapRewardsRun : public ::testing::Test {
 protected:
  void play(const std::string& lines) {
    writeText(dir.file("script.txt"), std::string(kToTheMap) + lines + "quit\n");
    testing_support::HostRun result =
        runHost({"--headless", "--assets", TW_ASSET_DIR, "--save-dir", dir.file("save"), "--log", dir.file("run.log"),
                 "--now", std::to_string(kStart), "--script", dir.file("script.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
  rapidjson::Document dumped(const std::string& name) {
    rapidjson::Document doc;
    doc.Parse(readText(dir.file(name + ".json")).c_str());
    EXPECT_TRUE(doc.IsObject()) << name;
    return doc;
  }
  // The open panel of that kind in a snapshot's state, or null.
  static const rapidjson::Value* panel(const rapidjson::Document& shot, const std::string& kind) {
    const rapidjson::Value& state = shot["state"];
    if (!state.HasMember("panels")) return nullptr;
    for (const auto& p : state["panels"].GetArray()) {
      if (p.HasMember("panel") && p["panel"].GetString() == kind) return &p;
    }
    return nullptr;
  }
  // The map's shop button, found in a first run's snapshot.
  std::string shopButtonTap() {
    play("dump map.json\n");
    float x = 0, y = 0;
    EXPECT_TRUE(test_support::centreOfNode(dumped("map")["scene"], "Button", 670, x, y));
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
  }
  // A plain profile value stored by the runs.
  int storedInt(const std::string& key) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    EXPECT_TRUE(store.open(dir.file("save/profile.db")));
    int value = UserManger::shareUserManger()->getKeyValueInt(key, -100);
    store.close();
    return value;
  }

  TempDir dir;
};

TEST_F(MapRewardsRun, TheDailyRewardFollowsTheDaysAndItsDiamondsBuyACrazyItem) {
  std::string toShop = shopButtonTap();
  std::string reenterMap = toShop + kCloseShop;
  play("dump day1.json\n" + std::string(kCollect) + "dump collected.json\n" +
       "advance-clock " + std::to_string(kDay) + "\n" + reenterMap + "dump day2.json\n" + kCollect +
       "advance-clock " + std::to_string(kDay) + "\n" + reenterMap + "dump day3.json\n" + kCollect +
       "advance-clock " + std::to_string(2 * kDay) + "\n" + reenterMap + "dump missed.json\n" + kCollect +
       toShop + "dump shop.json\ntap 356 40\nwait 0.5\ndump bought.json\n");

  // The first map of a fresh profile opened it by itself (the earlier run
  // to find the shop button collected nothing).
  struct Expected {
    const char* dump;
    int day;
    int streak;
  };
  for (const Expected& e : {Expected{"day1", 1, 0}, Expected{"day2", 2, 0}, Expected{"day3", 3, 1},
                            Expected{"missed", 1, 2}}) {
    SCOPED_TRACE(e.dump);
    auto shot = dumped(e.dump);
    const rapidjson::Value* daily = panel(shot, "dailyReward");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ((*daily)["day"].GetInt(), e.day);
    EXPECT_EQ((*daily)["streak"].GetInt(), e.streak);
    EXPECT_FALSE((*daily)["collected"].GetBool());
    EXPECT_STREQ(shot["state"]["screen"].GetString(), "worldMap");
  }
  auto collected = dumped("collected");
  EXPECT_EQ(panel(collected, "dailyReward"), nullptr);
  EXPECT_EQ(collected["state"]["diamonds"].GetInt(), 5);

  // Day 1 and the restarted day 1 paid 5 diamonds each, day 2 a crazy item;
  // the shop sells one more for 10.
  auto shopShot = dumped("shop");
  const rapidjson::Value& shop = shopShot["state"];
  EXPECT_STREQ(shop["screen"].GetString(), "shop");
  EXPECT_EQ(shop["tab"].GetInt(), 1);
  EXPECT_EQ(shop["diamonds"].GetInt(), 10);
  EXPECT_EQ(shop["crazyItems"].GetInt(), 1);
  auto boughtShot = dumped("bought");
  const rapidjson::Value& bought = boughtShot["state"];
  EXPECT_EQ(bought["diamonds"].GetInt(), 0);
  EXPECT_EQ(bought["crazyItems"].GetInt(), 2);

  EXPECT_EQ(storedInt("daily_reward_day"), 0);
  EXPECT_EQ(storedInt("daily_reward_get"), kStart + 4 * kDay);
  EXPECT_EQ(storedInt("diamond"), 0);
  EXPECT_EQ(storedInt("crazyItem"), 2);
  std::string analytics = readText(dir.file("save/analytics.jsonl"));
  EXPECT_NE(analytics.find("shop_fist"), std::string::npos);
  EXPECT_NE(analytics.find("\"buy\""), std::string::npos);
}

}  // namespace
