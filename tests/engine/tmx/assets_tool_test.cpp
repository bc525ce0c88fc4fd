// The built tidewatch-assets program: `inspect` on maps and `build` on a
// source tree, run as a separate process.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "tests/engine/tmx/tmx_test_support.h"
#include "tests/support/host_process.h"

namespace {

namespace fs = std::filesystem;

using testing_support::SplitRun;

// Starts the built tool once per command line and judges it by exit code, standard output and
// standard error, which SplitRun keeps apart. The fixture first makes sure that the program
// exists. One test reads the JSON printed for a good map; the others expect a message on standard
// error and an exit code of 1 when a map can't be loaded, or 2 when the file kind or command line
// is not understood.
class AssetsTool : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so an unbuilt tool gives this
    // message instead of a row of failed checks.
    ASSERT_TRUE(fs::exists(testing_support::assetToolPath())) << testing_support::assetToolPath() << " is not built";
  }
};

std::vector<uint32_t> uintArray(const rapidjson::Value& array) {
  std::vector<uint32_t> values;
  for (const rapidjson::Value& value : array.GetArray()) values.push_back(value.GetUint());
  return values;
}

TEST_F(AssetsTool, InspectPrintsWhatTheLoaderReadsFromAMap) {
  SplitRun run = testing_support::runAssetToolSplit({"inspect", tmx_test::fixturePath("map_zstd.tmx")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  rapidjson::Document json;
  // A bad index trips an assertion inside RapidJSON, so parse errors and wrong array sizes stop
  // the test before elements are read.
  ASSERT_FALSE(json.Parse(run.out.c_str()).HasParseError()) << run.out;
  EXPECT_EQ(json["width"].GetInt(), 4);
  EXPECT_EQ(json["height"].GetInt(), 3);
  EXPECT_EQ(json["tilewidth"].GetInt(), 16);
  EXPECT_EQ(json["tileheight"].GetInt(), 16);

  const rapidjson::Value& tilesets = json["tilesets"];
  ASSERT_EQ(tilesets.Size(), 2u);
  EXPECT_EQ(tilesets[1]["firstgid"].GetUint(), 5u);
  EXPECT_STREQ(tilesets[1]["name"].GetString(), "blocks");
  // Tiles are keyed by their id inside the tileset, not by gid: with firstgid 5, key "0" here is
  // gid 5. Property values stay strings, hence "2".
  EXPECT_STREQ(tilesets[1]["tiles"]["0"]["width"].GetString(), "2");
  EXPECT_STREQ(tilesets[0]["tiles"]["0"]["walkable"].GetString(), "true");
  EXPECT_FALSE(tilesets[0]["tiles"].HasMember("1"));

  const rapidjson::Value& layers = json["layers"];
  ASSERT_EQ(layers.Size(), 2u);
  EXPECT_STREQ(layers[0]["name"].GetString(), "path");
  // 4 x 3 cells, row by row, with 0 for an empty cell. TMX keeps flip flags in the top bits of a
  // stored gid; they are absent from these numbers and show up under "flipped".
  EXPECT_EQ(uintArray(layers[0]["gids"]),
            (std::vector<uint32_t>{1, 2, 0, 3, 1, 0, 2, 4, 0, 4, 3, 1}));
  EXPECT_EQ(layers[0]["flipped"].GetInt(), 4);
  EXPECT_EQ(layers[1]["flipped"].GetInt(), 1);

  const rapidjson::Value& groups = json["objectgroups"];
  ASSERT_EQ(groups.Size(), 1u);
  EXPECT_STREQ(groups[0]["name"].GetString(), "logic");
  const rapidjson::Value& objects = groups[0]["objects"];
  ASSERT_EQ(objects.Size(), 7u);
  EXPECT_STREQ(objects[0]["name"].GetString(), "start1");
  EXPECT_EQ(objects[0]["x"].GetDouble(), 0);
  EXPECT_EQ(objects[0]["y"].GetDouble(), 16);
  EXPECT_EQ(objects[0]["width"].GetDouble(), 16);
  EXPECT_STREQ(objects[0]["properties"]["next"].GetString(), "3");
  EXPECT_STREQ(objects[2]["type"].GetString(), "corner");
  // 8.5 and 40.25 are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(objects[4]["x"].GetDouble(), 8.5);
  EXPECT_EQ(objects[4]["y"].GetDouble(), 40.25);
  EXPECT_STREQ(objects[4]["properties"]["boss"].GetString(), "true");
}

struct FailingInspect {
  std::string argument;
  int exitCode;
  const char* message;  // part of standard error
};

TEST_F(AssetsTool, InspectRefusesBrokenMissingAndUnknownFiles) {
  const FailingInspect cases[] = {
      {tmx_test::fixturePath("broken_wrong_length.tmx"), 1, "broken_wrong_length.tmx"},
      {tmx_test::fixturePath("broken_missing_tileset.tmx"), 1, "nowhere.tsx"},
      {tmx_test::fixturePath("absent.tmx"), 1, "absent.tmx"},
      {tmx_test::fixturePath("terrain.png"), 2, "unknown kind of file"},
  };
  for (const FailingInspect& c : cases) {
    SplitRun run = testing_support::runAssetToolSplit({"inspect", c.argument});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.argument;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A refused file must leave standard output empty, so a reader of the JSON never gets half a
    // map.
    EXPECT_EQ(run.out, "") << c.argument;
  }
}

TEST_F(AssetsTool, BadCommandLinesShowUsage) {
  const std::vector<std::vector<std::string>> commandLines = {{}, {"inspect"}, {"explode", "x"}, {"build", "onlyone"}};
  for (const std::vector<std::string>& arguments : commandLines) {
    SplitRun run = testing_support::runAssetToolSplit(arguments);
    EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(arguments);
    EXPECT_NE(run.err.find("usage"), std::string::npos) << testing::PrintToString(arguments);
  }
}

}  // namespace
