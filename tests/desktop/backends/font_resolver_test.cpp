// Font families found through the system's fonts: a family the game names
// comes out as a face with the same metrics, an unknown one as the default.

#include "desktop/font_resolver.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

using desktop::resolveFontFile;

namespace {

TEST(FontResolver, ArialResolvesToAMetricCompatibleLiberationFace) {
  std::string file = resolveFontFile("Arial");
  EXPECT_NE(file.find("Liberation"), std::string::npos) << file;
  EXPECT_NE(file.find("Sans"), std::string::npos) << file;
  EXPECT_EQ(resolveFontFile("Arial"), file);
}

TEST(FontResolver, UnknownFamilyFallsBackToTheDefaultSansWithOneLogLine) {
  // Answers are cached for the process: a fresh name each run sees the first lookup.
  static int run = 0;
  const std::string family = "Tidewatch Missing Family " + std::to_string(++run);
  testing_support::LogCapture log;
  std::string file = resolveFontFile(family);
  EXPECT_FALSE(file.empty());
  EXPECT_EQ(file, resolveFontFile("sans-serif"));
  EXPECT_EQ(resolveFontFile(family), file);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(family), std::string::npos) << log.lines()[0];
}

}  // namespace
