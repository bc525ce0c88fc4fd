/*
 * Tests the script language in two stages: parseScript turns text into a list of commands or a
 * single error, and ScriptRunner plays such a list against a target, called once before each
 * frame. The parser tests need no host at all. The runner tests feed parsed text to a Recorder,
 * which stamps what it is asked with the current frame number, so timing is compared as plain
 * strings. An empty string means success in both stages, and other text is the error.
 */
#include <gtest/gtest.h>

#include "desktop/script.h"
#include "desktop/script_runner.h"

using desktop::parseScript;
using Kind = desktop::ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandWithCommentsAndBlankLines) {
  // The last two arguments are the directory for relative file names and the name shown in errors.
  auto r = parseScript(
      "# a comment\n"
      "wait 1.5\n\n"
      "tap 240 160   # centre\n"
      "drag 1 2 3 4 0.5\n"
      "key back\nbackground\nforeground\nadvance-clock 1200\n"
      "screenshot shots/a.png\ndump /tmp/abs.json\nquit\n",
      "/scripts", "s.txt");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.commands.size(), 10u);
  EXPECT_EQ(r.commands[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 1.5);
  EXPECT_EQ(r.commands[1].kind, Kind::Tap);
  EXPECT_EQ(r.commands[1].from, engine::Vec2(240, 160));
  EXPECT_EQ(r.commands[1].line, 4);
  EXPECT_EQ(r.commands[2].to, engine::Vec2(3, 4));
  EXPECT_EQ(r.commands[3].kind, Kind::KeyBack);
  EXPECT_EQ(r.commands[6].seconds, 1200);
  // A relative name is joined to the script's directory, while the absolute name in the next check
  // stays as written.
  EXPECT_EQ(r.commands[7].file, "/scripts/shots/a.png");
  EXPECT_EQ(r.commands[8].file, "/tmp/abs.json");
  EXPECT_EQ(r.commands[9].kind, Kind::Quit);
}

TEST(Script, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
      {"tap 10\n", "s.txt:1: 'tap' takes 2 argument(s), got 1"},
      {"tap 10 x\n", "s.txt:1: 'x' is not a number"},
      {"wait -1\n", "s.txt:1: 'wait' needs a time of zero or more"},
      {"wait nan\n", "s.txt:1: 'nan' is not a number"},
      {"wait 86401\n", "s.txt:1: 'wait' needs a time of at most 86400 seconds"},
      {"advance-clock 1e300\n", "s.txt:1: 'advance-clock' needs a time of at most 315360000 seconds"},
      {"drag 0 0 -100001 0 1\n", "s.txt:1: 'drag' needs points within 100000 of the origin"},
      {"key home\n", "s.txt:1: expected 'key back'"},
      {"screenshot\n", "s.txt:1: 'screenshot' takes 1 argument(s), got 0"},
      {"\n\n  quit now\n", "s.txt:3: 'quit' takes 0 argument(s), got 1"},
  };
  for (const auto& c : cases) {
    auto r = parseScript(c.text, ".", "s.txt");
    EXPECT_EQ(r.error, c.expected);
    // An error discards the commands before it too: in the first case the valid "wait 1" is not
    // handed back.
    EXPECT_TRUE(r.commands.empty());
  }
}

namespace {
// Records what the runner asks of the host, with the frame it happened before.
struct Recorder : desktop::ScriptTarget {
  int frame = 0;
  std::vector<std::string> events;
  void note(const std::string& what) { events.push_back(std::to_string(frame) + " " + what); }
  // Touch events keep x alone, cut to a whole number, so y never shows in the expected lists.
  void touchDown(engine::Vec2 p) override { note("down " + std::to_string(int(p.x))); }
  void touchMove(engine::Vec2 p) override { note("move " + std::to_string(int(p.x))); }
  void touchUp(engine::Vec2 p) override { note("up " + std::to_string(int(p.x))); }
  void keyBack() override { note("back"); }
  void enterBackground() override { note("background"); }
  void enterForeground() override { note("foreground"); }
  void advanceClock(double s) override { note("clock"); }
  std::string screenshot(const std::string&) override { note("shot"); return ""; }
  // A dump leaves no event, and the name "bad" is the one way to make this target fail.
  std::string dump(const std::string& f) override { return f == "bad" ? "cannot write bad" : ""; }
  void quit() override { note("quit"); }
};
}  // namespace

TEST(ScriptRunner, WaitsWholeFramesAndDragsStepByStep) {
  // The drag covers 30 points in 0.05 s, three frames, so it moves 10 points a frame.
  auto parsed = parseScript("tap 1 1\nwait 0.05\nkey back\ndrag 0 0 30 0 0.05\nquit\n", ".", "s");
  desktop::ScriptRunner runner(parsed.commands);
  Recorder rec;
  // The loop counter is the recorder's own frame, which stamps the events; the limit of 10 ends
  // the test even if the runner never finishes.
  for (rec.frame = 0; rec.frame < 10 && !runner.finished(); ++rec.frame) {
    ASSERT_EQ(runner.beforeFrame(rec, 1.0f / 60), "");
  }
  // 0.05 s is three frames: the key comes before the fourth frame; the drag
  // moves once per frame and lifts at its end.
  std::vector<std::string> expected = {"0 down 1", "0 up 1",  "3 back",  "3 down 0", "4 move 10",
                                       "5 move 20", "6 move 30", "6 up 30", "6 quit"};
  EXPECT_EQ(rec.events, expected);
}

TEST(ScriptRunner, StopsAtTheFirstFailedCommand) {
  auto parsed = parseScript("dump bad\nkey back\n", "", "s");
  desktop::ScriptRunner runner(parsed.commands);
  Recorder rec;
  EXPECT_EQ(runner.beforeFrame(rec, 1.0f / 60), "cannot write bad");
  // The failed dump records nothing itself, so an empty list proves that "key back" never ran.
  EXPECT_TRUE(rec.events.empty());
}
