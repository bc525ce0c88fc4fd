// The level's task panel through the real executable, headless: the HUD's
// task button opens it over a paused level, `taskPanel` in the snapshot
// reads each task as the panel shows it, and its close button resumes play.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <string>

#include "panel_run_support.h"
#include "support/host_process.h"

namespace {

using namespace panel_run;
using testing_support::TempDir;
using testing_support::writeText;

// A level that brings no tutorial, once its start animation is over.
constexpr const char* kLevel = "5";
constexpr const char* kStarted = "wait 4\n";
constexpr int kTaskButtonTag = 8, kCloseTag = 89;

class TaskPanelRun : public ::testing::Test {
 protected:
  rapidjson::Document play(const std::string& lines) {
    writeText(dir.file("script.txt"), kStarted + lines + "dump out.json\nquit\n");
    testing_support::HostRun run = testing_support::runHost(
        {"--headless", "--save-dir", dir.file("save"), "--level", kLevel, "--script", dir.file("script.txt")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    rapidjson::Document doc = readDump(dir.file("out.json"));
    EXPECT_TRUE(doc.IsObject());
    return doc;
  }

  TempDir dir;
};

TEST_F(TaskPanelRun, TheTaskButtonOpensThePanelOverThePausedLevelAndCloseResumesIt) {
  rapidjson::Document running = play("");
  ASSERT_TRUE(running["state"]["taskPanel"].IsNull());
  ASSERT_FALSE(running["state"]["paused"].GetBool());
  std::string openPanel = tapAt(withTag(running["scene"], "Button", kTaskButtonTag)) + "wait 1\n";

  rapidjson::Document open = play(openPanel);
  const rapidjson::Value& state = open["state"];
  EXPECT_TRUE(state["paused"].GetBool());
  ASSERT_TRUE(state["taskPanel"].IsArray());
  ASSERT_EQ(state["taskPanel"].Size(), 3u);
  // Every task of a level just begun is open: a count, or seconds left.
  for (rapidjson::SizeType i = 0; i < 3; ++i) {
    const rapidjson::Value& row = state["taskPanel"][i];
    const rapidjson::Value& task = state["tasks"][i];
    std::string shows = row["state"].GetString(), text = row["text"].GetString();
    if (shows == "count") {
      EXPECT_EQ(text, std::to_string(task["shown"].GetInt()) + "/" + std::to_string(task["target"].GetInt()))
          << "task " << i;
    } else {
      EXPECT_EQ(shows, "countdown") << "task " << i;
      if (!text.empty()) {
        EXPECT_GT(std::atoi(text.c_str()), 0) << "task " << i << " has time left";
      }
    }
  }

  std::string close = tapAt(withTag(open["scene"], "Button", kCloseTag));
  rapidjson::Document closed = play(openPanel + close + "wait 0.05\n" + close + "wait 1\n");
  EXPECT_TRUE(closed["state"]["taskPanel"].IsNull());
  EXPECT_EQ(panelState(closed, "task"), nullptr);
  EXPECT_FALSE(closed["state"]["paused"].GetBool());
  EXPECT_FALSE(closed["state"]["inputBlocked"].GetBool());
}

}  // namespace
