// Loading the enciphered tables into their global documents, and reading rows
// safely.
#include <gtest/gtest.h>

#include <string>

#include "data_test_support.h"
#include "engine/platform/file_system.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"

namespace {

using data_test::contains;
using data_test::logLinesOf;

// The asset root belongs to the whole process, so every test sets it and TearDown puts "." back.
// The configuration documents are global too but are not reset here, so a test that needs an empty
// one clears it itself.
class ConfigDocuments : public ::testing::Test {
 protected:
  void SetUp() override { engine::FileSystem::instance().setAssetRoot(data_test::kFixtureRoot); }
  void TearDown() override { engine::FileSystem::instance().setAssetRoot("."); }
};

TEST_F(ConfigDocuments, LoadsARealFileIntoItsDocument) {
  rapidjson::Document document;
  ASSERT_TRUE(loadConfigDocument("config/level.dat", document));
  ASSERT_TRUE(document.IsObject());
  EXPECT_EQ(document.MemberCount(), 3u);
  ASSERT_TRUE(document.HasMember("2"));
  // A row is a member named by its number as text, and its entries are found by position: row "2"
  // holds the map path at 1 and 400 at 2.
  EXPECT_EQ(document["2"][2].GetInt(), 400);
  EXPECT_STREQ(document["2"][1].GetString(), "map/2.tmx");
}

TEST_F(ConfigDocuments, FailedLoadEmptiesTheDocument) {
  const char* broken[] = {"config/task.dat",         // JSON, but an array
                          "config/achievement.dat",  // not made by the cipher
                          "config/guidePet.dat",     // empty
                          "config/absent.dat"};
  for (const char* file : broken) {
    rapidjson::Document document;
    // A good table goes in first, so that the null document below is the work of the failed load
    // and not its starting state.
    ASSERT_TRUE(loadConfigDocument("config/level.dat", document));
    EXPECT_FALSE(loadConfigDocument(file, document)) << file;
    // A failed load leaves neither the earlier table nor a partly parsed one, so callers can test
    // for null.
    EXPECT_TRUE(document.IsNull()) << file;
  }
}

// A million levels of nesting would take the stack with them if the parser
// recursed; it takes heap instead, whether the text closes them or not.
TEST_F(ConfigDocuments, NestingOfAnyDepthParsesWithoutRecursion) {
  const size_t depth = 1000000;
  std::string closed = "{\"0\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
  // Here the error only shows at the end of the text, with a million arrays still open, so
  // cleaning up after a failure must cope with the depth as well.
  std::string unclosed = "{\"0\":" + std::string(depth, '[');
  rapidjson::Document document;
  EXPECT_TRUE(parseConfigDocument(closed, document));
  EXPECT_TRUE(document.IsObject());
  EXPECT_FALSE(parseConfigDocument(unclosed, document));
  EXPECT_TRUE(document.IsNull());
}

TEST_F(ConfigDocuments, WorldMapLoaderLogsEachFailureByItsLine) {
  levelConfig.SetObject();  // content from an earlier visit is replaced
  std::vector<std::string> lines = logLinesOf(loadWorldMapConfigs);
  EXPECT_TRUE(levelConfig.IsObject());
  EXPECT_TRUE(levelConfig.HasMember("0"));
  // The file is valid JSON, but its root is an array. Rows are looked up as members, so only an
  // object is accepted.
  EXPECT_TRUE(taskConfig.IsNull());
  EXPECT_TRUE(dailyRewardConfig.IsNull());
  // One bad table does not stop the loader: a single call reports all of these and still fills
  // levelConfig. The texts are matched whole, so rewording a message in the loader breaks this
  // list.
  for (const char* line : {"taskConfig parse err", "achievementConfig parse err",
                           "guidePetConfig parse err", "guidePropConfig parse err",
                           "callMonsterConfig parse err", "assemblyConfig parse err",
                           "invCipherValue parse err", "levelRewardConfig parse err"}) {
    EXPECT_TRUE(contains(lines, line)) << line;
  }
  EXPECT_FALSE(contains(lines, "levelConfig parse err"));
  // A file that is not there gets a line of its own with the full path, asset root included.
  EXPECT_TRUE(contains(lines, "missing file: " + data_test::kFixtureRoot +
                                  "/config/dailyReward.dat"));
}

TEST_F(ConfigDocuments, BattleTablesAreRetriedOneByOneUntilTheyLoad) {
  testing_support::TempDir root;
  std::filesystem::create_directory(root.path() / "config");
  // A private root lets the test add and change tables between two calls of the loader.
  engine::FileSystem::instance().setAssetRoot(root.path().string());
  auto writeTable = [&](const char* name, const std::string& json) {
    data_test::writeFile(root.file(std::string("config/") + name), data_test::encipher(json));
  };
  // The loader skips documents that are already filled, so tables left by an earlier test would
  // keep it from reading the files written here.
  for (rapidjson::Document* d : {&monsterConfig, &towerConfig, &blockConfig, &propConfig}) {
    d->SetNull();
  }
  writeTable("monster.dat", R"({"1": [1, 100]})");
  writeTable("block.dat", R"({"3": [0, 50]})");
  writeTable("prop.dat", R"({"0": [0]})");

  std::vector<std::string> lines = logLinesOf(loadBattleConfigs);
  EXPECT_TRUE(monsterConfig.IsObject());
  // No tower.dat has been written yet, so this table alone stays null while the other three load.
  EXPECT_TRUE(towerConfig.IsNull());
  EXPECT_TRUE(contains(lines, "towerConfig parse err"));

  writeTable("tower.dat", R"({"101": [101, "pop"]})");
  // The file now says 999 while the document holds 100. The second call reads only what is still
  // null, so the 100 checked below proves that monster.dat was not read again.
  writeTable("monster.dat", R"({"1": [1, 999]})");
  loadBattleConfigs();
  ASSERT_TRUE(towerConfig.IsObject());
  EXPECT_TRUE(towerConfig.HasMember("101"));
  EXPECT_EQ(monsterConfig["1"][1].GetInt(), 100) << "a loaded table stays loaded";
}

TEST_F(ConfigDocuments, LoadersThatWaitForAnEmptyDocumentKeepALoadedOne) {
  languageConfig.SetNull();
  loadLanguageConfig();
  ASSERT_TRUE(languageConfig.HasMember("pop_5"));
  // With this root any new attempt to load would fail and empty the document, so the text found
  // afterwards shows that no attempt was made.
  engine::FileSystem::instance().setAssetRoot("/nonexistent");
  loadLanguageConfig();
  EXPECT_TRUE(languageConfig.HasMember("pop_5"));
}

TEST_F(ConfigDocuments, RowsReadByPositionWithDefaultsForBadEntries) {
  ASSERT_TRUE(loadConfigDocument("config/level.dat", levelConfig));
  ConfigRow row = ConfigRow::find(levelConfig, 1);
  ASSERT_TRUE(row.exists());
  EXPECT_EQ(row.size(), 14);
  EXPECT_EQ(row.intAt(2), 350);
  EXPECT_DOUBLE_EQ(row.numberAt(3), 10);
  EXPECT_EQ(row.stringAt(1), "map/1.tmx");
  EXPECT_EQ(row.stringAt(8), "-1");

  // Each bad read returns the default passed in, or -1 for an int when none is given, and logs one
  // line. The lines are compared as a whole list, so their order must follow the reads.
  std::vector<std::string> lines = logLinesOf([&] {
    EXPECT_EQ(row.intAt(1, -7), -7);       // a string, not an int
    EXPECT_EQ(row.stringAt(2, "x"), "x");  // an int, not a string
    EXPECT_EQ(row.intAt(40), -1);          // beyond the row
    // A failed rowAt still returns a row object, one that does not exist, so calls can be chained
    // without a check at each step.
    EXPECT_FALSE(row.rowAt(0).exists());   // not an array
  });
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "config/level.dat: row 1 element 1 is not an int",
                       "config/level.dat: row 1 element 2 is not a string",
                       "config/level.dat: row 1 has no element 40",
                       "config/level.dat: row 1 element 0 is not an array",
                   }));
}

TEST_F(ConfigDocuments, MissingRowLogsOnceAndReadsAsDefaults) {
  ASSERT_TRUE(loadConfigDocument("config/level.dat", levelConfig));
  std::vector<std::string> lines = logLinesOf([] {
    // The failed lookup and the four calls on its result give one log line in total, and each read
    // answers with its default.
    ConfigRow row = ConfigRow::find(levelConfig, 9);
    EXPECT_FALSE(row.exists());
    EXPECT_EQ(row.size(), 0);
    EXPECT_EQ(row.intAt(2, 5), 5);
    EXPECT_EQ(row.stringAt(1), "-1");
  });
  EXPECT_EQ(lines, std::vector<std::string>{"config/level.dat: row 9 is missing"});
  EXPECT_TRUE(ConfigRow::has(levelConfig, 2));
  EXPECT_FALSE(ConfigRow::has(levelConfig, 3));
  levelConfig.SetNull();
  // RapidJSON asserts when a member is sought in a value that is not an object, so has must test
  // the document's type before it looks for the row.
  EXPECT_FALSE(ConfigRow::has(levelConfig, 0));
}

// Entries the game reads every frame: a missing one is logged the first
// time only, each problem by its own line, until its table is loaded again.
TEST_F(ConfigDocuments, EachProblemIsLoggedOnceUntilTheTableIsLoadedAgain) {
  // Loading also forgets which problems were logged. Other tests provoke some of the same lines,
  // and without this load those could be missing from the first run.
  ASSERT_TRUE(loadConfigDocument("config/level.dat", levelConfig));
  auto readFrames = [] {
    // 600 frames with three bad reads each make 1800 failures but only three lines, in the order
    // of the first frame.
    for (int frame = 0; frame < 600; ++frame) {
      // The row itself is missing, so the line names row 9 and says nothing about element 2.
      ConfigRow::find(levelConfig, 9).intAt(2, 0);
      ConfigRow::find(levelConfig, 1).intAt(40, 0);
      ConfigRow::find(levelConfig, 1).stringAt(2, "");
    }
  };
  const std::vector<std::string> once = {
      "config/level.dat: row 9 is missing",
      "config/level.dat: row 1 has no element 40",
      "config/level.dat: row 1 element 2 is not a string",
  };
  EXPECT_EQ(logLinesOf(readFrames), once);
  // The rows are temporaries made anew for each read, so the record of logged problems has to
  // outlive them.
  EXPECT_TRUE(logLinesOf(readFrames).empty());

  ASSERT_TRUE(loadConfigDocument("config/level.dat", levelConfig));
  EXPECT_EQ(logLinesOf(readFrames), once) << "a reloaded table is judged afresh";
}

TEST(ConfigRowNested, NestedArraysReadTheSameWay) {
  rapidjson::Document table;
  table.Parse(R"({"4": [1, [[10, 20], [30, 40.5]], "x"]})");
  ConfigRow row = ConfigRow::find(table, 4);
  ConfigRow groups = row.rowAt(1);
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups.rowAt(0).intAt(1), 20);
  // An int read of 40.5 drops the fraction and gives 40 rather than the default, while numberAt
  // below returns the full value.
  EXPECT_EQ(groups.rowAt(1).intAt(1), 40);
  EXPECT_DOUBLE_EQ(groups.rowAt(1).numberAt(1), 40.5);
  auto lines = logLinesOf([&] { EXPECT_EQ(groups.rowAt(1).intAt(5, 0), 0); });
  // The line spells out the whole path: row 4, its element 1, the pair at element 1 of that, then
  // the missing element 5. This table was parsed from a string, so there is no file to name.
  EXPECT_EQ(lines, std::vector<std::string>{
                       "a configuration table: row 4 element 1 element 1 has no element 5"});
}

}  // namespace
