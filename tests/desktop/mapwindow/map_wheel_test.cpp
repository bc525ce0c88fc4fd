// The world map in a real window on a virtual X display: the mouse wheel
// scrolls it sideways, a notch at a time, as a desktop player expects.

#include <gtest/gtest.h>

#include <string>

#include "support/window_driver.h"

namespace {

// Opens the map from the title screen with a click, collects the day's
// reward that a first visit shows (its button is at frame pixel (480, 440)
// of the 960 x 640 window), then turns the wheel towards the player three
// notches over the map (X button 5). The new map
// rests at offset 0, past the end of its range: the first notch brings it
// to the range's end (-170), each later one 40 points on.
constexpr const char* kSteps = R"(
waitFor '"screen":"title"' || echo "no title screen"
xdotool windowmove --sync "$win" 0 0
sleep 0.3
xdotool mousemove --window "$win" 480 320 click 1
waitFor '"screen":"worldMap"' || echo "no world map"
sleep 1
xdotool mousemove --window "$win" 480 440 click 1
sleep 1.5
xdotool mousemove --window "$win" 480 320 click 5 click 5 click 5
waitFor '"scroll":\[-250' && echo "scrolled by the wheel"
cp "$dir/poll.json" "$dir/last.json"
)";

TEST(MapWindow, TheMouseWheelScrollsTheMapANotchAtATime) {
  if (!testing_support::haveWindowTools()) GTEST_SKIP() << "needs xvfb-run and xdotool";
  testing_support::TempDir dir;
  std::string driver = testing_support::runWindowDriver(dir, "1280x800x24", kSteps);
  EXPECT_NE(driver.find("scrolled by the wheel"), std::string::npos)
      << driver << testing_support::readText(dir.file("last.json")).substr(0, 400);
}

}  // namespace
