// The teaching pages browsed in the real executable, headless: opened by
// the title screen's help button they page through all eleven cards with
// the arrows in both directions, wrapping at the ends, one page per slide
// however often an arrow is tapped; opened from the pause menu they close
// back onto the menu.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "support/host_process.h"
#include "support/live_host.h"
#include "support/seen_tutorials.h"
#include "support/snapshot_nodes.h"

namespace {

using testing_support::LiveHost;
using testing_support::TempDir;

constexpr int kLeftArrow = 2733, kRightArrow = 2735, kContinue = 2732;
constexpr int kCards = 11;
// Longer than a page's slide (half a second held, then 0.4 s moving).
constexpr double kSlide = 1.2;

struct Page {
  int card = 0;  // 0 when no teaching card is open
  bool browsing = false;
  float left[2] = {}, right[2] = {}, close[2] = {};
};

// The open (not closing) teaching card and where its buttons are.
Page pageOf(const rapidjson::Document& shot) {
  Page page;
  const rapidjson::Value& state = shot["state"];
  if (state.HasMember("panels")) {
    for (const auto& panel : state["panels"].GetArray()) {
      if (std::string(panel["panel"].GetString()) != "teach" || panel["closing"].GetBool()) continue;
      page.card = panel["teach"].GetInt();
      page.browsing = panel["browsing"].GetBool();
    }
  }
  test_support::centreOfNode(shot["scene"], "Button", kLeftArrow, page.left[0], page.left[1]);
  test_support::centreOfNode(shot["scene"], "Button", kRightArrow, page.right[0], page.right[1]);
  test_support::centreOfNode(shot["scene"], "Button", kContinue, page.close[0], page.close[1]);
  return page;
}

class TeachingPages : public ::testing::Test {
 protected:
  // The title screen with the pages opened by its help button.
  Page openFromTitle(LiveHost& host) {
    const rapidjson::Document* title = host.snapshotAfter(8);
    float help[2] = {};
    EXPECT_TRUE(title && test_support::centreOfNamedNode((*title)["scene"], "PushButton", "help", help[0], help[1]))
        << "no help button";
    host.tap(help[0], help[1]);
    return pageAfter(host, kSlide);
  }
  static Page pageAfter(LiveHost& host, double seconds) {
    const rapidjson::Document* shot = host.snapshotAfter(seconds);
    return shot ? pageOf(*shot) : Page{};
  }
  // The card shown after each of `count` taps on an arrow.
  static std::vector<int> turn(LiveHost& host, Page& page, bool right, int count) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
      const float* arrow = right ? page.right : page.left;
      host.tap(arrow[0], arrow[1]);
      page = pageAfter(host, kSlide);
      shown.push_back(page.card);
    }
    return shown;
  }

  TempDir dir;
};

TEST_F(TeachingPages, FromTheTitleAllElevenCardsPageBothWaysAndWrapAtTheEnds) {
  LiveHost host(dir, {});
  Page page = openFromTitle(host);
  ASSERT_EQ(page.card, 1);
  EXPECT_TRUE(page.browsing);

  EXPECT_EQ(turn(host, page, true, kCards), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}));
  EXPECT_EQ(turn(host, page, false, kCards), (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

  host.tap(page.close[0], page.close[1]);
  EXPECT_EQ(pageAfter(host, kSlide).card, 0) << "the pages stay open after their button";
  EXPECT_EQ(host.finish(), 0);
}

TEST_F(TeachingPages, TapsOnAnArrowDuringASlideTurnOnePage) {
  LiveHost host(dir, {});
  Page page = openFromTitle(host);
  ASSERT_EQ(page.card, 1);
  for (int tap = 0; tap < 4; ++tap) {
    host.tap(page.right[0], page.right[1]);
    host.send("wait 0.1");
  }
  EXPECT_EQ(pageAfter(host, kSlide).card, 2);
  EXPECT_EQ(host.finish(), 0);
}

TEST_F(TeachingPages, FromThePauseMenuTheyOpenOverTheLevelAndCloseBackOntoTheMenu) {
  ASSERT_TRUE(testing_support::writeTutorialsSeenProfile(dir.file("save")));
  LiveHost host(dir, {"--level", "0"});
  host.snapshotAfter(3);
  host.send("key back");
  const rapidjson::Document* menu = host.snapshotAfter(1);
  float help[2];
  ASSERT_TRUE(menu && test_support::centreOfNamedNode((*menu)["scene"], "PushButton", "help", help[0], help[1]))
      << "no help button on the menu";
  host.tap(help[0], help[1]);

  const rapidjson::Document* open = host.snapshotAfter(kSlide);
  ASSERT_NE(open, nullptr);
  Page page = pageOf(*open);
  EXPECT_EQ(page.card, 1);
  EXPECT_TRUE(page.browsing);
  EXPECT_EQ((*open)["state"]["teach"].GetInt(), 1);
  EXPECT_TRUE((*open)["state"]["guide"].IsNull()) << "browsing waits for no tutorial tap";

  host.tap(page.close[0], page.close[1]);
  const rapidjson::Document* closed = host.snapshotAfter(kSlide);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(pageOf(*closed).card, 0);
  EXPECT_TRUE((*closed)["state"]["paused"].GetBool()) << "the menu is still over the level";
  bool menuOpen = false;
  for (const auto& panel : (*closed)["state"]["panels"].GetArray()) menuOpen |= panel["panel"].GetString() == std::string("menu");
  EXPECT_TRUE(menuOpen);
  EXPECT_EQ(host.finish(), 0);
}

}  // namespace
