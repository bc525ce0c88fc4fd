// Named UI actions of a layout: keyframes reached on time, completion once,
// loops, stopping, pausing with the nodes, and releasing a file so the next
// play animates a freshly loaded copy of the layout.

#include <gtest/gtest.h>

#include "engine/ui/layout_loader.h"
#include "engine/ui/ui_actions.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using namespace engine;
using ui_test::runFrames;

// Checks the UiActions singleton by playing actions from sample.json and reading the animated
// widgets after a counted number of 1/60 s frames. An action is addressed by file name plus action
// name, not by widget, so the later tests pin down which loaded copy of the layout a play moves:
// the first one bound, until its file is released or that copy is destroyed. The fixture puts one
// copy in the running scene and keeps raw pointers to the widgets tagged 10 and 13, which are good
// only while that copy lives.
constexpr const char* kFile = "sample.json";

class UiActionsTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = loadCopy();
    frame = root->findByTag(10);
    title = root->findByTag(13);
  }

  // A failed load is reported with EXPECT because gtest's ASSERT macros work only in functions
  // that return void. A second call adds another copy beside the first, with the same tags, so
  // look widgets up from the returned root.
  Widget* loadCopy() {
    Widget* copy = LayoutLoader::load("UI/sample.json");
    EXPECT_NE(copy, nullptr);
    scene->addChild(copy);
    return copy;
  }

  UiActions& actions() { return UiActions::instance(); }

  Widget* root = nullptr;
  Widget* frame = nullptr;
  Widget* title = nullptr;
};

// Only the part after the last folder is kept, and a bare name comes back unchanged. This is why
// kFile has no "UI/" while the layout is loaded with it.
TEST_F(UiActionsTest, ActionFileIsTheLayoutFileName) {
  EXPECT_EQ(UiActions::actionFileOf("UI/general.json"), "general.json");
  EXPECT_EQ(UiActions::actionFileOf("general_2.json"), "general_2.json");
}

TEST_F(UiActionsTest, MovesAndFadesThroughItsKeyframesAndCompletesOnce) {
  int done = 0;
  ASSERT_TRUE(actions().play(kFile, "sample_appear", [&] {
    ++done;
    // Every track has reached its end when the completion runs.
    EXPECT_EQ(frame->position(), Vec2(140, 80));
    EXPECT_FLOAT_EQ(title->scaleX(), 1);
  }));
  EXPECT_TRUE(actions().isPlaying(kFile, "sample_appear"));
  runFrames(1);
  EXPECT_FALSE(title->isVisible());  // hidden until frame 12
  runFrames(14);                     // 15 of 30 frames: half way
  // The y track runs from -200 to 80 over 30 frames, so frame 15 gives -200 + 280 * 15 / 30 = -60.
  EXPECT_NEAR(frame->position().y, -60, 0.01);
  // Half of 255 is 127.5, and the tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(frame->opacity(), 128, 1);
  EXPECT_NEAR(title->scaleX(), 0.75, 0.001);
  EXPECT_TRUE(title->isVisible());
  EXPECT_EQ(done, 0);
  runFrames(15);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(frame->position(), Vec2(140, 80));
  EXPECT_EQ(frame->opacity(), 255);
  EXPECT_FALSE(actions().isPlaying(kFile, "sample_appear"));
  runFrames(60);
  EXPECT_EQ(done, 1);
}

// At 1/60 s a frame, 0.25 s is 15 frames: after 14 the action must still be running, and the next
// one has to hide the frame and complete.
TEST_F(UiActionsTest, ActionsInSecondsRunOnTheirOwnClock) {
  int done = 0;
  actions().play(kFile, "sample_disappear", [&] { ++done; });
  runFrames(14);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(frame->isVisible());
  runFrames(1);  // 0.25 s
  EXPECT_EQ(done, 1);
  EXPECT_EQ(frame->opacity(), 0);
  EXPECT_FALSE(frame->isVisible());
}

TEST_F(UiActionsTest, LoopingActionKeepsLoopingAndNeverCompletes) {
  int done = 0;
  actions().play(kFile, "sample_standby", [&] { ++done; });
  runFrames(30);  // 0.5 s: the top of the swing
  EXPECT_NEAR(title->rotation(), 10, 0.01);
  runFrames(30 + 60 * 3);  // three more whole loops and a half
  EXPECT_NEAR(title->rotation(), 0, 0.01);
  // 240 frames have run, exactly four loops of 60. The swing climbs to 10 in 30 frames, so 15 more
  // bring it to 5.
  runFrames(15);
  EXPECT_NEAR(title->rotation(), 5, 0.01);
  EXPECT_TRUE(actions().isPlaying(kFile, "sample_standby"));
  EXPECT_EQ(done, 0);
}

TEST_F(UiActionsTest, StopHaltsWhereItIsWithoutCompleting) {
  int done = 0;
  actions().play(kFile, "sample_appear", [&] { ++done; });
  runFrames(10);
  actions().stop(kFile, "sample_appear");
  // Stopping neither rewinds nor jumps to the last keyframe; the position read here must still
  // hold 60 frames later.
  Vec2 stoppedAt = frame->position();
  runFrames(60);
  EXPECT_EQ(frame->position(), stoppedAt);
  EXPECT_FALSE(actions().isPlaying(kFile, "sample_appear"));
  EXPECT_EQ(done, 0);
}

TEST_F(UiActionsTest, PlayingAgainRestartsFromTheBeginning) {
  int done = 0;
  actions().play(kFile, "sample_appear", [&] { ++done; });
  runFrames(20);
  actions().play(kFile, "sample_appear", [&] { done += 10; });
  runFrames(1);
  // One frame into the new run y is about -190.67. Had the first run carried on, frame 21 would
  // give -4.
  EXPECT_NEAR(frame->position().y, -200 + 280.0 / 30, 0.01);
  runFrames(29);
  // The two callbacks add different amounts, so the sum tells them apart: 1 would mean the first
  // alone, 11 both.
  EXPECT_EQ(done, 10);  // only the second play's completion
}

TEST_F(UiActionsTest, CompletionMayStartTheNextAction) {
  // The panels' pattern: appear, then stop everything and stand by.
  actions().play(kFile, "sample_appear", [&] {
    actions().stop(kFile, "sample_appear");
    actions().play(kFile, "sample_standby");
  });
  runFrames(30);
  EXPECT_TRUE(actions().isPlaying(kFile, "sample_standby"));
  runFrames(30);
  // The standby begins within the frame that completes the appearance. Starting one frame late
  // would leave the rotation near 9.67, outside the tolerance.
  EXPECT_NEAR(title->rotation(), 10, 0.01);
}

TEST_F(UiActionsTest, PausesWithItsNodes) {
  actions().play(kFile, "sample_appear");
  runFrames(10);
  frame->pause();
  Vec2 pausedAt = frame->position();
  runFrames(30);
  EXPECT_EQ(frame->position(), pausedAt);
  frame->resume();
  runFrames(20);
  // Only unpaused frames count: 10 before and 20 after make the full 30. A restart on resume would
  // have y at about -13.3 here.
  EXPECT_EQ(frame->position(), Vec2(140, 80));
}

TEST_F(UiActionsTest, ReleaseStopsWithoutCompletingAndNextPlayBindsTheNewLayout) {
  int done = 0;
  actions().play(kFile, "sample_appear", [&] { ++done; });
  actions().play(kFile, "sample_standby");
  runFrames(10);
  actions().releaseFile(kFile);
  EXPECT_FALSE(actions().isPlaying(kFile, "sample_appear"));
  EXPECT_FALSE(actions().isPlaying(kFile, "sample_standby"));
  Vec2 oldAt = frame->position();
  runFrames(40);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(frame->position(), oldAt);

  // The first copy is still in the scene, so it is the release, not the loss of the old widgets,
  // that lets the next play bind to this one.
  Widget* second = loadCopy();
  Widget* secondFrame = second->findByTag(10);
  actions().play(kFile, "sample_appear", [&] { ++done; });
  runFrames(15);
  EXPECT_NEAR(secondFrame->position().y, -60, 0.01);
  EXPECT_EQ(frame->position(), oldAt);  // the first copy stays put
  runFrames(15);
  EXPECT_EQ(done, 1);
}

// Counterpart of the release test: with the first copy alive and the file not released, a newer
// copy is ignored even though the earlier play has finished.
TEST_F(UiActionsTest, WithoutReleaseTheFirstBindingStays) {
  actions().play(kFile, "sample_appear");
  runFrames(30);
  Widget* second = loadCopy();
  Widget* secondFrame = second->findByTag(10);
  Vec2 secondAt = secondFrame->position();
  actions().play(kFile, "sample_appear");
  runFrames(15);
  EXPECT_NEAR(frame->position().y, -60, 0.01);
  EXPECT_EQ(secondFrame->position(), secondAt);
}

TEST_F(UiActionsTest, LayoutGoneRebindsToTheLatestCopy) {
  actions().play(kFile, "sample_appear");
  runFrames(30);
  root->removeFromParent();
  // Once the copy is destroyed, frame and title dangle as well, so everything below goes through
  // the second copy.
  root = nullptr;
  runFrames(1);  // the first copy is destroyed
  Widget* second = loadCopy();
  ASSERT_TRUE(actions().play(kFile, "sample_appear"));
  runFrames(15);
  EXPECT_NEAR(second->findByTag(10)->position().y, -60, 0.01);
}

TEST_F(UiActionsTest, UnknownFilesAndNamesLogAndPlayNothing) {
  render_test::LogCapture log;
  int done = 0;
  EXPECT_FALSE(actions().play(kFile, "absent", [&] { ++done; }));
  EXPECT_FALSE(actions().play("absent.json", "sample_appear", [&] { ++done; }));
  runFrames(2);
  EXPECT_EQ(done, 0);
  // Taken before the stop and release calls below, so the count of two covers just the failed
  // plays, one line each in call order.
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("absent"), std::string::npos);
  EXPECT_NE(lines[1].find("absent.json"), std::string::npos);
  actions().stop("absent.json", "x");  // harmless
  actions().releaseFile("absent.json");
}

}  // namespace
