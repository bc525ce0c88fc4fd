// The real executable against inputs that once slipped through: a level
// past the campaign, script numbers no script can mean, a folder given as
// the script, a relative asset folder, a profile the player cannot write.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/host_process.h"

using testing_support::headlessArgs;
using testing_support::readText;
using testing_support::runHost;
using testing_support::shellQuote;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(HostFaults, LevelsPastTheCampaignAreRefusedAsABadCommandLine) {
  TempDir dir;
  for (const char* level : {"43", "100", "2147483647"}) {
    auto args = headlessArgs(dir);
    args.insert(args.end(), {"--level", level});
    auto run = runHost(args);
    EXPECT_EQ(run.exitCode, 2) << level << ": " << run.output;
    EXPECT_NE(run.output.find(std::string("bad value for --level: '") + level + "'"), std::string::npos) << run.output;
  }
  auto last = headlessArgs(dir);
  last.insert(last.end(), {"--level", "42", "--frames", "2"});
  EXPECT_EQ(runHost(last).exitCode, 0);
}

TEST(HostFaults, ScriptNumbersNoScriptCanMeanStopTheRunNamingTheLine) {
  struct Case {
    const char* script;
    const char* named;
  };
  const Case cases[] = {
      {"wait 1\nwait 1e300\n", "s.txt:2: 'wait' needs a time of at most 86400 seconds"},
      {"advance-clock 1e300\n", "s.txt:1: 'advance-clock' needs a time of at most 315360000 seconds"},
      {"drag 0 0 10 10 1e12\n", "s.txt:1: 'drag' needs a time of at most 86400 seconds"},
      {"tap 1e300 5\n", "s.txt:1: 'tap' needs points within 100000 of the origin"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeText(dir.file("s.txt"), c.script);
    auto args = headlessArgs(dir);
    args.insert(args.end(), {"--script", dir.file("s.txt")});
    // A wait that overflowed the frame count used to hang: the bound is the test's own.
    auto run = testing_support::runProgram("timeout", [&] {
      std::vector<std::string> all = {"60", TW_HOST_EXE};
      all.insert(all.end(), args.begin(), args.end());
      return all;
    }());
    EXPECT_EQ(run.exitCode, 1) << c.script << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
}

TEST(HostFaults, AFolderGivenAsTheScriptIsRefusedLikeAMissingFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "scripts");
  auto args = headlessArgs(dir);
  args.insert(args.end(), {"--script", dir.file("scripts")});
  auto run = runHost(args);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("scripts: cannot read the script"), std::string::npos) << run.output;
}

// Sounds load only with an audio device, so this one runs in a window on
// SDL's dummy sound device.
TEST(HostFaults, ARelativeAssetFolderKeepsEverySound) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  TempDir dir;
  std::filesystem::path assets(TW_ASSET_DIR);
  // The title screen, where the music starts, comes after the launch screen.
  writeText(dir.file("s.txt"), "wait 6\ntap 240 160\nwait 2\nquit\n");
  std::string command = "cd " + shellQuote(assets.parent_path().string()) +
                        " && ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a " + shellQuote(TW_HOST_EXE) +
                        " --assets " + shellQuote(assets.filename().string()) + " --save-dir " +
                        shellQuote(dir.file("save")) + " --script " + shellQuote(dir.file("s.txt")) +
                        " --frames 1200 --log " + shellQuote(dir.file("run.log")) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << readText(dir.file("run.log"));
  std::string log = readText(dir.file("run.log"));
  if (log.find("audio: no sound") != std::string::npos) GTEST_SKIP() << "no dummy sound device";
  EXPECT_EQ(log.find("missing sound file"), std::string::npos) << log;
  EXPECT_EQ(log.find("cannot load sound"), std::string::npos) << log;
}

// Root writes any file whatever its mode, so as root the game runs as the
// unprivileged "nobody" to meet the file as a player would.
std::vector<std::string> asPlayer(std::vector<std::string> command) {
  if (geteuid() != 0) return command;
  command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  return command;
}

TEST(HostFaults, AReadOnlyProfileIsSaidOnceAtStartAndTheGameStaysPlayable) {
  // A checkout inside a private folder (mktemp -d makes it 0700) keeps the
  // unprivileged user away from the game itself, so the run is not possible.
  const std::string reachable = "setpriv --reuid=65534 --regid=65534 --clear-groups test -x " +
                                shellQuote(TW_HOST_EXE) + " -a -r " + shellQuote(std::string(TW_ASSET_DIR) + "/config");
  if (geteuid() == 0 && std::system(reachable.c_str()) != 0) {
    GTEST_SKIP() << "an unprivileged user cannot reach the game or its assets";
  }
  TempDir dir;
  auto first = headlessArgs(dir);
  first.insert(first.end(), {"--frames", "30"});
  ASSERT_EQ(runHost(first).exitCode, 0);
  std::string profile = dir.file("save/profile.db");
  std::string before = readText(profile);
  ASSERT_FALSE(before.empty());
  chmod(dir.path().c_str(), 0777);
  chmod(dir.file("save").c_str(), 0777);
  chmod(profile.c_str(), 0444);

  // A level costs and records things in the profile as it starts and runs.
  writeText(dir.file("s.txt"), "wait 4\ndump state.json\nwait 2\nquit\n");
  chmod(dir.file("s.txt").c_str(), 0644);
  std::vector<std::string> command = {TW_HOST_EXE};
  auto args = headlessArgs(dir);
  command.insert(command.end(), args.begin(), args.end());
  command.insert(command.end(), {"--level", "0", "--script", dir.file("s.txt"), "--log", dir.file("run.log")});
  command = asPlayer(command);
  auto run = testing_support::runProgram(command[0], {command.begin() + 1, command.end()});
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::string log = readText(dir.file("run.log"));
  EXPECT_EQ(countOf(log, "settings store"), 1u) << log;
  EXPECT_NE(log.find("profile.db is read-only"), std::string::npos) << log;
  rapidjson::Document state;
  state.Parse(readText(dir.file("state.json")).c_str());
  ASSERT_TRUE(state.IsObject()) << log;
  EXPECT_EQ(state["state"]["level"].GetInt(), 0);
  EXPECT_TRUE(state["state"].HasMember("gold")) << "the level is being played";
  EXPECT_EQ(readText(profile), before) << "the player's file is left as it was";
}

}  // namespace
