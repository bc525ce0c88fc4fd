// The wall clock's pinned and frozen modes, and reading asset files.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "support/log_capture.h"
#include "tests/support/host_process.h"

namespace {

using engine::Clock;
using engine::FileSystem;

int64_t systemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

class ClockTest : public testing::Test {
 protected:
  // The clock is process-wide: leave it reading real time.
  void TearDown() override {
    // Both steps are needed: setting the time alone would leave a frozen clock standing still for
    // later tests.
    Clock::instance().setFrozen(false);
    Clock::instance().setNow(systemSeconds());
  }
};

// Exact equality is possible because no real time flows in: 1,000,000 plus 90 reads 1,000,090
// however long the test takes.
TEST_F(ClockTest, AFrozenClockMovesOnlyWhenAdvanced) {
  Clock& clock = Clock::instance();
  clock.setFrozen(true);
  clock.setNow(1'000'000);
  EXPECT_EQ(clock.now(), 1'000'000);
  clock.advance(90);
  EXPECT_EQ(clock.now(), 1'000'090);
  clock.setNow(2'000'000);
  EXPECT_EQ(clock.now(), 2'000'000);
}

TEST_F(ClockTest, APinnedClockRunsOnFromThePinnedSecond) {
  Clock& clock = Clock::instance();
  clock.setNow(1'000'000);
  clock.advance(10);
  // The clock keeps running after being set, so the reading is checked as a range: at least
  // 1,000,010, with a minute's slack for a slow machine.
  int64_t reading = clock.now();
  EXPECT_GE(reading, 1'000'010);
  EXPECT_LT(reading, 1'000'010 + 60);
  // Freezing keeps the reading where it was.
  clock.setFrozen(true);
  EXPECT_GE(clock.now(), reading);
  EXPECT_LT(clock.now(), reading + 60);
}

class FileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // Saved before the root is changed, because the file system object is shared by the whole
    // process.
    previousRoot_ = files().assetRoot();
    files().setAssetRoot(dir_.path().string());
    std::filesystem::create_directory(dir_.path() / "config");
    // The explicit length keeps the zero byte, and binary mode keeps the line end as written. The
    // temporary stream closes at the end of the statement, so the file is complete before a test
    // reads it.
    std::ofstream(dir_.file("config/table.dat"), std::ios::binary) << std::string("a\0b\n", 4);
  }
  void TearDown() override { files().setAssetRoot(previousRoot_); }
  static FileSystem& files() { return FileSystem::instance(); }

  testing_support::TempDir dir_;
  std::string previousRoot_;
};

// Relative paths are joined to the asset root and absolute ones stay as they are. A directory does
// not count as existing.
TEST_F(FileSystemTest, ReadsFilesUnderTheAssetRoot) {
  EXPECT_EQ(files().fullPath("config/table.dat"), dir_.file("config/table.dat"));
  EXPECT_EQ(files().fullPath("/etc/hostname"), "/etc/hostname");
  EXPECT_TRUE(files().exists("config/table.dat"));
  EXPECT_FALSE(files().exists("config"));
  EXPECT_EQ(files().readFile("config/table.dat"), std::string("a\0b\n", 4));
  EXPECT_EQ(files().readFileIfExists(dir_.file("config/table.dat")), std::string("a\0b\n", 4));
}

// Both calls return nullopt, but only readFile logs, and its line names the full path rather than
// the one asked for.
TEST_F(FileSystemTest, AMissingFileLogsOneLineOnlyWhenRequired) {
  std::vector<std::string> log = testing_support::logLinesOf([] {
    EXPECT_EQ(files().readFileIfExists("config/absent.dat"), std::nullopt);
    EXPECT_EQ(files().readFile("config/absent.dat"), std::nullopt);
  });
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "missing file: " + dir_.file("config/absent.dat"));
}

}  // namespace
