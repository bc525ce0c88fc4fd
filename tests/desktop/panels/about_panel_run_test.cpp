// The about panel in the real executable, headless: the title screen's
// about button opens it over the dimming mask, a touch on the dimmed area
// reaches nothing on the title, and close removes the panel and its mask
// once, however often it is tapped.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "panel_run_support.h"
#include "support/host_process.h"

namespace {

using testing_support::TempDir;

// Where the title's about button and the panel's close button sit on a
// 960 x 640 frame (the design area exactly), from the layouts.
constexpr const char* kAboutTap = "35 30";
// Used both for the taps in the script and for the check that the point lies inside the close
// button's box, so a moved button fails that check by name instead of just leaving the panel open.
constexpr float kCloseX = 366, kCloseY = 258;
constexpr int kCloseTag = 3411;

using namespace panel_run;

bool boxContains(const Node& node, float x, float y) {
  // A box is left, bottom, width, height. The comparisons are strict, so a point on the edge
  // counts as outside: with a box of 350, 240, 32, 36 the x range is 350 to 382 and 366 is inside.
  const auto& box = node["box"].GetArray();
  float left = box[0].GetFloat(), bottom = box[1].GetFloat();
  return x > left && x < left + box[2].GetFloat() && y > bottom && y < bottom + box[3].GetFloat();
}


TEST(AboutPanelRun, OpensFromTheTitleSwallowsTouchesAndClosesOnce) {
  TempDir dir;
  std::string close = std::to_string(kCloseX) + " " + std::to_string(kCloseY);
  // The dumps have relative names, so they land beside the script in the temporary directory. The
  // second tap on close comes just 0.05 s after the first, while the panel is still on its way
  // out, and the last dump waits a full second for it to be gone.
  testing_support::writeText(dir.file("about.txt"),
                             "wait 8\n"
                             "tap " + std::string(kAboutTap) + "\n"
                             "wait 1\n"
                             "dump open.json\n"
                             "tap 20 160\n"
                             "wait 1\n"
                             "dump dimmed.json\n"
                             "tap " + close + "\n"
                             "wait 0.05\n"
                             "dump closing.json\n"
                             "tap " + close + "\n"
                             "wait 1\n"
                             "dump closed.json\n"
                             "quit\n");
  testing_support::HostRun run = testing_support::runHost(
      {"--headless", "--save-dir", dir.path().string(), "--script", dir.file("about.txt")});
  // The run has ended by now, so every dump can be read without waiting for it to appear.
  ASSERT_EQ(run.exitCode, 0) << run.output;

  rapidjson::Document open = readDump(dir.file("open.json"));
  ASSERT_TRUE(open.IsObject());
  EXPECT_STREQ(open["state"]["screen"].GetString(), "title");
  // The node pointers here and below point into the parsed document, which must outlive them.
  const Node* about = panelState(open, "about");
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE((*about)["closing"].GetBool());
  EXPECT_TRUE((*about)["logo"].GetBool()) << "English shows the publisher's logo";
  const Node* panel = findType(open["scene"], "UIAboutLayer");
  ASSERT_NE(panel, nullptr);
  // The search starts at the panel, so a node elsewhere in the scene with the same tag cannot
  // match.
  const Node* closeButton = findNode(*panel, [](const Node& n) { return n["tag"].GetInt() == kCloseTag; });
  ASSERT_NE(closeButton, nullptr);
  EXPECT_TRUE(boxContains(*closeButton, kCloseX, kCloseY));
  // The position is compared exactly, which works because 200 and 40 have exact float values.
  const Node* logo = findNode(*panel, [](const Node& n) {
    return std::string("Sprite") == n["type"].GetString() && n["position"][0].GetFloat() == 200 &&
           n["position"][1].GetFloat() == 40;
  });
  EXPECT_NE(logo, nullptr) << "the logo sits at (200, 40) in the frame";
  EXPECT_NE(findType(open["scene"], "ColorLayer"), nullptr);

  rapidjson::Document dimmed = readDump(dir.file("dimmed.json"));
  EXPECT_STREQ(dimmed["state"]["screen"].GetString(), "title") << "the title never heard the touch";
  EXPECT_FALSE(dimmed["state"]["leaving"].GetBool());
  EXPECT_NE(panelState(dimmed, "about"), nullptr);

  rapidjson::Document closing = readDump(dir.file("closing.json"));
  const Node* goingAbout = panelState(closing, "about");
  ASSERT_NE(goingAbout, nullptr);
  // The panel is still listed but already marked as closing, which shows that the second tap falls
  // within the closing time and not after it.
  EXPECT_TRUE((*goingAbout)["closing"].GetBool());

  rapidjson::Document closed = readDump(dir.file("closed.json"));
  EXPECT_STREQ(closed["state"]["screen"].GetString(), "title");
  // With no panel open the member is missing, not empty. The scene tree is searched as well, since
  // the summary alone would not show nodes left behind.
  EXPECT_FALSE(closed["state"].HasMember("panels"));
  EXPECT_EQ(findType(closed["scene"], "UIAboutLayer"), nullptr);
  EXPECT_EQ(findType(closed["scene"], "ColorLayer"), nullptr) << "the mask went with the panel";
  EXPECT_FALSE(closed["state"]["leaving"].GetBool()) << "the second tap on close reached nothing";
}

}  // namespace
