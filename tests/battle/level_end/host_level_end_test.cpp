// A level played to its end through the real executable, headless: the
// result panel in the snapshot, its button back to the map, and the profile
// the game leaves behind.

#include <functional>

#include "level_end_test_support.h"
#include "tests/support/scripted_level.h"

namespace {

using namespace level_end_test;
using testing_support::TempDir;

// Two folders feed each run: root holds the made assets and save holds the profile. Since save
// outlives a single run, a second run in the same test starts from the progress the first one
// left.
class HostLevelEnd : public LevelEndTest {
 protected:
  void SetUp() override {
    LevelEndTest::SetUp();
    // An ASSERT in the base SetUp only leaves that function, so the failure has to be checked here
    // before going on.
    if (HasFatalFailure()) return;
    // The settings store is shared by the whole process. It is closed here so that the save
    // folder's profile can be written, and later opened by readProfile.
    engine::SettingsStore::instance().close();
    ASSERT_TRUE(testing_support::writeTutorialsSeenProfile(save.path().string()));
  }

  std::map<std::string, rapidjson::Document> run(int level, const std::string& script,
                                                 const std::vector<std::string>& dumps) {
    return testing_support::playLevelScript(root.path().string(), save.path().string(), level, script, dumps);
  }

  // The profile the run left, read through the game's own profile code.
  void readProfile(const std::function<void()>& read) {
    ASSERT_TRUE(engine::SettingsStore::instance().open(save.file("profile.db")));
    // The manager is a singleton that outlives the runs, so it has to load again after each open;
    // the checks would otherwise see values from memory.
    user()->loadFromStore();
    read();
    engine::SettingsStore::instance().close();
  }

  // The pointer leads into the shot's own document and is good only as long as that document
  // lives. Null means no panel of that kind.
  static const rapidjson::Value* panelOf(const rapidjson::Document& shot, const std::string& kind) {
    const rapidjson::Value& state = shot["state"];
    if (!state.HasMember("panels")) return nullptr;
    for (const auto& panel : state["panels"].GetArray()) {
      if (panel.HasMember("panel") && panel["panel"].GetString() == kind) return &panel;
    }
    return nullptr;
  }

  // The centre of the node with `tag` in a snapshot's tree, as "X Y".
  static std::string centreOfTag(const rapidjson::Value& node, int tag) {
    // A hidden node with the tag does not match, but its children are still searched. A box of
    // [100, 40, 60, 20] gives x 100 + 30 = 130 and y 40 + 10 = 50.
    if (node["tag"].GetInt() == tag && node["visible"].GetBool()) {
      const auto& box = node["box"];
      return std::to_string(box[0].GetDouble() + box[2].GetDouble() / 2) + " " +
             std::to_string(box[1].GetDouble() + box[3].GetDouble() / 2);
    }
    for (const auto& child : node["children"].GetArray()) {
      std::string found = centreOfTag(child, tag);
      if (!found.empty()) return found;
    }
    return "";
  }

  TempDir save;
};

TEST_F(HostLevelEnd, AWonLevelShowsItsStarsLeadsBackToTheMapAndIsKeptInTheProfile) {
  auto shots = run(kWonAtOnce, "wait 10\ndump won.json\n", {"won"});
  const rapidjson::Document& won = shots["won"];
  EXPECT_STREQ(won["state"]["result"].GetString(), "won");
  const rapidjson::Value* panel = panelOf(won, "success");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE((*panel)["beforeLevel"].GetBool());
  EXPECT_EQ((*panel)["stars"].GetInt(), 2);
  // Kept as a string, because the second run replaces shots and with it the document that won and
  // panel point into.
  std::string back = centreOfTag(won["scene"], 563);
  ASSERT_FALSE(back.empty());

  readProfile([] {
    EXPECT_EQ(user()->getLevelOpenStars(kWonAtOnce), 2);
    // Bits 0 and 1 are the first two tasks, paying 1 + 2 = 3 diamonds; the obstacles still stand,
    // so bit 2 stays clear.
    EXPECT_EQ(tasks()->getLevelTaskStatus(kWonAtOnce), 0b011);
    EXPECT_EQ(user()->getItemCountByID(0), 3);
    EXPECT_EQ(user()->getLevelOpenStars(kWonAtOnce + 1), 0);
    EXPECT_TRUE(user()->is10heartLife(kWonAtOnce));
    EXPECT_FALSE(user()->inGame());
    EXPECT_EQ(user()->getLoveingheartCount(), 5);
  });

  // Played again, the same tasks pay nothing; back goes to the map.
  shots = run(kWonAtOnce, "wait 10\ntap " + back + "\nwait 0.4\ndump left.json\n", {"left"});
  EXPECT_STREQ(shots["left"]["state"]["screen"].GetString(), "loading");
  EXPECT_EQ(shots["left"]["state"]["level"].GetInt(), -1);
  readProfile([] {
    EXPECT_EQ(user()->getItemCountByID(0), 3);
    EXPECT_TRUE(user()->isPassLevelBefore(kWonAtOnce));
  });
}

TEST_F(HostLevelEnd, ALostLevelShowsTheFailPanelAndCostsOneHeart) {
  auto shots = run(kAllLeak, "wait 25\ndump lost.json\n", {"lost"});
  const rapidjson::Document& lost = shots["lost"];
  EXPECT_STREQ(lost["state"]["result"].GetString(), "lost");
  EXPECT_EQ(lost["state"]["lives"].GetInt(), 0);
  const rapidjson::Value* panel = panelOf(lost, "fail");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE((*panel)["buttonsLive"].GetBool());
  readProfile([] {
    EXPECT_EQ(user()->getLoveingheartCount(), 4);
    EXPECT_FALSE(user()->inGame()) << "the next start charges no second heart";
    // -1 is a level that was never opened, where 0 would be open without stars.
    EXPECT_EQ(user()->getLevelOpenStars(kAllLeak), -1);
    EXPECT_EQ(tasks()->getLevelTaskStatus(kAllLeak), 0);
  });
}

}  // namespace
