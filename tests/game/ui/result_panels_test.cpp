// The level panel before a level, the result panel after a win and the fail
// panel, built from the shipped layouts and animations: what they show,
// where each button leads, and the latch against repeated presses.

#include <filesystem>
#include <string>

#include "dialog_test_support.h"
#include "engine/render/armature.h"
#include "engine/render/label.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/image_view.h"
#include "engine/platform/clock.h"
#include "game/app/game_loading_scence.h"
#include "game/battle/game_run_layer.h"
#include "game/data/task_manger.h"
#include "game/ui/nor_dialog.h"
#include "game/ui/ui_game_fail_layer.h"
#include "game/ui/ui_game_lack_token_layer.h"
#include "game/ui/ui_game_success_layer.h"

namespace {

using namespace dialog_test;

// Tags of widgets in the panels' layouts. The three stars follow one another from 557, so the
// tests reach them by adding to kFirstStar.
enum Tag { kBack = 563, kContinue = 564, kPlay = 727, kPanel = 546, kSecondTitle = 728, kFirstStar = 557 };
// The tags of the done marks have a gap, 568 and then 570, so they are listed instead of counted
// up from the first.
constexpr int kDoneMarks[] = {568, 570, 571};
constexpr int kLongEnough = 90;  // frames: any appear, star or disappear animation is over

// Level rows with tasks 1, 2 and 3 and the stars needed in element 10.
std::string levelTable(int starsNeededForLevel5) {
  std::string rows = "{";
  // Writes 43 rows, 0 to 42, so level 42 is the last one. Level 5 alone can ask for stars, which
  // is why the tests of the next level's price start from level 4.
  for (int level = 0; level <= 42; ++level) {
    int needed = level == 5 ? starsNeededForLevel5 : 0;
    // The comma goes before each row except the first, which keeps the text valid JSON without a
    // trailing comma.
    rows += (level ? "," : "") + std::string("\"") + std::to_string(level) +
            "\": [0,0,0,0,0,0,0,0,[1,2,3],0," + std::to_string(needed) + "]";
  }
  return rows + "}";
}

// The messages in the tests count tasks from 0, so their task 1 is row "2" with the extra picture
// and their task 2 is row "3" with the badge. Row "2" also holds the 12 that the reward label
// shows.
constexpr const char* kTaskTable = R"({
  "1": [1,0,9,0,0,[0,1],"task_1","task_icon_0.png","-1","-1"],
  "2": [2,3,150,-1,0,[0,12],"task_2","task_icon_3.png","pop_1_stand1.png","-1"],
  "3": [3,8,330,0,0,[0,3],"task_3","task_icon_8.png","-1","task_badge_time.png"]})";

class ResultPanels : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    namespace fs = std::filesystem;
    // The shipped files are copied into the test's own folder, so the panels load real layouts and
    // animations while the originals stay untouched.
    for (const char* folder : {"ccseffect", "Towers", "config"}) {
      fs::copy(fs::path(TW_ASSET_DIR) / folder, dir.path() / folder, fs::copy_options::recursive);
    }
    // The text sits in the third element of each row, which is where the expected strings such as
    // "Win the level" come from.
    languageConfig.Parse(R"({"task_1": ["", "", "Win the level"], "pop_5": ["", "", "The last level!"],
                             "pop_6": ["", "", "More stars needed."]})");
    useLevels(0);
    taskConfig.Parse(kTaskTable);
  }
  void TearDown() override {
    // The tables are shared by the whole program and not owned by the fixture, so they are emptied
    // here before another test can see them.
    levelConfig.SetNull();
    taskConfig.SetNull();
    DialogTest::TearDown();
  }
  // Replaces the complete table, so a test can call it again to change the price of level 5
  // between cases.
  static void useLevels(int starsNeededForLevel5) { levelConfig.Parse(levelTable(starsNeededForLevel5).c_str()); }

  // Opened the way the world map opens it.
  UIGameSuccessLayer* levelPanel(int level) {
    // The shared task manager gets the level's tasks before the panel is built; the result panel
    // below goes without this step.
    TaskManger::shareTaskManger()->loadTaskInfo(level);
    return open(level, true, false);
  }
  // Opened the way the battle opens it after a win.
  UIGameSuccessLayer* resultPanel(int level, bool perfect) { return open(level, false, perfect); }

  // Both ways of opening share these steps. Level, task status, mode and perfect run are set
  // first, then the mask and the panel are added to the screen, and the appear animation starts
  // last, with everything in place.
  UIGameSuccessLayer* open(int level, bool before, bool perfect) {
    UIGameSuccessLayer* panel = UIGameSuccessLayer::create();
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    panel->setGameSuccessLevel(level);
    // The status is read at this moment, so a test that wants stars has to store them with
    // setLevelTaskStatus before it opens the panel.
    panel->setBeforeTaskStatus(TaskManger::shareTaskManger()->getLevelTaskStatus(level));
    panel->setGameStatus(before);
    panel->loadTaskInfo(level);
    panel->setPerfectRun(perfect);
    panel->addMaskLayer(screen);
    screen->addChild(panel, kDialogZOrder);
    panel->loadAppearAniton();
    return panel;
  }

  // Also false when the panel has no widget with this tag, so a failed check can mean either
  // hidden or not found.
  static bool shown(engine::Node* panel, int tag) {
    engine::Widget* widget = widgetIn(panel, tag);
    return widget && widget->isVisible();
  }
  // Asks for more than shown: the widget must take touches too, which tells a button still waiting
  // for its animation from one that is ready.
  static bool live(engine::Node* panel, int tag) {
    engine::Widget* widget = widgetIn(panel, tag);
    return widget && widget->isVisible() && widget->isTouchEnabled();
  }
  // Names the first child of the running scene, or gives an empty string while there is no scene
  // or nothing in it.
  static std::string runningScreenType() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene && !scene->children().empty() ? scene->children().front()->typeName() : "";
  }
  // The loading screen the panel left for, caught before it hands over.
  static GameLoadingScence* loadingScreenReached() {
    // Looks after each single frame, because a longer run could pass over the loading screen.
    // After 90 frames without one it gives up and returns null.
    for (int frame = 0; frame < kLongEnough; ++frame) {
      runFrames(1);
      engine::Scene* scene = engine::Director::instance().runningScene();
      if (!scene || scene->children().empty()) continue;
      if (auto* loading = dynamic_cast<GameLoadingScence*>(scene->children().front())) return loading;
    }
    return nullptr;
  }
  // Goes down through all descendants, so it does not matter which widget of the panel an armature
  // hangs on.
  static int armaturesNamed(engine::Node* node, const std::string& name) {
    int count = 0;
    for (engine::Node* child : node->children()) {
      auto* armature = dynamic_cast<engine::Armature*>(child);
      if (armature && armature->armatureName() == name) ++count;
      count += armaturesNamed(child, name);
    }
    return count;
  }
};

TEST_F(ResultPanels, LevelPanelShowsTheTasksTheStarsAndTheDoneMarks) {
  // Bits 0 and 2 mark the first and third task as done. The stars count the bits, so the first two
  // light up, while the done marks follow the positions, so the first and third show.
  TaskManger::shareTaskManger()->setLevelTaskStatus(3, 0b101);
  UIGameSuccessLayer* panel = levelPanel(3);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(shown(panel, kFirstStar));
  EXPECT_TRUE(shown(panel, kFirstStar + 1));
  EXPECT_FALSE(shown(panel, kFirstStar + 2));
  EXPECT_TRUE(shown(panel, kDoneMarks[0]));
  EXPECT_FALSE(shown(panel, kDoneMarks[1]));
  EXPECT_TRUE(shown(panel, kDoneMarks[2]));

  auto* reward = dynamic_cast<engine::AtlasLabel*>(widgetIn(panel, 561));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->string(), "12");
  auto* first = dynamic_cast<engine::ImageView*>(widgetIn(panel, 554));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->picture(), nullptr);
  EXPECT_GT(first->picture()->contentSize().width, 0) << "the task picture's frame was found";
  std::vector<engine::Label*> texts = childrenOfType<engine::Label>(widgetIn(panel, 551));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->string(), "Win the level");
  engine::Widget* pet = widgetIn(panel, 566);
  ASSERT_NE(pet, nullptr);
  EXPECT_TRUE(pet->isVisible()) << "the second picture of task 1";
  // A label is counted among the sprites as well, so the labels are taken off; the one sprite left
  // is the badge.
  EXPECT_EQ(childrenOfType<engine::Sprite>(widgetIn(panel, 553)).size() - childrenOfType<engine::Label>(widgetIn(panel, 553)).size(), 1u)
      << "the badge of task 2";

  EXPECT_TRUE(shown(panel, kSecondTitle));
  // The button is there but does not take touches yet, so a tap during the appear animation cannot
  // start the level.
  EXPECT_FALSE(live(panel, kPlay)) << "buttons wait for the appear animation";
  runFrames(kLongEnough);
  EXPECT_TRUE(live(panel, kPlay));
  EXPECT_TRUE(live(panel, kBack));
  EXPECT_FALSE(widgetIn(panel, kContinue)->isTouchEnabled());
}

TEST_F(ResultPanels, LevelPanelBackRemovesItAndPlayStartsTheLevelOnce) {
  // The reference keeps the panel alive after it has left the screen; without it, asking for its
  // parent below could reach a deleted object.
  engine::RefPtr<UIGameSuccessLayer> panel(levelPanel(4));
  runFrames(kLongEnough);
  tap(widgetIn(panel.get(), kBack));
  runFrames(kLongEnough);
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_TRUE(childrenOfType<engine::ColorLayer>(screen).empty()) << "the mask went with it";

  UIGameSuccessLayer* second = levelPanel(4);
  runFrames(kLongEnough);
  // The first press sets the latch. Two frames later, while the panel is leaving, a second Play
  // and a Back must change nothing, and the loading screen still comes up for level 4.
  tap(widgetIn(second, kPlay));
  runFrames(2);
  tap(widgetIn(second, kPlay));
  tap(widgetIn(second, kBack));
  EXPECT_EQ(second->parent(), screen) << "presses while it leaves do nothing";
  GameLoadingScence* loading = loadingScreenReached();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->level(), 4);
}

TEST_F(ResultPanels, ResultWithoutStarsOpensItsButtonsAtOnce) {
  // No task status is stored for level 2, so there are no stars to wait for, and Continue must
  // become live without any star animation.
  UIGameSuccessLayer* panel = resultPanel(2, false);
  EXPECT_FALSE(shown(panel, kSecondTitle));
  EXPECT_FALSE(shown(panel, kPlay));
  runFrames(kLongEnough);
  // Adds both star animations together, so neither the appearing nor the resting one may be
  // present.
  EXPECT_EQ(armaturesNamed(panel, "success_starappear") + armaturesNamed(panel, "success_starstandby"), 0);
  EXPECT_FALSE(shown(panel, kFirstStar));
  EXPECT_TRUE(live(panel, kContinue));
  // The light belongs to every win shown here, while the rainbow is kept for a perfect run.
  EXPECT_EQ(armaturesNamed(panel, "success_light"), 1);
  EXPECT_EQ(armaturesNamed(panel, "rainbow"), 0);
}

TEST_F(ResultPanels, ResultAnimatesTheStoredStarsAndTheRainbowOfAPerfectRun) {
  // Stored before the panel opens, because the panel picks up the status at that point. Two bits
  // set means two stars.
  TaskManger::shareTaskManger()->setLevelTaskStatus(2, 0b011);
  UIGameSuccessLayer* panel = resultPanel(2, true);
  // Thirty frames fall in the middle of the star animation; the later checks show each appearing
  // star replaced by a resting one.
  runFrames(30);
  EXPECT_EQ(armaturesNamed(panel, "success_starappear"), 2);
  runFrames(kLongEnough);
  EXPECT_EQ(armaturesNamed(panel, "success_starappear"), 0);
  EXPECT_EQ(armaturesNamed(panel, "success_starstandby"), 2);
  EXPECT_TRUE(shown(panel, kFirstStar + 1));
  EXPECT_FALSE(shown(panel, kFirstStar + 2));
  EXPECT_EQ(armaturesNamed(panel, "rainbow"), 1);
  EXPECT_TRUE(live(panel, kContinue));

  tap(widgetIn(panel, kBack));
  EXPECT_EQ(armaturesNamed(panel, "success_starstandby"), 0) << "the stars go as it leaves";
  // The win is recorded even though the player leaves by Back and not by Continue.
  EXPECT_TRUE(UserManger::shareUserManger()->isPassLevelBefore(2));
  GameLoadingScence* loading = loadingScreenReached();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->level(), -1) << "back to the world map";
}

TEST_F(ResultPanels, ContinueNeedsTheStarsOfTheNextLevelAndStopsAtTheLast) {
  struct Case {
    const char* what;
    // The price goes into the row of level 5, so it matters to the cases that continue from level
    // 4.
    int level, needed, starsOnLevel0;
    const char* notice;  // null: leaves for the next level
  };
  // The second case opens level 5 although the star total is -41, so a price of 0 must let the
  // player through whatever the total is. The third has 3 - 41 = -38 against a price of 1, the
  // fourth 3 + 0 = 3.
  const Case cases[] = {
      {"the last level", 42, 0, 0, "The last level!"},
      {"no stars needed", 4, 0, 0, nullptr},
      {"stars short (fresh profile totals -41)", 4, 1, 3, "More stars needed."},
      {"enough stars", 4, 1, 3, nullptr},
  };
  UserManger* user = UserManger::shareUserManger();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useLevels(c.needed);
    user->setLevelOpenStars(0, c.starsOnLevel0);
    // Enough: the 41 levels after level 0 open, so none counts -1.
    bool enough = c.notice == nullptr && c.needed > 0;
    // Written afresh for each case, because the user data lives on between them and would carry
    // one case's stars into the next.
    for (int level = 1; level <= 41; ++level) user->setLevelOpenStars(level, enough ? 0 : -1);
    UIGameSuccessLayer* panel = resultPanel(c.level, false);
    runFrames(kLongEnough);
    tap(widgetIn(panel, kContinue));
    if (c.notice) {
      runFrames(kLongEnough);
      std::vector<NorDialog*> notices = childrenOfType<NorDialog>(screen);
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0]->content(), c.notice);
      // A refused Continue leaves the panel in place, so the player can still choose another
      // button.
      EXPECT_EQ(panel->parent(), screen);
      // The panel stays open in this branch, so it is cleared by hand. The mask is a sibling on
      // the screen and needs its own removal; a notice left behind would make the next case count
      // two.
      notices[0]->removeFromParent();
      panel->removeMaskLayer();
      panel->removeFromParent();
      continue;
    }
    GameLoadingScence* loading = loadingScreenReached();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), c.level + 1);
    EXPECT_TRUE(user->isPassLevelBefore(c.level));
    // Back to a plain screen for the next case.
    engine::Scene* scene = engine::Scene::create();
    // The panel left by changing the scene, so the old screen is no longer the running one, and
    // the member must point to a new layer before the next panel opens on it.
    screen = BaseLayer::create();
    scene->addChild(screen);
    engine::Director::instance().replaceScene(scene);
    // A frame lets the director switch to the new scene before the next case uses it.
    runFrames(1);
  }
}

TEST_F(ResultPanels, FailPanelLeadsToTheMapOrAnotherTryWhenAHeartIsLeft) {
  // Follows the same order as the other panels: mask, panel, then the appear animation, all on the
  // current screen.
  auto openFail = [this] {
    UIGameFailLayer* panel = UIGameFailLayer::create();
    panel->addMaskLayer(screen);
    screen->addChild(panel, kDialogZOrder);
    panel->loadAppearAniton();
    return panel;
  };
  UserManger* user = UserManger::shareUserManger();
  user->setLovingHeartCount(0);
  // Sets the heart time to the present along with the count of 0, so no long wait lies behind it
  // when the panel asks for a heart.
  user->setLovingHearTime(static_cast<int>(engine::Clock::instance().now()));
  UIGameFailLayer* panel = openFail();
  EXPECT_FALSE(widgetIn(panel, 3550)->isTouchEnabled()) << "buttons wait for the appear animation";
  runFrames(kLongEnough);
  tap(widgetIn(panel, 3550));
  runFrames(2);
  EXPECT_EQ(runningScreenType(), "BaseLayer") << "no heart: no new try";
  engine::Scene* scene = engine::Director::instance().runningScene();
  // The hearts panel is looked for on the running scene and not on the screen layer that holds the
  // fail panel.
  std::vector<UIGameLackTokenLayer*> hearts = childrenOfType<UIGameLackTokenLayer>(scene);
  ASSERT_EQ(hearts.size(), 1u) << "the hearts panel opens over the fail panel instead";
  runFrames(kLongEnough);
  tap(widgetIn(hearts[0], 719));  // its close button
  runFrames(kLongEnough);
  EXPECT_TRUE(childrenOfType<UIGameLackTokenLayer>(scene).empty());

  // The same fail panel is pressed again after a heart is given, so the earlier refusal must not
  // have left it latched.
  user->setLovingHeartCount(1);
  tap(widgetIn(panel, 3550));
  GameLoadingScence* loading = loadingScreenReached();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->level(), currentLevel);
}

}  // namespace
