// Building through the real executable, headless: taps at the cells and
// menu places of the field, and the battle's `dump` after each step.

#include <filesystem>
#include <functional>
#include <set>

#include "building_test_support.h"
#include "engine/render/tile_map.h"
#include "tests/support/scripted_level.h"

namespace {

using building_test::BuildingTest;
using engine::Vec2;
using testing_support::TempDir;

// Runs `script` on `level` of the asset root and returns the named dumps.
std::map<std::string, rapidjson::Document> runScript(const std::string& assets, int level, const std::string& script,
                                                     const std::vector<std::string>& dumps) {
  TempDir dir;
  EXPECT_TRUE(testing_support::writeTutorialsSeenProfile(dir.path().string()));
  return testing_support::playLevelScript(assets, dir.path().string(), level, script, dumps);
}

std::string tapAt(Vec2 p) { return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }

// Every node of a snapshot's scene tree.
void walk(const rapidjson::Value& node, const std::function<void(const rapidjson::Value&)>& visit) {
  visit(node);
  if (!node.HasMember("children")) return;
  for (const auto& child : node["children"].GetArray()) walk(child, visit);
}

// The centres of the visible build buttons, by tower kind.
std::map<int, Vec2> buildButtonCentres(const rapidjson::Document& shot) {
  std::map<int, Vec2> centres;
  walk(shot["scene"], [&](const rapidjson::Value& node) {
    if (std::string(node["type"].GetString()) != "btnUpgrade" || !node["visible"].GetBool()) return;
    const auto& box = node["box"];
    centres[node["tag"].GetInt()] = {box[0].GetFloat() + box[2].GetFloat() / 2, box[1].GetFloat() + box[3].GetFloat() / 2};
  });
  return centres;
}

TEST_F(BuildingTest, TheRealHostBuildsUpgradesAndSellsThroughTapsAndLeaksCostLives) {
  // Cell (7, 3): the menu's first button is at x 180, its row at y 200;
  // kind 200 is the second button. The tower's ring opens around it with
  // the upgrade button 43 above and the sale 53 below.
  const Vec2 cell{300, 140};
  std::string script = "wait 1\n" + tapAt({20, 140}) + "wait 0.1\ndump path.json\n" + tapAt({20, 20}) +
                       "wait 0.1\ndump forbidden.json\n" + tapAt(cell) + "wait 0.3\ndump menu.json\n" +
                       tapAt({240, 200}) + "wait 0.3\ndump built.json\n" + tapAt(cell) + "wait 0.3\n" +
                       tapAt({303, 183}) + "wait 0.5\ndump upgraded.json\n" + tapAt(cell) + "wait 0.3\n" +
                       tapAt({303, 87}) + "wait 0.6\ndump sold.json\nwait 7\ndump leaked.json\n";
  auto shots = runScript(root.path().string(), 0, script,
                         {"path", "forbidden", "menu", "built", "upgraded", "sold", "leaked"});
  for (const char* refused : {"path", "forbidden"}) {
    EXPECT_FALSE(shots[refused]["state"]["buildMenuOpen"].GetBool()) << refused;
    EXPECT_TRUE(buildButtonCentres(shots[refused]).empty()) << refused;
  }

  const auto& menu = shots["menu"];
  EXPECT_TRUE(menu["state"]["buildMenuOpen"].GetBool());
  std::map<int, Vec2> centres = buildButtonCentres(menu);
  ASSERT_EQ(centres.size(), 5u);
  std::vector<int> kinds{100, 200, 900, 1000, 9001};
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_NEAR(centres[kinds[i]].x, 180 + 60.0f * i, 0.5) << kinds[i];
    EXPECT_NEAR(centres[kinds[i]].y, 200, 0.5) << kinds[i];
  }

  const auto& built = shots["built"]["state"];
  EXPECT_EQ(built["gold"].GetInt(), 150);
  ASSERT_EQ(built["towers"].Size(), 1u);
  EXPECT_EQ(built["towers"][0]["kind"].GetInt(), 200);
  EXPECT_EQ(battle_test::pointOf(built["towers"][0]["position"]), cell);
  EXPECT_FALSE(built["buildMenuOpen"].GetBool());
  EXPECT_TRUE(buildButtonCentres(shots["built"]).empty());

  const auto& upgraded = shots["upgraded"]["state"];
  EXPECT_EQ(upgraded["gold"].GetInt(), 50) << "the second level costs 100";
  ASSERT_EQ(upgraded["towers"].Size(), 1u);
  EXPECT_EQ(upgraded["towers"][0]["level"].GetInt(), 1);

  const auto& sold = shots["sold"]["state"];
  EXPECT_EQ(sold["gold"].GetInt(), 110) << "the second level refunds 60";
  EXPECT_EQ(sold["towers"].Size(), 0u);

  // Both monsters of the first wave have left by the exit, two lives each,
  // and the second wave has not reached it yet.
  const auto& leaked = shots["leaked"]["state"];
  EXPECT_EQ(leaked["lives"].GetInt(), 6);
  EXPECT_EQ(leaked["gold"].GetInt(), 110);
  EXPECT_FALSE(leaked["gameOver"].GetBool());
}

TEST_F(BuildingTest, TheRealHostBuildsAnAffordableKindOnlyAndCollectsNoOrbThatIsNotThere) {
  // Gold 300: the assembly (200) is built, then kind 200 (150) is refused.
  const Vec2 first{300, 140}, second{140, 60};
  std::string script = "wait 1\n" + tapAt(first) + "wait 0.3\n" + tapAt({420, 200}) + "wait 0.3\n" +
                       tapAt(second) + "wait 0.3\n" + tapAt({110, 120}) + "wait 0.3\ndump refused.json\n";
  auto shots = runScript(root.path().string(), 0, script, {"refused"});
  const auto& s = shots["refused"]["state"];
  EXPECT_EQ(s["gold"].GetInt(), 100);
  ASSERT_EQ(s["towers"].Size(), 1u);
  EXPECT_EQ(s["towers"][0]["kind"].GetInt(), 300) << "the assembly's member";
  EXPECT_TRUE(s["buildMenuOpen"].GetBool()) << "an unaffordable build leaves the menu open";
  EXPECT_EQ(s["drops"].GetInt(), 0);
}

// A campaign level: the first free cell in the middle rows opens the menu
// where the layout says and building there costs the first kind's price.
TEST(CampaignBuilding, ALevelOfTheCampaignBuildsOnAFreeCellAndRefusesThePath) {
  const std::string assets = TW_ASSET_DIR;
  if (!std::filesystem::exists(assets + "/config/level.dat")) GTEST_SKIP() << "the campaign is not built";
  const int level = 5;
  auto start = runScript(assets, level, "wait 4\ndump start.json\n", {"start"});
  const auto& begin = start["start"]["state"];
  ASSERT_FALSE(begin["paused"].GetBool());

  // Free cells: no path tile, no obstacle, no tower, no "none" area.
  engine::FileSystem::instance().setAssetRoot(assets);
  engine::RefPtr<engine::TileMap> map(engine::TileMap::create("map/" + std::to_string(level) + ".tmx"));
  ASSERT_NE(map->layer("path"), nullptr);
  std::set<std::pair<int, int>> taken;
  for (int c = 0; c < 12; ++c) {
    for (int r = 0; r < 8; ++r) {
      if (map->layer("path")->gidAt(c, 7 - r) || (map->layer("block") && map->layer("block")->gidAt(c, 7 - r))) {
        taken.insert({c, r});
      }
    }
  }
  for (const auto& tower : begin["towers"].GetArray()) {
    Vec2 p = battle_test::pointOf(tower["position"]);
    taken.insert({static_cast<int>(p.x / 40), static_cast<int>(p.y / 40)});
  }
  auto forbidden = [&](Vec2 p) {
    for (const engine::MapObject& o : map->objects("logic")) {
      if (o.name == "none" && engine::Rect(o.x, o.y, o.width + 1, o.height + 1).contains(p)) return true;
    }
    return false;
  };
  Vec2 free{-1, -1}, path{-1, -1};
  for (int r = 2; r <= 4 && free.x < 0; ++r) {
    for (int c = 3; c <= 8 && free.x < 0; ++c) {
      Vec2 p{c * 40.0f + 20, r * 40.0f + 20};
      if (!taken.count({c, r}) && !forbidden(p)) free = p;
    }
  }
  // A path cell in the middle rows, clear of the HUD's buttons along the edges.
  for (int c = 0; c < 12 && path.x < 0; ++c) {
    for (int r = 2; r <= 5 && path.x < 0; ++r) {
      if (map->layer("path")->gidAt(c, 7 - r)) path = {c * 40.0f + 20, r * 40.0f + 20};
    }
  }
  ASSERT_GE(free.x, 0) << "no free cell in the middle of level " << level;
  ASSERT_GE(path.x, 0);

  // A middle cell: the row is one cell and a half above, the first button
  // 30 × kinds left of the cursor plus 30.
  const int kinds = 3;
  const Vec2 firstButton{free.x - 30.0f * kinds + 30, free.y + 60};
  std::string script = "wait 4\n" + tapAt(path) + "wait 0.3\ndump path.json\n" + tapAt(free) +
                       "wait 0.3\ndump menu.json\n" + tapAt(firstButton) + "wait 0.3\ndump built.json\n";
  auto shots = runScript(assets, level, script, {"path", "menu", "built"});
  EXPECT_FALSE(shots["path"]["state"]["buildMenuOpen"].GetBool());
  std::map<int, Vec2> centres = buildButtonCentres(shots["menu"]);
  ASSERT_EQ(centres.size(), static_cast<size_t>(kinds));
  EXPECT_NEAR(centres[100].x, firstButton.x, 0.5);
  EXPECT_NEAR(centres[100].y, firstButton.y, 0.5);
  const auto& built = shots["built"]["state"];
  EXPECT_EQ(built["towers"].Size(), begin["towers"].Size() + 1);
  EXPECT_EQ(built["gold"].GetInt(), shots["menu"]["state"]["gold"].GetInt() - 100) << "kind 100 costs 100";
}

}  // namespace
