// The pause menu over a level, through the real executable, headless:
// continue resumes play once; restart and leave are asked first and charge
// one heart only after a yes, none after a no; with a single heart restart
// opens the hearts panel instead; the music button switches back and forth.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/settings_store.h"
#include "game/data/user_manger.h"
#include "panel_run_support.h"
#include "support/host_process.h"
#include "support/seen_tutorials.h"

namespace {

using namespace panel_run;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

constexpr int kNow = 1766570000;
constexpr const char* kOpenMenu = "wait 3\nkey back\nwait 1\n";
constexpr int kContinueTag = 176, kRestartTag = 177, kExitTag = 178;
constexpr int kYesTag = 1126, kNoTag = 1125;

// Every run quits in the middle of the level, which the next start charges
// a heart for; each run that counts starts from a freshly written profile.
class PauseMenuRun : public ::testing::Test {
 protected:
  void prepareHearts(int hearts) {
    std::filesystem::create_directories(dir.file("save"));
    ASSERT_TRUE(engine::SettingsStore::instance().open(dir.file("save/profile.db")));
    UserManger* user = UserManger::shareUserManger();
    user->loadFromStore();
    user->setLovingHeartCount(hearts);
    user->setLovingHearTime(kNow);
    user->setInGame(false);
    testing_support::markTutorialsSeen();
    engine::SettingsStore::instance().close();
  }
  // Plays level 0 with the menu open, then `lines`.
  void play(const std::string& lines) {
    writeText(dir.file("script.txt"), std::string(kOpenMenu) + lines + "quit\n");
    testing_support::HostRun run = testing_support::runHost(
        {"--headless", "--save-dir", dir.file("save"), "--now", std::to_string(kNow), "--level", "0", "--script",
         dir.file("script.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  rapidjson::Document dumped(const std::string& name) {
    rapidjson::Document doc = readDump(dir.file(name));
    EXPECT_TRUE(doc.IsObject()) << name;
    return doc;
  }
  // The tap on a button of the menu (or of the question over it), found in
  // a first run with that many hearts.
  std::string tapOn(int hearts, const std::string& before, int tag) {
    prepareHearts(hearts);
    play(before + "dump find.json\n");
    return tapAt(withTag(dumped("find.json")["scene"], "Button", tag));
  }
  // Read straight from the store, before any start could charge for the run.
  int storedHearts() {
    engine::SettingsStore::instance().open(dir.file("save/profile.db"));
    int hearts = UserManger::shareUserManger()->getKeyValueInt("heartLeftCount", -1);
    engine::SettingsStore::instance().close();
    return hearts;
  }

  TempDir dir;
};

TEST_F(PauseMenuRun, ContinueTappedTwiceResumesPlayOnce) {
  prepareHearts(5);
  play("dump open.json\n");
  rapidjson::Document open = dumped("open.json");
  ASSERT_NE(panelState(open, "menu"), nullptr);
  EXPECT_TRUE(open["state"]["menu"].GetBool());
  EXPECT_TRUE(open["state"]["paused"].GetBool());
  std::string resume = tapAt(withTag(open["scene"], "Button", kContinueTag));
  play(resume + "wait 0.05\n" + resume + "wait 1\ndump resumed.json\n");
  rapidjson::Document resumed = dumped("resumed.json");
  EXPECT_EQ(panelState(resumed, "menu"), nullptr);
  EXPECT_FALSE(resumed["state"]["menu"].GetBool());
  EXPECT_FALSE(resumed["state"]["paused"].GetBool());
  EXPECT_EQ(findType(resumed["scene"], "ColorLayer"), nullptr) << "the mask went with the menu";
}

TEST_F(PauseMenuRun, RestartChargesOneHeartOnlyAfterYes) {
  std::string restart = tapOn(2, "", kRestartTag);
  std::string no = tapOn(2, restart + "wait 1\n", kNoTag);
  std::string yes = tapOn(2, restart + "wait 1\n", kYesTag);
  prepareHearts(2);
  play(restart + "wait 1\n" + no + "wait 1\ndump no.json\n");
  EXPECT_NE(panelState(dumped("no.json"), "menu"), nullptr) << "No leaves the menu up";
  EXPECT_EQ(storedHearts(), 2);

  prepareHearts(2);
  play(restart + "wait 1\n" + yes + "wait 0.6\ndump restarting.json\n");
  rapidjson::Document restarting = dumped("restarting.json");
  EXPECT_STREQ(restarting["state"]["screen"].GetString(), "loading");
  EXPECT_EQ(restarting["state"]["level"].GetInt(), 0) << "the same level again";
  EXPECT_EQ(storedHearts(), 1);
}

TEST_F(PauseMenuRun, WithOneHeartRestartOpensTheHeartsPanelInstead) {
  std::string restart = tapOn(1, "", kRestartTag);
  prepareHearts(1);
  play(restart + "wait 1\ndump hearts.json\n");
  rapidjson::Document hearts = dumped("hearts.json");
  EXPECT_NE(panelState(hearts, "hearts"), nullptr);
  EXPECT_EQ(findType(hearts["scene"], "ChooseDialog"), nullptr) << "nothing is asked";
  EXPECT_EQ(storedHearts(), 1);
}

TEST_F(PauseMenuRun, LeavingWithTheLastHeartGoesToTheMapWithNone) {
  std::string leave = tapOn(1, "", kExitTag);
  std::string yes = tapOn(1, leave + "wait 1\n", kYesTag);
  prepareHearts(1);
  play(leave + "wait 1\n" + yes + "wait 0.6\ndump leaving.json\n");
  rapidjson::Document leaving = dumped("leaving.json");
  EXPECT_STREQ(leaving["state"]["screen"].GetString(), "loading");
  EXPECT_EQ(leaving["state"]["level"].GetInt(), -1) << "back to the world map";
  EXPECT_EQ(storedHearts(), 0);
}

TEST_F(PauseMenuRun, LeaveAnsweredNoKeepsTheMenuAndEveryHeart) {
  std::string leave = tapOn(2, "", kExitTag);
  std::string no = tapOn(2, leave + "wait 1\n", kNoTag);
  prepareHearts(2);
  play(leave + "wait 1\n" + no + "wait 1\ndump no.json\n");
  rapidjson::Document answered = dumped("no.json");
  const Node* menu = panelState(answered, "menu");
  ASSERT_NE(menu, nullptr) << "No leaves the menu up";
  EXPECT_FALSE((*menu)["closing"].GetBool());
  EXPECT_EQ(findType(answered["scene"], "ChooseDialog"), nullptr) << "the question is gone";
  EXPECT_EQ(storedHearts(), 2);
}

TEST_F(PauseMenuRun, TheMusicButtonSwitchesBackAndForth) {
  prepareHearts(5);
  play("dump open.json\n");
  std::string music = tapAt(findNode(dumped("open.json")["scene"], [](const Node& n) {
    return std::string("music") == n["name"].GetString() && std::string("PushButton") == n["type"].GetString();
  }));
  play(music + "wait 0.2\ndump off.json\n" + music + "wait 0.2\ndump on.json\n");
  rapidjson::Document off = dumped("off.json"), on = dumped("on.json");
  ASSERT_NE(panelState(off, "menu"), nullptr);
  ASSERT_NE(panelState(on, "menu"), nullptr);
  EXPECT_FALSE((*panelState(off, "menu"))["musicOn"].GetBool());
  EXPECT_TRUE((*panelState(on, "menu"))["musicOn"].GetBool());
}

}  // namespace
