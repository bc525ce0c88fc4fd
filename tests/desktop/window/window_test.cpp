// The game's window on a virtual X display, driven as a player would with a
// real pointer and keyboard: it carries the game's title and icon, fits its
// frame into any window size without stretching it and maps the mouse into
// the frame, and toggles fullscreen from F11 and Alt+Enter.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/host_process.h"

using testing_support::readText;
using testing_support::shellQuote;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

bool haveTools() { return std::system("command -v xvfb-run xdotool xprop >/dev/null 2>&1") == 0; }

// The title screen's music button, centred at (449, 286) points of the 960 x
// 640 frame, is frame pixel (898, 68). In a 1600 x 900 window the frame is
// scaled by 900 / 640 and centred with 125-pixel bars left and right, so the
// button lies at window pixel (1388, 95).
constexpr const char* kDriver = R"(set -u
exe=$1; assets=$2; dir=$3
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$exe" --assets "$assets" --save-dir "$dir/save" \
  --script "$dir/s.txt" --log "$dir/run.log" >/dev/null 2>&1 &
game=$!
win=$(xdotool search --sync --name '^Tidewatch$' | head -1)
state() { grep -q "$1" "$dir/poll.json" 2>/dev/null; }
waitFor() { for i in $(seq 300); do state "$1" && return 0; sleep 0.1; done; return 1; }
waitFor '"screen":"title"' || echo "no title screen"
xprop -id "$win" _NET_WM_ICON | head -c 60 > "$dir/icon.txt"
xdotool windowmove --sync "$win" 0 0
xdotool windowsize --sync "$win" 1600 900
sleep 0.5
xdotool mousemove --window "$win" 1388 95 click 1
waitFor '"musicOn":false' && echo "music toggled"
xdotool windowfocus --sync "$win"
xdotool key F11
sleep 0.5
xdotool key alt+Return
sleep 0.5
kill "$game"
wait "$game" 2>/dev/null
exit 0
)";

TEST(GameWindow, FitsTheFrameIntoAnyWindowMapsTheMouseAndTogglesFullscreen) {
  if (!haveTools()) GTEST_SKIP() << "needs xvfb-run, xdotool and xprop";
  TempDir dir;
  std::string script;
  for (int i = 0; i < 3000; ++i) script += "wait 0.1\ndump poll.json\n";
  writeText(dir.file("s.txt"), script);
  writeText(dir.file("driver.sh"), kDriver);
  std::string command = "xvfb-run -a -s '-screen 0 1600x1000x24' bash " + shellQuote(dir.file("driver.sh")) + " " +
                        shellQuote(TW_HOST_EXE) + " " + shellQuote(TW_ASSET_DIR) + " " + shellQuote(dir.path()) +
                        " > " + shellQuote(dir.file("driver.txt")) + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << readText(dir.file("driver.txt"));
  std::string driver = readText(dir.file("driver.txt"));
  std::string log = readText(dir.file("run.log"));

  EXPECT_NE(driver.find("music toggled"), std::string::npos) << driver << log;
  EXPECT_NE(readText(dir.file("icon.txt")).find("Icon (128 x 128)"), std::string::npos)
      << readText(dir.file("icon.txt"));
  size_t fullscreen = log.find("tidewatch: fullscreen");
  ASSERT_NE(fullscreen, std::string::npos) << log;
  EXPECT_NE(log.find("tidewatch: windowed", fullscreen), std::string::npos) << log;
}

}  // namespace
