/*
 * Runs the asset tool's inspect command on armature files and checks its exit code and output: a
 * good file gives JSON describing bones, displays and movements, a bad one gives exit code 1 and
 * its name.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/host_process.h"

using testing_support::runAssetTool;
using testing_support::TempDir;
using testing_support::writeText;

TEST(InspectArmature, PrintsBonesAndMovementsOfAFile) {
  auto run = runAssetTool({"inspect", std::string(TW_TEST_DATA_DIR) + "/armature/hero.ExportJson"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  rapidjson::Document doc;
  doc.Parse(run.output.c_str());
  ASSERT_TRUE(doc.IsObject()) << run.output;
  const auto& hero = doc["armatures"][0];
  EXPECT_STREQ(hero["name"].GetString(), "hero");
  EXPECT_STREQ(hero["bones"][1]["parent"].GetString(), "body");
  EXPECT_STREQ(hero["bones"][0]["displays"][1]["frame"].GetString(), "hero_green.png");
  EXPECT_GT(hero["movements"].Size(), 0u);
}

TEST(InspectArmature, BrokenFileExitsOneNamingIt) {
  TempDir dir;
  // Well-formed JSON with a number as the name, so the failure has to come from checking the
  // contents.
  writeText(dir.file("bad.ExportJson"), "{\"armatures\": [ {\"name\": 3} ]}");
  auto run = runAssetTool({"inspect", dir.file("bad.ExportJson")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("bad.ExportJson"), std::string::npos) << run.output;
}
