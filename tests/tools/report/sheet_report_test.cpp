#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "support/host_process.h"

using testing_support::runAssetTool;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

std::string readFixture(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// A rectangle coordinate that reads as "nan" still gives a report that
// parses as JSON, with null where the number could not be printed.
TEST(SheetReport, ANumberThatIsNotFiniteIsReportedAsNull) {
  std::string sheet = readFixture(std::string(TW_TEST_DATA_DIR) + "/render/sheet_v2.plist");
  size_t at = sheet.find("<string>{{1,1},{48,10}}</string>");
  ASSERT_NE(at, std::string::npos);
  sheet.replace(at, 8 + 3, "<string>{{nan");
  TempDir dir;
  writeText(dir.file("odd.plist"), sheet);
  auto run = runAssetTool({"inspect", dir.file("odd.plist")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  rapidjson::Document doc;
  doc.Parse(run.output.c_str());
  ASSERT_FALSE(doc.HasParseError()) << run.output;
  const auto& rect = doc["frames"]["quad.png"]["rect"];
  ASSERT_EQ(rect.Size(), 4u);
  EXPECT_TRUE(rect[0].IsNull());
  EXPECT_EQ(rect[1].GetInt(), 1);
}
