// Buying a locked pet from inside a level through the real executable: the
// build menu's question opens the shop over the paused level, the purchase
// is in the profile and the analytics, closing the shop leaves the level as
// it was, and after a restart of the game the pet builds.

#include <filesystem>
#include <sstream>

#include "building_test_support.h"
#include "tests/support/scripted_level.h"

namespace {

using building_test::BuildingTest;
using testing_support::TempDir;

constexpr int kSkeleton = 900;

std::string encipher(const std::string& plain) {
  const std::string& key = cipherKey();
  return Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()), key.data(),
                                   static_cast<int>(key.size()));
}

class HostShop : public BuildingTest {
 protected:
  void SetUp() override {
    BuildingTest::SetUp();
    if (HasFatalFailure()) return;
    // The shop's layouts, pictures and sheets, its catalogue and the texts
    // as the game ships them.
    namespace fs = std::filesystem;
    fs::path built(TW_ASSET_DIR);
    fs::copy(built / "UI", root.path() / "UI", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(built / "shop", root.path() / "shop", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* table : {"config/shop.dat", "config/language.dat"}) fs::copy_file(built / table, root.path() / table, fs::copy_options::overwrite_existing);
    engine::SettingsStore::instance().close();
    ASSERT_TRUE(testing_support::writeTutorialsSeenProfile(save.path().string()));
  }

  // Writes plain profile values into the save folder's store.
  void seedProfile(const std::vector<std::pair<std::string, std::string>>& values) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open(save.file("profile.db")));
    for (const auto& [key, value] : values) store.setString(encipher(key), encipher(value));
    store.close();
  }
  bool storedBool(const std::string& key) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    EXPECT_TRUE(store.open(save.file("profile.db")));
    bool value = UserManger::shareUserManger()->getKeyValuebool(key, false);
    store.close();
    return value;
  }

  // Runs level 0 with `script` and returns the named dumps.
  std::map<std::string, rapidjson::Document> run(const std::string& script, const std::vector<std::string>& dumps) {
    return testing_support::playLevelScript(root.path().string(), save.path().string(), 0, script, dumps);
  }

  static const rapidjson::Value* shopOf(const rapidjson::Document& shot) {
    const rapidjson::Value& state = shot["state"];
    if (!state.HasMember("panels")) return nullptr;
    for (const auto& panel : state["panels"].GetArray()) {
      if (panel.HasMember("screen") && std::string(panel["screen"].GetString()) == "shop") return &panel;
    }
    return nullptr;
  }

  TempDir save;
};

// Field cell (7, 3) opens the menu with kind 900 third, at (300, 200); the
// question's Yes is at (288, 116). In the shop the skeleton is the second
// row of the pets list, the buy button under the picture, close top right.
constexpr const char* kScript =
    "wait 1\n"
    "tap 300 140\nwait 0.3\n"
    "tap 300 200\nwait 0.8\n"
    "dump question.json\n"
    "tap 288 116\nwait 1\n"
    "dump shop.json\n"
    "tap 121 99\nwait 0.5\n"
    "tap 356 40\nwait 0.5\n"
    "dump bought.json\n"
    "tap 456 296\nwait 0.5\n"
    "dump closed.json\n";

TEST_F(HostShop, ALockedPetIsBoughtOverTheLevelAndBuildsAfterARestart) {
  seedProfile({{"diamond", "130"}});
  auto shots = run(kScript, {"question", "shop", "bought", "closed"});
  EXPECT_EQ(shopOf(shots["question"]), nullptr);
  EXPECT_TRUE(shots["question"]["state"]["paused"].GetBool());

  const rapidjson::Value* shop = shopOf(shots["shop"]);
  ASSERT_NE(shop, nullptr) << "Yes opens the shop over the level";
  EXPECT_EQ((*shop)["tab"].GetInt(), 0);
  EXPECT_EQ((*shop)["diamonds"].GetInt(), 130);
  EXPECT_EQ((*shop)["items"].Size(), 2u);

  const rapidjson::Value* bought = shopOf(shots["bought"]);
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ((*bought)["selected"].GetInt(), 0);
  EXPECT_EQ((*bought)["diamonds"].GetInt(), 10);
  EXPECT_FALSE((*bought)["items"][0]["canBuy"].GetBool());

  const rapidjson::Value& closed = shots["closed"]["state"];
  EXPECT_EQ(shopOf(shots["closed"]), nullptr);
  EXPECT_TRUE(closed["paused"].GetBool()) << "the level stays paused under the shop";
  EXPECT_EQ(closed["towers"].Size(), 0u);
  EXPECT_EQ(closed["gold"].GetInt(), 300);

  EXPECT_TRUE(storedBool("foreverSkeleton"));
  std::string analytics = testing_support::readText(save.file("analytics.jsonl"));
  EXPECT_NE(analytics.find("\"buy\""), std::string::npos) << analytics;
  EXPECT_NE(analytics.find("charge0"), std::string::npos) << analytics;

  // A new process: the skeleton is no longer locked and builds at once.
  auto again = run("wait 1\ntap 300 140\nwait 0.3\ntap 300 200\nwait 0.5\ndump built.json\n", {"built"});
  const rapidjson::Value& built = again["built"]["state"];
  ASSERT_EQ(built["towers"].Size(), 1u);
  EXPECT_EQ(built["towers"][0]["kind"].GetInt(), kSkeleton);
  EXPECT_FALSE(built["paused"].GetBool());
}

}  // namespace
