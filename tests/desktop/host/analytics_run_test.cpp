// Analytics through the real executable: calls land in analytics.jsonl in
// the save directory, first-time events once per profile.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>

#include "support/host_process.h"

using testing_support::readText;
using testing_support::runHost;
using testing_support::TempDir;

namespace {

// An empty text gives no lines, and a closing newline adds no empty one, so every entry stands for
// a line really written.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int countCalls(const std::vector<std::string>& lines, const std::string& method, const std::string& arg) {
  int n = 0;
  for (const auto& line : lines) {
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    // The object test comes first because looking up a member on anything else trips a RapidJSON
    // assertion. The comparison is by content, since one side is a std::string.
    if (!doc.IsObject() || doc["method"].GetString() != method) continue;
    const auto& args = doc["args"];
    // Calls without arguments, or whose first argument is not a string, are passed over before
    // args[0] is read as text.
    if (args.Size() > 0 && args[0].IsString() && args[0].GetString() == arg) ++n;
  }
  return n;
}

}  // namespace

TEST(AnalyticsRun, LevelStartsAreLoggedAndFirstTimeEventsSentOnce) {
  TempDir dir;
  std::vector<std::string> args = {"--headless", "--assets", TW_ASSET_DIR, "--save-dir",
                                   dir.file("save"), "--level", "3", "--frames", "90"};
  // Both runs share one save directory, so the log holds both: the level start counts twice, the
  // first-time event once.
  for (int run = 0; run < 2; ++run) {
    auto result = runHost(args);
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
  auto lines = linesOf(readText(dir.file("save/analytics.jsonl")));
  EXPECT_EQ(countCalls(lines, "startLevel", "3"), 2);
  EXPECT_EQ(countCalls(lines, "onEvent", "start_first"), 1);
  for (const auto& line : lines) {
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    EXPECT_TRUE(doc.IsObject() && doc.HasMember("method") && doc["args"].IsArray()) << line;
  }
}
