// Gift balls, props and the UFO in the real executable, headless, on the
// campaign's levels: a script finds a gift ball and its button in the
// snapshot's scene, opens it, and the battle's state shows the result; a
// script taps the thief prop's button and a thief walks; a UFO level
// reports its UFO resting over door 1.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>

#include "support/host_process.h"
#include "support/live_host.h"

namespace {

using testing_support::TempDir;

constexpr int kGiftLevel = 8, kUfoLevel = 20;
// The level that opens the thief prop, and its button's tag.
constexpr int kThiefLevel = 13, kThiefButton = 712;

bool campaignBuilt() { return std::filesystem::exists(std::string(TW_ASSET_DIR) + "/config/level.dat"); }

rapidjson::Document play(const TempDir& dir, int level, const std::string& script) {
  testing_support::writeText(dir.file("play.txt"), script + "dump last.json\nquit\n");
  auto run = testing_support::runHost({"--headless", "--seed", "3", "--assets", TW_ASSET_DIR, "--save-dir",
                                       dir.path().string(), "--level", std::to_string(level), "--script",
                                       dir.file("play.txt")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  rapidjson::Document dump;
  dump.Parse(testing_support::readText(dir.file("last.json")).c_str());
  return dump;
}

// The centre of the first node of a type (or with a tag) in the scene, as "X Y".
std::string centreOf(const rapidjson::Value& node, const std::string& type, int tag = -1) {
  if (tag == -1 ? node["type"].GetString() == type : node["tag"].GetInt() == tag) {
    const auto& box = node["box"];
    return std::to_string(box[0].GetDouble() + box[2].GetDouble() / 2) + " " +
           std::to_string(box[1].GetDouble() + box[3].GetDouble() / 2);
  }
  for (const auto& child : node["children"].GetArray()) {
    std::string found = centreOf(child, type, tag);
    if (!found.empty()) return found;
  }
  return "";
}

TEST(PropsHostRun, ScriptOpensTheGiftBallItFindsInTheScene) {
  if (!campaignBuilt()) GTEST_SKIP() << "the campaign is not built";
  TempDir dir;
  rapidjson::Document before = play(dir, kGiftLevel, "wait 5\n");
  ASSERT_TRUE(before.IsObject());
  const auto& state = before["state"];
  ASSERT_EQ(state["giftBalls"].GetInt(), 1);
  const std::string ball = centreOf(before["scene"], "slickball");
  const std::string button = centreOf(before["scene"], "btnUpgrade");
  ASSERT_FALSE(ball.empty());
  ASSERT_FALSE(button.empty());

  rapidjson::Document after = play(dir, kGiftLevel, "wait 5\ntap " + ball + "\ntap " + button + "\nwait 1\n");
  ASSERT_TRUE(after.IsObject());
  const auto& opened = after["state"];
  EXPECT_EQ(opened["giftBalls"].GetInt(), 0);
  // 200 gold paid; the ball held 300 gold, an orb or a pet.
  const int goldBack = opened["gold"].GetInt() - (state["gold"].GetInt() - 200);
  const int orbs = opened["drops"].GetInt() - state["drops"].GetInt();
  const int pets = static_cast<int>(opened["towers"].Size() - state["towers"].Size());
  EXPECT_EQ((goldBack == 300) + (orbs == 1) + (pets == 1), 1)
      << "gold back " << goldBack << ", orbs " << orbs << ", pets " << pets;
}

// The level brings the thief prop with its card, which the player closes first.
TEST(PropsHostRun, ScriptFiresTheThiefPropFromItsButton) {
  if (!campaignBuilt()) GTEST_SKIP() << "the campaign is not built";
  TempDir dir;
  testing_support::LiveHost host(dir, {"--seed", "3", "--level", std::to_string(kThiefLevel)});
  ASSERT_TRUE(testing_support::closeStartCards(host)) << testing_support::readText(host.outputFile());
  const rapidjson::Document* before = host.snapshotAfter(3);
  ASSERT_NE(before, nullptr);
  const auto& thiefSkill = (*before)["state"]["hud"]["skills"][3];
  ASSERT_TRUE(thiefSkill["available"].GetBool()) << "this level opens it, with its free charge";
  const int charges = thiefSkill["charges"].GetInt();
  const std::string button = centreOf((*before)["scene"], "", kThiefButton);
  ASSERT_FALSE(button.empty());

  host.send("tap " + button);
  const rapidjson::Document* after = host.snapshotAfter(0.5);
  ASSERT_NE(after, nullptr);
  const auto& state = (*after)["state"];
  EXPECT_EQ(state["thieves"].GetInt(), 1);
  const auto& used = state["hud"]["skills"][3];
  EXPECT_EQ(used["charges"].GetInt(), charges - 1);
  EXPECT_TRUE(used["coolingDown"].GetBool());
  EXPECT_FALSE(used["available"].GetBool());
  int thieves = 0;
  for (const auto& monster : state["monsters"].GetArray()) thieves += monster["kind"].GetInt() == 10;
  EXPECT_EQ(thieves, 1);
}

TEST(PropsHostRun, UfoLevelReportsItsUfoOverDoorOne) {
  if (!campaignBuilt()) GTEST_SKIP() << "the campaign is not built";
  TempDir dir;
  rapidjson::Document dump = play(dir, kUfoLevel, "wait 5\n");
  ASSERT_TRUE(dump.IsObject());
  const auto& state = dump["state"];
  ASSERT_TRUE(state["ufo"].IsObject());
  EXPECT_EQ(state["ufo"]["door"].GetInt(), 1);
  EXPECT_STREQ(state["ufo"]["phase"].GetString(), "resting");
  EXPECT_EQ(state["ufo"]["hp"].GetDouble(), 5000);
  EXPECT_EQ(state["monsters"][0]["kind"].GetInt(), 10001) << "the UFO is the first monster";
  EXPECT_EQ(state["thieves"].GetInt(), 0);
  EXPECT_EQ(state["charmed"].GetInt(), 0);
}

}  // namespace
