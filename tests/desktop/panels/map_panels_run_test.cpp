// The world map's panels through the real executable, headless, with
// profiles prepared in the real store: a level without hearts opens the
// hearts panel, whose countdown follows the clock to the second and whose
// refill takes diamonds (or says they are short); a star-locked level opens
// the lock panel with its stars; the achievement button leads to the
// achievement screen and back.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "engine/platform/settings_store.h"
#include "game/data/user_manger.h"
#include "panel_run_support.h"
#include "support/host_process.h"

namespace {

using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;
using namespace panel_run;

constexpr int kNow = 1766570000;
constexpr const char* kToTheMap = "wait 5.5\ntap 240 160\nwait 0.5\n";
constexpr int kRefillTag = 725;
constexpr int kHeartsCloseTag = 719;
constexpr int kNoticeOkTag = 1264;
constexpr int kAchievementButtonTag = 672;
constexpr int kAchievementBackTag = 1271;
constexpr int kLockedLevel = 28;  // needs 34 stars

class MapPanelsRun : public ::testing::Test {
 protected:
  // Writes the profile the run starts from, through the game's own store;
  // today's daily reward is already collected, so the map opens bare.
  void prepareProfile(const std::function<void(UserManger&)>& fill) {
    std::filesystem::create_directories(dir.file("save"));
    ASSERT_TRUE(engine::SettingsStore::instance().open(dir.file("save/profile.db")));
    UserManger* user = UserManger::shareUserManger();
    user->loadFromStore();
    user->setDailyRewardTime(kNow);
    fill(*user);
    engine::SettingsStore::instance().close();
  }
  void play(const std::string& lines) {
    writeText(dir.file("script.txt"), std::string(kToTheMap) + lines + "quit\n");
    testing_support::HostRun run = testing_support::runHost(
        {"--headless", "--save-dir", dir.file("save"), "--log", dir.file("run.log"), "--now",
         std::to_string(kNow), "--script", dir.file("script.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  rapidjson::Document dumped(const std::string& name) {
    rapidjson::Document doc = readDump(dir.file(name));
    EXPECT_TRUE(doc.IsObject()) << name;
    return doc;
  }
  // Reaches the map with no hearts, the period of the next one started
  // 1190 s ago, and opens the hearts panel from level 1's node.
  std::string openHearts(int diamonds) {
    prepareProfile([diamonds](UserManger& user) {
      user.setLovingHeartCount(0);
      user.setLovingHearTime(kNow - 1190);
      user.updateDiamond(diamonds - user.getItemCountByID(0));
    });
    play("dump map.json\n");
    return tapAt(withTag(dumped("map.json")["scene"], "MyControlButton", 0)) + "wait 1\n";
  }

  TempDir dir;
};

TEST_F(MapPanelsRun, WithoutHeartsTheCountdownRunsToTheSecondAndCreditsTheHeart) {
  std::string open = openHearts(0);
  play(open + "dump open.json\nadvance-clock 11\nwait 0.1\ndump heart.json\n");
  rapidjson::Document first = dumped("open.json");
  const Node* hearts = panelState(first, "hearts");
  ASSERT_NE(hearts, nullptr) << "no hearts: the node opens the hearts panel, not the level";
  EXPECT_STREQ((*hearts)["countdown"].GetString(), "00:10");
  EXPECT_EQ((*hearts)["price"].GetInt(), 60);
  EXPECT_STREQ(first["state"]["screen"].GetString(), "worldMap");

  rapidjson::Document later = dumped("heart.json");
  EXPECT_STREQ((*panelState(later, "hearts"))["countdown"].GetString(), "19:59");
  EXPECT_EQ(later["state"]["hearts"].GetInt(), 1);
}

TEST_F(MapPanelsRun, TheRefillTakesSixtyDiamondsForFiveHearts) {
  std::string open = openHearts(60);
  play(open + "dump open.json\n");
  std::string refill = tapAt(withTag(dumped("open.json")["scene"], "Button", kRefillTag));
  play(open + refill + "wait 0.05\n" + refill + "wait 1\ndump after.json\n");
  rapidjson::Document after = dumped("after.json");
  EXPECT_EQ(panelState(after, "hearts"), nullptr);
  EXPECT_EQ(after["state"]["hearts"].GetInt(), 5);
  EXPECT_EQ(after["state"]["diamonds"].GetInt(), 0);
}

TEST_F(MapPanelsRun, TooFewDiamondsAreRefusedWithANoticeAndNothingChanges) {
  std::string open = openHearts(59);
  play(open + "dump open.json\n");
  rapidjson::Document opened = dumped("open.json");
  const Node& scene = opened["scene"];
  std::string refill = tapAt(withTag(scene, "Button", kRefillTag));
  std::string close = tapAt(withTag(scene, "Button", kHeartsCloseTag));
  play(open + refill + "wait 1\ndump notice.json\n");
  rapidjson::Document notice = dumped("notice.json");
  EXPECT_NE(findNode(notice["scene"], [](const Node& n) { return std::string("NorDialog") == n["type"].GetString(); }),
            nullptr);
  std::string ok = tapAt(withTag(notice["scene"], "Button", kNoticeOkTag));
  play(open + refill + "wait 1\n" + ok + "wait 1\ndump back.json\n" + close + "wait 1\ndump closed.json\n");
  rapidjson::Document back = dumped("back.json");
  ASSERT_NE(panelState(back, "hearts"), nullptr) << "the hearts panel stays after the notice";
  EXPECT_EQ(back["state"]["diamonds"].GetInt(), 59);
  EXPECT_EQ(back["state"]["hearts"].GetInt(), 0);
  rapidjson::Document closed = dumped("closed.json");
  EXPECT_EQ(panelState(closed, "hearts"), nullptr);
  EXPECT_EQ(closed["state"]["hearts"].GetInt(), 0);
}

TEST_F(MapPanelsRun, AStarLockedLevelShowsTheStarsCollectedAndNeeded) {
  // Levels 0 to 27 won with one star each; level 28 reached, with no stars.
  prepareProfile([](UserManger& user) {
    for (int level = 0; level < kLockedLevel; ++level) user.setLevelOpenStars(level, 1);
    user.setLevelOpenStars(kLockedLevel, 0);
  });
  // Scroll until the locked node is well inside the screen.
  std::string drags, drag = "drag 400 150 100 150 0.5\nwait 2\n";
  const Node* node = nullptr;
  rapidjson::Document map;
  for (int tries = 0; tries < 8; ++tries) {
    play(drags + "dump map.json\n");
    map = dumped("map.json");
    node = withTag(map["scene"], "MyControlButton", kLockedLevel);
    ASSERT_NE(node, nullptr);
    float x = (*node)["box"][0].GetFloat() + (*node)["box"][2].GetFloat() / 2;
    if (x > 40 && x < 440) break;
    drags += drag;
  }
  play(drags + tapAt(node) + "wait 1\ndump lock.json\n");
  rapidjson::Document lock = dumped("lock.json");
  const Node* panel = panelState(lock, "lock");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((*panel)["level"].GetInt(), kLockedLevel);
  EXPECT_EQ((*panel)["stars"].GetInt(), 28);
  EXPECT_EQ((*panel)["need"].GetInt(), 34);
  EXPECT_STREQ(lock["state"]["screen"].GetString(), "worldMap") << "the level does not start";
}

TEST_F(MapPanelsRun, TheAchievementButtonLeadsToTheAchievementsAndBack) {
  prepareProfile([](UserManger&) {});
  play("dump map.json\n");
  std::string toAchievements = tapAt(withTag(dumped("map.json")["scene"], "Button", kAchievementButtonTag));
  play(toAchievements + "wait 0.5\ndump achievements.json\n");
  rapidjson::Document screen = dumped("achievements.json");
  ASSERT_STREQ(screen["state"]["screen"].GetString(), "achievements");
  EXPECT_EQ(screen["state"]["tab"].GetInt(), 0);
  EXPECT_EQ(screen["state"]["points"].GetInt(), 0);
  EXPECT_GT(screen["state"]["shown"].Size(), 0u) << "a fresh player has achievements in progress";
  std::string back = tapAt(withTag(screen["scene"], "Button", kAchievementBackTag));
  play(toAchievements + "wait 0.5\n" + back + "wait 0.5\ndump map2.json\n");
  EXPECT_STREQ(dumped("map2.json")["state"]["screen"].GetString(), "worldMap");
  EXPECT_EQ(readText(dir.file("run.log")).find("missing"), std::string::npos) << "every picture is there";
}

}  // namespace
