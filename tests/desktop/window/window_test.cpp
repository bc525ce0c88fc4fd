// The game's window on a virtual X display, driven as a player would with a
// real pointer and keyboard: it carries the game's title and icon, fits its
// frame into any window size without stretching it and maps the mouse into
// the frame, and toggles fullscreen from F11 and Alt+Enter.

#include <gtest/gtest.h>

#include <string>

#include "support/host_process.h"
#include "support/window_driver.h"

using testing_support::readText;
using testing_support::TempDir;

namespace {

// The title screen's music button, centred at (449, 286) points of the 960 x
// 640 frame, is frame pixel (898, 68). In a 1600 x 900 window the frame is
// scaled by 900 / 640 and centred with 125-pixel bars left and right, so the
// button lies at window pixel (1388, 95).
constexpr const char* kSteps = R"(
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
)";

TEST(GameWindow, FitsTheFrameIntoAnyWindowMapsTheMouseAndTogglesFullscreen) {
  if (!testing_support::haveWindowTools("xprop")) GTEST_SKIP() << "needs xvfb-run, xdotool and xprop";
  TempDir dir;
  std::string driver = testing_support::runWindowDriver(dir, "1600x1000x24", kSteps);
  std::string log = readText(dir.file("run.log"));

  EXPECT_NE(driver.find("music toggled"), std::string::npos) << driver << log;
  EXPECT_NE(readText(dir.file("icon.txt")).find("Icon (128 x 128)"), std::string::npos)
      << readText(dir.file("icon.txt"));
  size_t fullscreen = log.find("tidewatch: fullscreen");
  ASSERT_NE(fullscreen, std::string::npos) << log;
  EXPECT_NE(log.find("tidewatch: windowed", fullscreen), std::string::npos) << log;
}

}  // namespace
