// The asset build's cross-checks, over a copy of the real campaign with one
// reference broken at a time.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <functional>

#include "game/data/table_fields.h"
#include "support/host_process.h"

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::runAssetTool;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

// The source campaign is only read; edits go to the copy.
const fs::path kCampaign = fs::path(TW_TEST_DATA_DIR) / ".." / ".." / "assets";

// Copies the campaign's tables and maps (not its art or sounds: the checks
// don't need them) and applies one change to a table.
struct CampaignCopy {
  TempDir dir;
  fs::path src = dir.path() / "src";

  CampaignCopy() {
    fs::create_directories(src);
    for (const char* folder : {"config", "map"}) {
      fs::copy(kCampaign / folder, src / folder, fs::copy_options::recursive);
    }
  }

  // Rewrites one table of the copy: parse, let change alter the document, then write the whole
  // file back. change gets the document itself, so it can drop rows as well as set values. The
  // table is named without folder or extension.
  void edit(const std::string& table, const std::function<void(rapidjson::Document&)>& change) {
    std::string path = (src / "config" / (table + ".json")).string();
    rapidjson::Document doc;
    doc.Parse(readText(path).c_str());
    change(doc);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    doc.Accept(writer);
    writeText(path, out.GetString());
  }

  testing_support::HostRun build() {
    // The output sits beside src in the same temporary folder and goes away with it.
    return runAssetTool({"build", src.string(), (dir.path() / "out").string()});
  }
};

}  // namespace

// The baseline for the test below: only if the untouched copy builds can a failure there be put
// down to the edit.
TEST(CampaignCheck, TheCampaignAsShippedPasses) {
  CampaignCopy copy;
  auto run = copy.build();
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(CampaignCheck, ABrokenReferenceFailsTheBuildNamingIt) {
  struct Case {
    const char* table;
    std::function<void(rapidjson::Document&)> change;
    const char* named;
  };
  // Each case breaks one reference and gives the text the tool must print. Setting the monster of
  // level 5's first wave and first group to 777 must yield "level 5: wave[0] group 0: 777 has no
  // row in monster.json"; door 4 is reported by its map name, start4.
  const Case cases[] = {
      {"level", [](auto& d) { d["5"][level_field::kWaves][0][0][wave_group_field::kMonsterId].SetInt(777); },
       "level 5: wave[0] group 0: 777 has no row in monster.json"},
      {"level", [](auto& d) { d["3"][level_field::kWaves][0][0][wave_group_field::kDoor].SetInt(4); },
       "door start4 is not on the map"},
      {"level", [](auto& d) { d["7"][level_field::kTaskIds][1].SetInt(9999); },
       "level 7: task[1]: 9999 has no row in task.json"},
      {"level", [](auto& d) { d["2"][level_field::kBuildKinds][0].SetInt(1100); },
       "level 2: build menu[0]: 1100 has no row in tower.json"},
      {"level", [](auto& d) { d.RemoveMember("42"); }, "level 42: has no row in level.json"},
      {"tower", [](auto& d) { d["100"][tower_field::kCrazyRecord].SetInt(1999); },
       "tower 100: crazy form: 1999 has no row in tower.json"},
      {"block", [](auto& d) { d.RemoveMember("1"); }, "has no row in block.json"},
  };
  for (const auto& c : cases) {
    // A new copy for each case, so edits don't pile up and hide one another.
    CampaignCopy copy;
    copy.edit(c.table, c.change);
    auto run = copy.build();
    EXPECT_EQ(run.exitCode, 1) << c.named;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
}
