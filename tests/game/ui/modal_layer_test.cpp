// What every dialog shares: the mask is a sibling under the dialog that
// covers the whole screen, touches around the panel reach nothing behind
// it, the dialog sits on the design area, and each new dialog animates its
// own widgets through appear into standby.

#include <fstream>

#include "dialog_test_support.h"
#include "engine/platform/log.h"
#include "engine/render/color_layer.h"
#include "game/ui/base_mask_layer.h"
#include "game/ui/choose_dialog.h"
#include "game/ui/nor_dialog.h"

namespace {

using namespace dialog_test;

// The layout file name is the first half of the key UiActions is asked with; the animation name,
// such as general_2_appear, is the second half.
constexpr const char* kNoticeActions = "general_2.json";

class ModalLayerTest : public DialogTest {
 protected:
  // Counts the notices before and after the call, so it also works while an older one is still
  // open, and hands back the last in the list as the new one. It uses EXPECT because ASSERT needs
  // a void function; a null return is left for the caller to check.
  NorDialog* openNotice(const std::string& text) {
    size_t before = childrenOfType<NorDialog>(screen).size();
    screen->addDialogWithTypeAndContent(text);
    std::vector<NorDialog*> dialogs = childrenOfType<NorDialog>(screen);
    EXPECT_EQ(dialogs.size(), before + 1);
    return dialogs.empty() ? nullptr : dialogs.back();
  }

  // A listener on the screen behind the dialogs, counting touches that reach it.
  void listenBehind() {
    // Returning true from onBegan claims the touch, and the count goes up at that moment, so a tap
    // counts once however it ends.
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onBegan = [this](engine::Touch&) {
      ++touchesBehind;
      return true;
    };
    events().addTouchListener(listener, screen);
  }

  // Runs through the whole test without a reset, so each check compares with the total so far and
  // not with the last tap alone.
  int touchesBehind = 0;
};

TEST_F(ModalLayerTest, TheMaskIsASiblingUnderTheDialogCoveringTheWholeScreen) {
  // A wide phone: the visible area is wider than the design area.
  engine::Director::instance().setFrameSize({1136, 640});
  NorDialog* dialog = openNotice("hello");
  ASSERT_NE(dialog, nullptr);
  std::vector<engine::ColorLayer*> masks = childrenOfType<engine::ColorLayer>(screen);
  ASSERT_EQ(masks.size(), 1u);
  engine::ColorLayer* mask = masks[0];
  // Draw order puts the mask behind its own dialog. The next check makes sure the dialog holds no
  // mask of its own, which would move and scale with it.
  EXPECT_LT(mask->localZOrder(), dialog->localZOrder());
  EXPECT_TRUE(childrenOfType<engine::ColorLayer>(dialog).empty());
  EXPECT_EQ(mask->color(), (engine::Color3B{0, 0, 0}));
  // 153 of 255 is an opacity of 60 percent.
  EXPECT_EQ(mask->opacity(), 153);

  engine::Size visible = engine::Director::instance().visibleSize();
  // Without extra width the centring offset below would be 0 and the test would pass for a dialog
  // that is never shifted.
  ASSERT_GT(visible.width, 480);
  engine::Rect covered = mask->worldBoundingBox();
  // The box is taken in world coordinates and compared with inequalities: the mask may reach
  // beyond the screen, but no strip at an edge may stay uncovered.
  EXPECT_LE(covered.minX(), 0);
  EXPECT_LE(covered.minY(), 0);
  EXPECT_GE(covered.maxX(), visible.width);
  EXPECT_GE(covered.maxY(), visible.height);
  // The dialog centres the design area in the visible one.
  EXPECT_FLOAT_EQ(dialog->position().x, (visible.width - 480) * 0.5f);
  EXPECT_FLOAT_EQ(dialog->position().y, 0);
}

TEST_F(ModalLayerTest, APanelOverAnotherPanelStillDimsTheWholeScreen) {
  engine::Director::instance().setFrameSize({1136, 640});
  BaseMaskLayer* lower = BaseMaskLayer::create();
  screen->addChild(lower, kDialogZOrder);
  // The offset is what makes this case hard: a mask placed at (0, 0) inside the lower panel would
  // start that far from the left screen edge and leave a bright strip.
  ASSERT_GT(lower->position().x, 0) << "panels sit on the centred design area";
  BaseMaskLayer* upper = BaseMaskLayer::create();
  // The mask becomes a child of the lower panel, while the upper panel itself goes to the parent
  // of the screen, so here mask and panel are not siblings.
  upper->addMaskLayer(lower);
  screen->parent()->addChild(upper);
  std::vector<engine::ColorLayer*> masks = childrenOfType<engine::ColorLayer>(lower);
  ASSERT_EQ(masks.size(), 1u);
  engine::Rect covered = masks[0]->worldBoundingBox();
  engine::Size visible = engine::Director::instance().visibleSize();
  EXPECT_LE(covered.minX(), 0);
  EXPECT_LE(covered.minY(), 0);
  EXPECT_GE(covered.maxX(), visible.width);
  EXPECT_GE(covered.maxY(), visible.height);
}

TEST_F(ModalLayerTest, TouchesAroundAndOnThePanelReachNothingBehindIt) {
  listenBehind();
  // A tap before any dialog opens shows that the listener works; otherwise an unchanged count
  // later on would prove nothing.
  tapAt({10, 10});
  ASSERT_EQ(touchesBehind, 1) << "the listener behind hears touches while no dialog is open";

  NorDialog* dialog = openNotice("hello");
  // The appear animation scales the panel, so its box is read after the animation has run and the
  // tap points fit the panel at rest.
  runFrames(kAnimationFrames);
  engine::Widget* panel = widgetIn(dialog, NorDialog::kPanelTag);
  ASSERT_NE(panel, nullptr);
  engine::Rect frame = panel->worldBoundingBox();
  // Two points lie near opposite corners of the design area, away from the panel. The third is on
  // the panel, on its vertical centre line and 30 points below its top edge.
  for (engine::Vec2 point : {engine::Vec2{10, 10}, engine::Vec2{470, 310}, engine::Vec2{frame.midX(), frame.maxY() - 30}}) {
    tapAt(point);
  }
  EXPECT_EQ(touchesBehind, 1);

  tap(widgetIn(dialog, NorDialog::kOkButtonTag));
  EXPECT_EQ(touchesBehind, 1) << "the OK button takes its own tap";
  // The tap starts the disappear animation, and these frames let it finish, so that the dialog and
  // mask are gone before the next tap takes the count from 1 to 2.
  runFrames(kAnimationFrames);
  tapAt({10, 10});
  EXPECT_EQ(touchesBehind, 2) << "once the dialog has gone, touches reach the screen again";
}

TEST_F(ModalLayerTest, AppearLeadsIntoStandby) {
  NorDialog* dialog = openNotice("hello");
  engine::UiActions& ui = engine::UiActions::instance();
  // No frame has run yet, so raising the notice must itself have started the animation.
  EXPECT_TRUE(ui.isPlaying(kNoticeActions, "general_2_appear"));
  runFrames(kAnimationFrames);
  EXPECT_FALSE(ui.isPlaying(kNoticeActions, "general_2_appear"));
  EXPECT_TRUE(ui.isPlaying(kNoticeActions, "general_2_standby"));
  EXPECT_FLOAT_EQ(widgetIn(dialog, NorDialog::kPanelTag)->scaleX(), 1);

  // The tap has to stop standby and start disappear in one go; no frames are run between the tap
  // and the two checks.
  tap(widgetIn(dialog, NorDialog::kOkButtonTag));
  EXPECT_FALSE(ui.isPlaying(kNoticeActions, "general_2_standby"));
  EXPECT_TRUE(ui.isPlaying(kNoticeActions, "general_2_disappear"));
}

// The panel's scale part-way through its appear animation (0.3 -> 1.08 -> 1).
float scaleEarlyInAppear(engine::Widget* panel) {
  // Five frames are enough to leave the starting scale of 0.3 and too few to reach 1, so a value
  // strictly between the two shows that the animation is moving this very panel.
  runFrames(5);
  return panel->scaleX();
}

TEST_F(ModalLayerTest, EachNewDialogAnimatesItsOwnWidgets) {
  NorDialog* first = openNotice("first");
  runFrames(kAnimationFrames);
  tap(widgetIn(first, NorDialog::kOkButtonTag));
  runFrames(kAnimationFrames);
  // The first dialog must be gone completely, so the second starts on an empty screen and any
  // animation still tied to the first one's widgets would leave the new panel unmoved.
  ASSERT_EQ(screen->childCount(), 0u);

  // One after the other.
  NorDialog* second = openNotice("second");
  engine::Widget* secondPanel = widgetIn(second, NorDialog::kPanelTag);
  float scale = scaleEarlyInAppear(secondPanel);
  EXPECT_GT(scale, 0.3f);
  EXPECT_LT(scale, 1.0f);

  // And one over another that is still open: the new one moves, the old stays put.
  runFrames(kAnimationFrames);
  NorDialog* third = openNotice("third");
  engine::Widget* thirdPanel = widgetIn(third, NorDialog::kPanelTag);
  scale = scaleEarlyInAppear(thirdPanel);
  EXPECT_GT(scale, 0.3f);
  EXPECT_LT(scale, 1.0f);
  // Both notices play animations of the same file and name, so this catches an appear that also
  // drives the widgets of the older dialog.
  EXPECT_FLOAT_EQ(secondPanel->scaleX(), 1);

  tap(widgetIn(third, NorDialog::kOkButtonTag));
  runFrames(kAnimationFrames);
  // Closing the upper notice takes away that one alone; comparing the whole list also shows that
  // the survivor is the second dialog.
  EXPECT_EQ(childrenOfType<NorDialog>(screen), std::vector<NorDialog*>{second});
}

TEST_F(ModalLayerTest, BuildingAndAppearingAreLogged) {
  std::string log = dir.file("log.txt");
  engine::setLogQuiet(true);
  engine::setLogFile(log);
  openNotice("hello");
  // The question is built by hand, so its appear animation has to be started explicitly. For the
  // notice, addDialogWithTypeAndContent does both.
  ChooseDialog* question = ChooseDialog::create();
  screen->addChild(question, kDialogZOrder);
  question->loadAppearAniton();
  // File and quiet mode are settings of the whole logger, not of this test, so both are put back
  // before the lines are read.
  engine::setLogFile("");
  engine::setLogQuiet(false);

  std::vector<std::string> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The whole list is compared, so an extra line, a missing one, another order or another spelling
  // fails the test.
  const std::vector<std::string> expected = {
      "enter NorDialog init",
      "exit NorDialog init",
      "NorDialog-----loadAppearAniton--------appear------------->",
      "enter ChooseDialog init",
      "exit ChooseDialog init",
      "ChooseDialog-----loadAppearAniton--------appear------------->",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
