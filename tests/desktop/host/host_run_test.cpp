// Runs the real executable headless (and in a window under a virtual X
// server when one is available).

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>

#include "support/host_process.h"

using testing_support::headlessArgs;
using testing_support::readText;
using testing_support::runHost;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

rapidjson::Document parseJson(const std::string& text) {
  // Text that does not parse raises no exception but leaves a document that is not an object,
  // hence the IsObject check before members are read.
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  return doc;
}

}  // namespace

TEST(HostRun, ScriptDumpsFramesTimeAndTheSceneTree) {
  TempDir dir;
  writeText(dir.file("s.txt"), "wait 0.1\ndump out/first.json\nwait 1\ndump second.json\nquit\n");
  // The folder has to exist before the run: a dump into a missing one ends the run with an error,
  // as the unwritable case below shows.
  std::filesystem::create_directory(dir.path() / "out");
  auto args = headlessArgs(dir);
  args.insert(args.end(), {"--script", dir.file("s.txt")});
  auto run = runHost(args);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  auto first = parseJson(readText(dir.file("out/first.json")));
  ASSERT_TRUE(first.IsObject());
  // Headless time advances by frames, not by the real clock: 0.1 s at 60 frames a second is frame
  // 6, and one more second makes the second dump frame 66.
  EXPECT_EQ(first["frame"].GetUint64(), 6u);
  EXPECT_NEAR(first["time"].GetDouble(), 0.1, 1e-4);
  const auto& scene = first["scene"];
  EXPECT_STREQ(scene["type"].GetString(), "Scene");
  ASSERT_TRUE(scene["children"].IsArray());
  ASSERT_GE(scene["children"].Size(), 1u);
  const auto& box = scene["box"];
  ASSERT_EQ(box.Size(), 4u);
  EXPECT_DOUBLE_EQ(box[2].GetDouble(), 480);  // 960x640 is exactly 3:2
  EXPECT_DOUBLE_EQ(box[3].GetDouble(), 320);
  EXPECT_TRUE(first["state"].IsObject());

  auto second = parseJson(readText(dir.file("second.json")));
  EXPECT_EQ(second["frame"].GetUint64(), 66u);
}

TEST(HostRun, FramesOptionStopsARunWithoutScript) {
  TempDir dir;
  auto args = headlessArgs(dir);
  // With no script to say quit, the frame limit is what ends this run, and the log is where the
  // reason for stopping can be read.
  args.insert(args.end(), {"--frames", "30", "--log", dir.file("run.log")});
  auto run = runHost(args);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(readText(dir.file("run.log")).find("stopped after 30 frames"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.file("save/profile.db")));
}

TEST(HostRun, FailuresExitNonZeroNamingTheCause) {
  TempDir dir;
  writeText(dir.file("bad.txt"), "wait 1\ntap 1\n");
  // This script is well formed and fails only when the dump is carried out, whereas bad.txt has a
  // tap with one coordinate missing on its second line.
  writeText(dir.file("unwritable.txt"), "dump " + dir.file("no/such/folder/x.json") + "\n");
  struct Case {
    std::vector<std::string> extra;
    int exitCode;
    std::string named;
  };
  // Exit code 2 stands for a command line that could not be parsed; 1 stands for a good command
  // line whose script, output or asset folder then failed.
  const Case cases[] = {
      {{"--bogus"}, 2, "unknown option: --bogus"},
      {{"--frames", "x"}, 2, "bad value for --frames: 'x'"},
      {{"--script", dir.file("bad.txt")}, 1, "bad.txt:2: 'tap' takes 2 argument(s), got 1"},
      {{"--script", dir.file("missing.txt")}, 1, "missing.txt: cannot read the script"},
      {{"--script", dir.file("unwritable.txt")}, 1, "cannot write the snapshot"},
      {{"--assets", dir.file("nowhere")}, 1, "asset folder not found"},
  };
  for (const auto& c : cases) {
    auto args = headlessArgs(dir);
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto run = runHost(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
}

TEST(HostRun, ScreenshotInHeadlessModeIsAPictureOfTheFrame) {
  TempDir dir;
  writeText(dir.file("s.txt"), "wait 0.1\nscreenshot shot.png\nquit\n");
  auto args = headlessArgs(dir);
  args.insert(args.end(), {"--script", dir.file("s.txt"), "--window", "800x480"});
  auto run = runHost(args);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string png = readText(dir.file("shot.png"));
  // The signature takes 8 bytes, the chunk's length and type 8 more, then width and height 4 each,
  // 24 in all. Stopping here on a shorter file keeps the reads below inside the string.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The IHDR chunk holds the width and height, big-endian.
  auto be32 = [&](size_t at) {
    // Each char goes through uint8_t because a signed char of 0x80 or more would spread its sign
    // over the higher bytes. The width 800 is stored as 0, 0, 3, 32, and 3 * 256 + 32 gives 800
    // back.
    return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) |
           uint8_t(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 800u);
  EXPECT_EQ(be32(20), 480u);
}

TEST(HostRun, OpensARealWindowUnderAVirtualDisplay) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  TempDir dir;
  writeText(dir.file("s.txt"), "wait 0.2\nscreenshot window.png\nquit\n");
  // The X server's client libraries and GL drivers keep a few allocations
  // to the end of the process; leak checks of our own code run headless.
  std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a " + testing_support::shellQuote(TW_HOST_EXE) +
                        " --assets " + testing_support::shellQuote(TW_ASSET_DIR) + " --save-dir " +
                        testing_support::shellQuote(dir.file("save")) + " --script " +
                        testing_support::shellQuote(dir.file("s.txt")) + " --frames 600 --log " +
                        testing_support::shellQuote(dir.file("run.log")) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << readText(dir.file("run.log"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("window.png")));
  EXPECT_EQ(readText(dir.file("run.log")).find("cannot open a window"), std::string::npos);
}
