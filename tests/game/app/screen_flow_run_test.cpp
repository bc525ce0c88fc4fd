// The screens before the world map, end to end: the real executable,
// headless, driven by scripts, checked through its snapshots and log.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/host_process.h"

namespace {

using testing_support::readText;
using testing_support::runHost;
using testing_support::TempDir;
using testing_support::writeText;

// Each test launches the host as a separate process and sees it only through files in its own
// temporary folder: the script goes in, snapshots and a log come out. Because the save folder is
// in there too, every run starts with an untouched profile.
class ScreenFlowRun : public ::testing::Test {
 protected:
  // Runs `script` (plus `extra` options) and returns the host's exit code.
  int run(const std::string& script, std::vector<std::string> extra = {}) {
    writeText(dir.file("script.txt"), script);
    // The script's dump commands give bare file names, and the snapshots are read back from the
    // same temporary folder that holds the script.
    std::vector<std::string> args = {"--headless",  "--assets", TW_ASSET_DIR,       "--save-dir",
                                     dir.file("save"), "--log", dir.file("run.log"), "--script",
                                     dir.file("script.txt")};
    args.insert(args.end(), extra.begin(), extra.end());
    auto result = runHost(args);
    output = result.output;
    return result.exitCode;
  }
  // Reads a dump back. A missing or broken file leaves a document that is not an object, which
  // screenOf turns into an empty name, so that check should come before any direct indexing.
  rapidjson::Document snapshot(const std::string& name) {
    rapidjson::Document doc;
    doc.Parse(readText(dir.file(name)).c_str());
    return doc;
  }
  static std::string screenOf(const rapidjson::Document& doc) {
    // Not all screens have to report a name; one without it gives an empty string, like a dump
    // that failed to parse.
    if (!doc.IsObject() || !doc["state"].HasMember("screen")) return "";
    return doc["state"]["screen"].GetString();
  }
  // Names the screen by the type of the scene's first child, which also works where the state
  // holds no screen name.
  static std::string firstLayerType(const rapidjson::Document& doc) {
    const auto& children = doc["scene"]["children"];
    return children.Empty() ? "" : children[0]["type"].GetString();
  }
  // Counts the node itself and everything below it. The type name must match exactly, and hidden
  // nodes count as well if they are in the dump.
  static int countNodes(const rapidjson::Value& node, const std::string& type) {
    int n = node["type"].GetString() == type ? 1 : 0;
    for (const auto& child : node["children"].GetArray()) n += countNodes(child, type);
    return n;
  }
  // Collects the log lines containing "missing" in lower case, the sign that an asset could not be
  // found.
  std::vector<std::string> missingLines() {
    std::vector<std::string> lines;
    std::string log = readText(dir.file("run.log"));
    for (size_t start = 0, end; start < log.size(); start = end + 1) {
      end = log.find('\n', start);
      // A last line without a newline runs to the end of the log. For "a\nb" the pieces are 0 to 1
      // and 2 to 3, and start then becomes 4, which ends the loop.
      if (end == std::string::npos) end = log.size();
      std::string line = log.substr(start, end - start);
      if (line.find("missing") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  TempDir dir;
  std::string output;
};

TEST_F(ScreenFlowRun, LaunchThenTitleAfterFiveAndAHalfSecondsThenATapOpensTheMap) {
  // Dumps at 5.4 s and 5.5 s bracket the change from launch to title. The tap then lands in the
  // middle of the 480 x 320 design area, away from the title's buttons.
  ASSERT_EQ(run("wait 5.4\ndump launch.json\nwait 0.1\ndump title.json\n"
                "tap 240 160\nwait 0.1\ndump map.json\nquit\n"),
            0)
      << output;
  auto launch = snapshot("launch.json");
  EXPECT_EQ(screenOf(launch), "launch");
  EXPECT_EQ(firstLayerType(launch), "GameLaunchSence");

  auto title = snapshot("title.json");
  ASSERT_EQ(screenOf(title), "title");
  EXPECT_EQ(firstLayerType(title), "GameLoginScene");
  EXPECT_FALSE(title["state"]["exitDialogShown"].GetBool());
  EXPECT_FALSE(title["state"]["leaving"].GetBool());
  EXPECT_TRUE(title["state"]["musicOn"].GetBool());
  // The feedback button is hidden in English but still in the tree, so it is one of the seven.
  EXPECT_EQ(countNodes(title["scene"], "PushButton"), 7);

  auto map = snapshot("map.json");
  EXPECT_EQ(screenOf(map), "worldMap");
  EXPECT_EQ(firstLayerType(map), "CharacterSence");
  // The message is evaluated only on failure, when the list has at least one line; calling front
  // on an empty list would be undefined.
  EXPECT_TRUE(missingLines().empty()) << missingLines().front();
}

TEST_F(ScreenFlowRun, BackOnTheTitleAsksOnceAndTheDialogKeepsTouchesFromTheMap) {
  // The second Back comes straight after the first, with no wait between them. The later tap is
  // outside the title's buttons and would open the map if the dialog let it through.
  ASSERT_EQ(run("wait 5.5\nkey back\nkey back\nwait 1\ntap 240 300\nwait 0.1\ndump asked.json\nquit\n"), 0)
      << output;
  auto asked = snapshot("asked.json");
  ASSERT_EQ(screenOf(asked), "title");
  EXPECT_TRUE(asked["state"]["exitDialogShown"].GetBool());
  EXPECT_FALSE(asked["state"]["leaving"].GetBool());
  // One dialog after two Back keys shows that the second was ignored while the question was up.
  EXPECT_EQ(countNodes(asked["scene"], "ChooseDialog"), 1);
}

TEST_F(ScreenFlowRun, BackgroundAndForegroundLeaveTheTitleAsItWas) {
  // The clock runs on for a second while the game is in the background, so a screen change or a
  // notice triggered by the pause would appear in the dump.
  ASSERT_EQ(run("wait 5.5\nbackground\nwait 1\nforeground\nwait 0.1\ndump back.json\nquit\n"), 0) << output;
  auto back = snapshot("back.json");
  EXPECT_EQ(screenOf(back), "title");
  EXPECT_FALSE(back["state"]["exitDialogShown"].GetBool());
  EXPECT_EQ(countNodes(back["scene"], "NorDialog"), 0) << "an untouched profile raises no notice";
}

TEST_F(ScreenFlowRun, ALevelOnTheCommandLineOpensThroughTheLoadingScreen) {
  // With a level given, launch and title are skipped. At 0.1 s the loading screen is still in its
  // half-second wait, and by 1.1 s the battle has replaced it.
  ASSERT_EQ(run("wait 0.1\ndump loading.json\nwait 1\ndump battle.json\nquit\n", {"--level", "3"}), 0)
      << output;
  auto loading = snapshot("loading.json");
  ASSERT_EQ(screenOf(loading), "loading");
  EXPECT_EQ(loading["state"]["level"].GetInt(), 3);
  int tip = std::stoi(loading["state"]["tip"].GetString());
  EXPECT_GE(tip, 0);
  EXPECT_LE(tip, 10);
  EXPECT_GE(loading["state"]["towerKind"].GetInt(), 1);
  EXPECT_LE(loading["state"]["towerKind"].GetInt(), 10);

  auto battle = snapshot("battle.json");
  // The battle is recognised by its layer type, not by the screen name used for the earlier dumps.
  EXPECT_EQ(firstLayerType(battle), "GameRunLayer");
}

}  // namespace
