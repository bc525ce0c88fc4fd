/*
 * Runs the asset tool's inspect command on UI layouts. A shipped layout must come out as JSON
 * holding the widget tree and the action list, and a malformed one must end with exit code 1 and
 * its name in the output.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/host_process.h"

using testing_support::runAssetTool;
using testing_support::TempDir;
using testing_support::writeText;

TEST(LayoutReport, PrintsTheWidgetTreeAndActions) {
  auto run = runAssetTool({"inspect", std::string(TW_TEST_DATA_DIR) + "/../../assets/UI/general.json"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  rapidjson::Document doc;
  doc.Parse(run.output.c_str());
  ASSERT_TRUE(doc.IsObject()) << run.output;
  const auto& frame = doc["root"]["children"][0];
  EXPECT_EQ(frame["tag"].GetInt(), 1124);
  // The button is found by tag, not position; the flag catches the case where no child has it.
  bool sawYes = false;
  for (const auto& child : frame["children"].GetArray()) {
    if (child["tag"].GetInt() == 1126) {
      sawYes = true;
      EXPECT_STREQ(child["type"].GetString(), "button");
      EXPECT_STREQ(child["normal"].GetString(), "UI/UI/general/general_yes.png");
    }
  }
  EXPECT_TRUE(sawYes);
  std::vector<std::string> actions;
  for (const auto& action : doc["actions"].GetArray()) actions.push_back(action["name"].GetString());
  // Compares names, count and order together.
  EXPECT_EQ(actions, (std::vector<std::string>{"general_appear", "general_standby", "general_disappear"}));
}

TEST(LayoutReport, BrokenLayoutExitsOneNamingIt) {
  TempDir dir;
  // Valid JSON, but the tag is a string where a number belongs.
  writeText(dir.file("broken.json"), "{\"root\": {\"type\": \"button\", \"tag\": \"seven\"}}");
  auto run = runAssetTool({"inspect", dir.file("broken.json")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("broken.json"), std::string::npos) << run.output;
}
