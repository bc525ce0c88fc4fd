// A session played in a real window on a virtual X display, with a real
// pointer, recorded with --record and replayed headless: the replay ends in
// the same state, frame for frame.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "support/host_process.h"
#include "support/window_driver.h"

using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

constexpr const char* kSession = "--seed 5 --now 1700000000 --level 5 --record \"$dir/recorded.txt\"";

// Level 5 in a 960 x 640 window: a tap on free ground at (180, 140) points
// (window pixel 360, 360), on the first pet of its build menu at (180, 200)
// (window pixel 360, 240), and a drag, played in real time; the game's own
// script ends the session after 600 frames.
constexpr const char* kSteps = R"(
xdotool windowmove --sync "$win" 0 0
sleep 5
xdotool mousemove --window "$win" 360 360 click 1
sleep 0.5
xdotool mousemove --window "$win" 360 240 click 1
sleep 0.5
xdotool mousemove --window "$win" 100 500 mousedown 1 mousemove --window "$win" 160 520 mouseup 1
wait "$game"
)";

rapidjson::Document parsedFile(const std::string& path) {
  rapidjson::Document doc;
  doc.Parse(readText(path).c_str());
  return doc;
}

bool hasTowerAt(const rapidjson::Value& towers, float x, float y) {
  for (const auto& tower : towers.GetArray()) {
    if (tower["position"][0].GetFloat() == x && tower["position"][1].GetFloat() == y) return true;
  }
  return false;
}

TEST(RecordedSession, ReplaysHeadlessToTheSameState) {
  if (!testing_support::haveWindowTools()) GTEST_SKIP() << "needs xvfb-run and xdotool";
  TempDir dir;
  std::string driver =
      testing_support::runWindowDriver(dir, "1280x800x24", kSteps, kSession, "wait 10\ndump window.json\nquit\n");
  std::string recorded = readText(dir.file("recorded.txt"));
  EXPECT_NE(recorded.find("touch-down 180.0000 140.0000"), std::string::npos) << driver << recorded;
  EXPECT_NE(recorded.find("touch-move"), std::string::npos) << recorded;

  writeText(dir.file("replay.txt"), recorded + "dump replay.json\nquit\n");
  auto replay = testing_support::runHost({"--headless", "--assets", TW_ASSET_DIR, "--save-dir", dir.file("replayed"),
                                          "--seed", "5", "--now", "1700000000", "--level", "5", "--script",
                                          dir.file("replay.txt")});
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  rapidjson::Document window = parsedFile(dir.file("window.json"));
  rapidjson::Document replayed = parsedFile(dir.file("replay.json"));
  ASSERT_TRUE(window.IsObject()) << readText(dir.file("run.log"));
  ASSERT_TRUE(replayed.IsObject());
  EXPECT_EQ(window["frame"].GetUint64(), 600u);
  EXPECT_EQ(replayed["frame"].GetUint64(), 600u);
  const auto& played = window["state"];
  ASSERT_TRUE(played.HasMember("gold")) << "the level is being played";
  // The same state means something only when the taps changed it and the
  // waves are under way.
  ASSERT_TRUE(played["towers"].IsArray() && played["monsters"].IsArray());
  EXPECT_TRUE(hasTowerAt(played["towers"], 180, 140)) << "the two taps built a pet on the free ground";
  EXPECT_GT(played["monsters"].Size(), 0u);
  EXPECT_TRUE(played == replayed["state"]) << readText(dir.file("window.json")).substr(0, 400);
  EXPECT_TRUE(window["scene"] == replayed["scene"]);
}

}  // namespace
