// The built tidewatch-assets program run as its own process: `inspect` on
// sprite sheets a texture packer wrote, and on broken ones.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>

#include "tests/support/host_process.h"

namespace {

namespace fs = std::filesystem;

using testing_support::SplitRun;

// Standard output and error text come back in separate fields, so a test can read the JSON from
// one and still require the other to be empty.
SplitRun inspect(const std::string& file) { return testing_support::runAssetToolSplit({"inspect", file}); }

// GetDouble also accepts JSON integers, so 48 and 48.0 compare equal here.
std::vector<double> numbers(const rapidjson::Value& array) {
  std::vector<double> values;
  for (const rapidjson::Value& value : array.GetArray()) values.push_back(value.GetDouble());
  return values;
}

// `rect` is x, y, width, height. The size is the upright one even for a rotated frame: "bar" is 36
// x 8, and its offset of -12 fits only because 8 leaves 16 free on either side in a height of 40.
struct ExpectedFrame {
  const char* name;
  std::vector<double> rect;
  bool rotated;
  std::vector<double> offset;
  std::vector<double> sourceSize;
};

class InspectPlist : public testing::TestWithParam<const char*> {
 protected:
  // The tool is a separate program, so it may be absent when the tests run. A fatal failure in
  // SetUp makes gtest skip the test body, which leaves one clear message.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(testing_support::assetToolPath())) << testing_support::assetToolPath() << " is not built";
  }
};

// Both layouts of the same packed sheet print the same frames; "bar" and
// "spot" are trimmed and stored rotated, "quad_copy" is an alias of "quad".
TEST_P(InspectPlist, PrintsTheTextureAndEveryFrame) {
  const ExpectedFrame expected[] = {
      {"quad.png", {1, 1, 48, 10}, false, {0, 0}, {48, 10}},
      {"bar.png", {51, 1, 36, 8}, true, {0, -12}, {40, 40}},
      {"spot.png", {1, 39, 8, 6}, true, {6, 7}, {24, 24}},
      {"quad_copy.png", {1, 1, 48, 10}, false, {0, 0}, {48, 10}},
  };
  SplitRun run = inspect(std::string(TW_TEST_DATA_DIR "/render/") + GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  rapidjson::Document json;
  // The parse has to succeed before any lookup, because rapidjson asserts when a document that is
  // not an object is indexed.
  ASSERT_FALSE(json.Parse(run.out.c_str()).HasParseError()) << run.out;
  EXPECT_STREQ(json["texture"].GetString(), "sheet.png");
  const rapidjson::Value& frames = json["frames"];
  // Four members here, plus the four distinct names found below, prove that no extra frame was
  // printed. The order of the frames is not checked.
  ASSERT_EQ(frames.MemberCount(), std::size(expected));
  for (const ExpectedFrame& want : expected) {
    SCOPED_TRACE(want.name);
    // Fatal on purpose: indexing a missing member would trip a rapidjson assertion.
    ASSERT_TRUE(frames.HasMember(want.name));
    const rapidjson::Value& frame = frames[want.name];
    EXPECT_EQ(numbers(frame["rect"]), want.rect);
    EXPECT_EQ(frame["rotated"].GetBool(), want.rotated);
    EXPECT_EQ(numbers(frame["offset"]), want.offset);
    EXPECT_EQ(numbers(frame["sourceSize"]), want.sourceSize);
  }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, InspectPlist, testing::Values("sheet_v2.plist", "sheet_v3.plist"));

TEST(InspectBrokenPlist, ExitsWithOneAndSaysWhichFile) {
  ASSERT_TRUE(fs::exists(testing_support::assetToolPath())) << testing_support::assetToolPath() << " is not built";
  testing_support::TempDir dir;
  std::string sheet = testing_support::readText(TW_TEST_DATA_DIR "/render/sheet_v2.plist");
  // Half the text leaves the XML elements unclosed. The next file is well-formed XML but holds an
  // array where a sheet has a dictionary, and absent.plist is never written.
  testing_support::writeText(dir.file("cut.plist"), sheet.substr(0, sheet.size() / 2));
  testing_support::writeText(dir.file("not_a_sheet.plist"), "<plist><array/></plist>");
  for (const char* name : {"cut.plist", "not_a_sheet.plist", "absent.plist"}) {
    SplitRun run = inspect(dir.file(name));
    EXPECT_EQ(run.exitCode, 1) << name;
    EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
    // A failed run must leave standard output empty, so whoever reads the JSON never gets part of
    // a report.
    EXPECT_EQ(run.out, "") << name;
  }
}

}  // namespace
