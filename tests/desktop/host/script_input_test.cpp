// The real executable driven line by line through standard input, as a
// program that reads each snapshot before its next step drives it.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "support/host_process.h"

using testing_support::headlessArgs;
using testing_support::readText;
using testing_support::shellQuote;
using testing_support::TempDir;

namespace {

// The game with its standard input at our end of a pipe.
class DrivenGame {
 public:
  explicit DrivenGame(const TempDir& dir) : log_(dir.file("run.log")) {
    std::string command = shellQuote(TW_HOST_EXE);
    for (const std::string& arg : headlessArgs(dir)) command += " " + shellQuote(arg);
    command += " --script - --log " + shellQuote(log_) + " > " + shellQuote(dir.file("out.txt")) + " 2>&1";
    pipe_ = popen(command.c_str(), "w");
  }
  ~DrivenGame() {
    if (pipe_) close();
  }
  bool started() const { return pipe_ != nullptr; }
  void send(const std::string& lines) {
    std::fputs(lines.c_str(), pipe_);
    std::fflush(pipe_);
  }
  // Closes the input and waits for the game to end; its exit code.
  int close() {
    int status = pclose(pipe_);
    pipe_ = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string log_;
  FILE* pipe_ = nullptr;
};

// A snapshot, once the game has written it whole (or null after ten seconds).
rapidjson::Document awaitDump(const std::string& file) {
  rapidjson::Document doc;
  for (int tries = 0; tries < 1000; ++tries) {
    if (std::filesystem::exists(file)) {
      doc.Parse(readText(file).c_str());
      if (doc.IsObject()) return doc;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  doc.SetNull();
  return doc;
}

TEST(ScriptInput, EachLineRunsAsItArrivesAndTheGameWaitsForTheNext) {
  TempDir dir;
  DrivenGame game(dir);
  ASSERT_TRUE(game.started());
  game.send("wait 1\ndump " + dir.file("first.json") + "\n");
  rapidjson::Document first = awaitDump(dir.file("first.json"));
  ASSERT_TRUE(first.IsObject());
  EXPECT_EQ(first["frame"].GetUint64(), 60u);

  // No line, no frames: the game is where the driver left it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.send("# a comment, then a snapshot\ndump " + dir.file("second.json") + "\n");
  rapidjson::Document second = awaitDump(dir.file("second.json"));
  ASSERT_TRUE(second.IsObject());
  EXPECT_EQ(second["frame"].GetUint64(), 60u);

  game.send("wait 0.5\n");
  EXPECT_EQ(game.close(), 0) << "a closed input ends the run";
  EXPECT_NE(readText(dir.file("run.log")).find("stopped after 90 frames"), std::string::npos)
      << readText(dir.file("run.log"));
}

TEST(ScriptInput, ABadLineStopsTheRunNamingTheInputAndTheLine) {
  TempDir dir;
  DrivenGame game(dir);
  ASSERT_TRUE(game.started());
  game.send("wait 0.1\n\njump 3\n");
  EXPECT_EQ(game.close(), 1);
  EXPECT_NE(readText(dir.file("out.txt")).find("-:3: unknown command 'jump'"), std::string::npos)
      << readText(dir.file("out.txt"));
}

}  // namespace
