#pragma once
// Runs the real game in a window on a virtual X display (xvfb-run) and
// drives it with xdotool, as a player would with a real pointer and keys.
//
// The game runs a script that dumps its state to "poll.json" ten times a
// second (or the script given); the driver's own lines (bash) run between a
// prologue that starts the game (with any further options) and finds its
// window as $win, with `waitFor PATTERN` waiting for the pattern in the
// latest dump, and an epilogue that ends the game.

#include <cstdlib>
#include <string>

#include "support/host_process.h"

namespace testing_support {

inline bool haveWindowTools(const std::string& extra = "") {
  std::string command = "command -v xvfb-run xdotool " + extra + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The driver's standard output, or the reason it failed.
inline std::string runWindowDriver(const TempDir& dir, const std::string& screen, const std::string& steps,
                                   const std::string& gameOptions = "", std::string script = "") {
  if (script.empty()) {
    for (int i = 0; i < 3000; ++i) script += "wait 0.1\ndump poll.json\n";
  }
  writeText(dir.file("s.txt"), script);
  writeText(dir.file("driver.sh"), R"(set -u
exe=$1; assets=$2; dir=$3
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$exe" --assets "$assets" --save-dir "$dir/save" \
  --script "$dir/s.txt" --log "$dir/run.log" )" + gameOptions + R"( >/dev/null 2>&1 &
game=$!
win=$(xdotool search --sync --name '^Tidewatch$' | head -1)
state() { grep -q "$1" "$dir/poll.json" 2>/dev/null; }
waitFor() { for i in $(seq 300); do state "$1" && return 0; sleep 0.1; done; return 1; }
)" + steps + R"(
kill "$game"
wait "$game" 2>/dev/null
exit 0
)");
  std::string command = "xvfb-run -a -s '-screen 0 " + screen + "' bash " + shellQuote(dir.file("driver.sh")) + " " +
                        shellQuote(TW_HOST_EXE) + " " + shellQuote(TW_ASSET_DIR) + " " + shellQuote(dir.path().string()) +
                        " > " + shellQuote(dir.file("driver.txt")) + " 2>&1";
  int status = std::system(command.c_str());
  std::string output = readText(dir.file("driver.txt"));
  return status == 0 ? output : "driver failed: " + output;
}

}  // namespace testing_support
