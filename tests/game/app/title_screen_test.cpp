// The title screen over the built assets: its buttons, the exit question
// on the Back key, the music switch and the one-time hand-over to the map.

#include "game/app/game_login_scene.h"

#include <vector>

#include "app_test_support.h"
#include "engine/assets/armature_data.h"
#include "engine/render/armature.h"
#include "engine/ui/widget.h"
#include "game/app/audio_manger.h"
#include "game/data/language_manger.h"
#include "game/data/visible_rect.h"
#include "game/ui/character_sence.h"
#include "game/ui/choose_dialog.h"

namespace {

using app_test::director;

// The No button of the yes/no dialog's layout, and enough frames for any
// of its appear or disappear actions.
constexpr int kDialogAnimationFrames = 60;

// Drives the title layer directly inside the test process, against the built pictures, layouts and
// animations. The helpers look things up afresh in the node tree, since dialogs come and go while
// a test runs.
class TitleScreenTest : public app_test::ScreenTest {
 protected:
  GameLoginScene* openTitle() {
    director().runWithScene(GameLoginScene::scene());
    return screen<GameLoginScene>();
  }
  // Looks at direct children only, where the title puts its dialog. The pointers are borrowed and
  // stop being valid once a dialog closes, so the tests call this again instead of keeping them.
  static std::vector<ChooseDialog*> dialogsOn(GameLoginScene* title) {
    std::vector<ChooseDialog*> dialogs;
    for (engine::Node* child : title->children()) {
      if (auto* dialog = dynamic_cast<ChooseDialog*>(child)) dialogs.push_back(dialog);
    }
    return dialogs;
  }
  // Returns the first node with the tag in visiting order, or null. The walk does not stop early;
  // the check on found keeps later matches from replacing the first.
  static engine::Node* findTag(engine::Node* root, int tag) {
    engine::Node* found = nullptr;
    app_test::forEachNode(root, [&](engine::Node* node) {
      if (!found && node->tag() == tag) found = node;
    });
    return found;
  }
  // Gives null both when the name is unknown and when the node is not a push button.
  static engine::PushButton* button(GameLoginScene* title, const char* name) {
    return dynamic_cast<engine::PushButton*>(title->childByName(name));
  }
};

TEST_F(TitleScreenTest, ButtonsSitAtTheirCornersAndEnglishMovesAboutOverFeedback) {
  ASSERT_EQ(LanguageManger::getInstance()->getLanguageType(), LanguageManger::kEnglish);
  struct Expect {
    const char* name;
    engine::Vec2 anchor;
    // A function, not a point, because the corners move with the frame size: it has to be called
    // after each change of resolution in the loop below.
    engine::Vec2 (*corner)();
    engine::Vec2 offset;
    bool visible;
  };
  const engine::Vec2 topLeft{0, 1}, centre{0.5f, 0.5f};
  // Feedback and About share one place at the bottom left, and in English only About is visible
  // there.
  const Expect expected[] = {
      {GameLoginScene::kMusicButton, topLeft, VisibleRect::rightTop, {-50, -15}, true},
      {GameLoginScene::kHelpButton, topLeft, VisibleRect::rightTop, {-95, -15}, true},
      {GameLoginScene::kFeedbackButton, centre, VisibleRect::leftBottom, {35, 30}, false},
      {GameLoginScene::kAboutButton, centre, VisibleRect::leftBottom, {35, 30}, true},
      {GameLoginScene::kShareButton, centre, VisibleRect::rightBottom, {-35, 75}, true},
      {GameLoginScene::kMoreGamesButton, centre, VisibleRect::rightBottom, {-35, 30}, true},
      {GameLoginScene::kExitButton, centre, VisibleRect::leftTop, {35, -30}, true},
  };
  // A wide frame moves the right-hand corners away from the design width.
  for (engine::Size frame : {engine::Size{960, 640}, engine::Size{1136, 640}, engine::Size{1024, 768}}) {
    resetDirector(frame);
    // 1136 x 640 has a ratio of 1.775 and takes FixedHeight; 1024 x 768 has 1.33 and takes
    // FixedWidth. 960 x 640 is exactly 1.5, and since the comparison is strict it takes FixedWidth
    // too.
    director().setDesignResolution({480, 320}, frame.width / frame.height > 1.5f
                                                   ? engine::ResolutionPolicy::FixedHeight
                                                   : engine::ResolutionPolicy::FixedWidth);
    GameLoginScene* title = openTitle();
    ASSERT_NE(title, nullptr);
    for (const Expect& e : expected) {
      SCOPED_TRACE(testing::Message() << e.name << " on " << frame.width << " x " << frame.height);
      engine::PushButton* b = button(title, e.name);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->anchorPoint(), e.anchor);
      EXPECT_EQ(b->position(), e.corner() + e.offset);
      EXPECT_EQ(b->isVisible(), e.visible);
      EXPECT_FALSE(b->adjustsBackgroundImage());
      engine::NineSliceSprite* background = b->backgroundForState(engine::PushButton::State::Normal);
      ASSERT_NE(background, nullptr);
      // The button is as large as its picture, so the picture is neither stretched nor cut. Two
      // zero sizes would also be equal, hence the width check that follows.
      EXPECT_EQ(b->preferredSize(), background->originalSize());
      EXPECT_GT(b->preferredSize().width, 0) << "the button's picture is in the built assets";
    }
  }
}

// Takes the breathing cycle apart by time: wide and low at 0.3 s, narrow and tall at 0.9 s, then
// the same shape again 1.2 s later, which is one full cycle.
TEST_F(TitleScreenTest, EveryButtonBreathesOnItsOwn) {
  GameLoginScene* title = openTitle();
  engine::PushButton* music = button(title, GameLoginScene::kMusicButton);
  engine::PushButton* exit = button(title, GameLoginScene::kExitButton);
  EXPECT_EQ(music->runningActionCount(), 1u);
  runFor(0.3f);
  EXPECT_NEAR(music->scaleX(), 1.02f, 1e-4);
  EXPECT_NEAR(music->scaleY(), 0.98f, 1e-4);
  runFor(0.6f);
  EXPECT_NEAR(exit->scaleX(), 0.98f, 1e-4);
  EXPECT_NEAR(exit->scaleY(), 1.02f, 1e-4);
  // Stopping one button's actions must not touch the others, which would happen if they shared a
  // single action.
  music->stopAllActions();
  // From 0.9 s this leads to 2.1 s, the same point of the next cycle, so the exit button must have
  // the scale it had before.
  runFor(1.2f);
  EXPECT_NEAR(exit->scaleX(), 0.98f, 1e-4) << "the others keep breathing";
}

TEST_F(TitleScreenTest, TheCoverAppearsThenStandsByWithTheEnglishTitle) {
  GameLoginScene* title = openTitle();
  auto* cover = dynamic_cast<engine::Armature*>(title->childByName("cover"));
  ASSERT_NE(cover, nullptr);
  // Without the animation data the cover would have no bones, and the checks below would fail for
  // a less obvious reason.
  ASSERT_FALSE(cover->isEmpty()) << "the cover animation is in the built assets";
  engine::Size visible = VisibleRect::getVisibleRect().size;
  EXPECT_EQ(cover->position(), (engine::Vec2{visible.width * 0.5f, visible.height * 0.5f}));
  engine::Bone* titleBone = cover->bone("title");
  ASSERT_NE(titleBone, nullptr);
  ASSERT_NE(titleBone->currentDisplay(), nullptr);
  ASSERT_NE(titleBone->currentDisplay()->texture(), nullptr);
  // The title is a bone whose picture depends on the language, so its texture's file name shows
  // which variant is displayed.
  EXPECT_NE(titleBone->currentDisplay()->texture()->sourcePath().find("corver_title_en.png"), std::string::npos);
  EXPECT_EQ(cover->animation().currentMovementName(), "cover_appear");
  // Two seconds are enough for the appearing movement to end and hand over to the looping one.
  runFor(2);
  EXPECT_EQ(cover->animation().currentMovementName(), "cover_standby");
  EXPECT_TRUE(cover->animation().isLooping());
}

TEST_F(TitleScreenTest, BackTwiceAsksOnceAndAfterNoItAsksAgain) {
  GameLoginScene* title = openTitle();
  pressBack();
  pressBack();
  ASSERT_EQ(dialogsOn(title).size(), 1u) << "the layouts are in the built assets";
  EXPECT_TRUE(title->isExitDialogShown());
  EXPECT_EQ(dialogsOn(title).front()->localZOrder(), 99);
  // Lets the dialog finish appearing, so that the No button is at rest when it is tapped.
  runFrames(kDialogAnimationFrames);

  // The dialog is fetched again and its whole tree searched, because the button comes from a
  // layout and lies somewhere below the dialog.
  engine::Node* no = findTag(dialogsOn(title).front(), ChooseDialog::kNoButtonTag);
  ASSERT_NE(no, nullptr);
  tapNode(no);
  // The dialog leaves the tree only after its disappearing action, so the checks for it being gone
  // have to wait.
  runFrames(kDialogAnimationFrames);
  EXPECT_TRUE(dialogsOn(title).empty());
  EXPECT_FALSE(title->isExitDialogShown());
  EXPECT_FALSE(director().isEnding());

  // The flag that blocked the second Back must be cleared by No, or the question could be asked
  // only once per visit.
  pressBack();
  EXPECT_EQ(dialogsOn(title).size(), 1u);
  EXPECT_TRUE(title->isExitDialogShown());
}

TEST_F(TitleScreenTest, YesToTheExitQuestionEndsTheGame) {
  GameLoginScene* title = openTitle();
  pressBack();
  runFrames(kDialogAnimationFrames);
  // In the dialog's layout the Yes button carries the tag right after that of No.
  engine::Node* yes = findTag(dialogsOn(title).front(), ChooseDialog::kNoButtonTag + 1);
  ASSERT_NE(yes, nullptr);
  tapNode(yes);
  runFrames(kDialogAnimationFrames);
  EXPECT_TRUE(director().isEnding());
  EXPECT_FALSE(title->isExitDialogShown());
}

TEST_F(TitleScreenTest, TheFirstTouchLeavesForTheMapAndLaterOnesDoNothing) {
  GameLoginScene* title = openTitle();
  tap(VisibleRect::center());
  EXPECT_TRUE(title->isLeaving());
  // Kept to compare by address: a second hand-over would put a different scene here, even though
  // it would also be a world map.
  engine::Scene* map = director().pendingScene();
  ASSERT_NE(pendingScreen<CharacterSence>(), nullptr);
  // No frame has run yet, so the title is still the running scene and receives these touches.
  tap(VisibleRect::center());
  tap({20, 200});
  EXPECT_EQ(director().pendingScene(), map) << "no second world map";
  // The pending scene takes over at the next frame.
  runFrames(1);
  EXPECT_NE(screen<CharacterSence>(), nullptr);
}

TEST_F(TitleScreenTest, TouchesOnButtonsOrTheDialogStayOnTheTitle) {
  GameLoginScene* title = openTitle();
  tapNode(button(title, GameLoginScene::kHelpButton));
  tapNode(button(title, GameLoginScene::kAboutButton));
  // A button that let its touch through to the layer behind would have started the hand-over to
  // the map.
  EXPECT_FALSE(title->isLeaving());
  pressBack();
  runFrames(kDialogAnimationFrames);
  tap({VisibleRect::center().x, 20});  // on the dimmed area round the dialog
  EXPECT_FALSE(title->isLeaving());
  // Checks the result as well as the flag: no scene may be waiting to replace the title.
  EXPECT_EQ(director().pendingScene(), nullptr);
}

TEST_F(TitleScreenTest, TheMusicButtonSwitchesTheMusicAndItsPicture) {
  GameLoginScene* title = openTitle();
  engine::PushButton* music = button(title, GameLoginScene::kMusicButton);
  ASSERT_TRUE(UserManger::shareUserManger()->ismusicOn());
  // The button's picture is compared by identity first and by file name afterwards, so both a
  // missed swap and a wrong picture are noticed.
  engine::NineSliceSprite* onPicture = music->backgroundForState(engine::PushButton::State::Normal);

  tapNode(music);
  // Two places hold the switch, the stored profile and the audio manager, and one tap has to
  // change both.
  EXPECT_FALSE(UserManger::shareUserManger()->ismusicOn());
  EXPECT_FALSE(AudioManger::ShareAudioManger()->isMusicOn());
  engine::NineSliceSprite* offPicture = music->backgroundForState(engine::PushButton::State::Normal);
  EXPECT_NE(offPicture, onPicture);
  EXPECT_NE(offPicture->spriteFrame()->texture()->sourcePath().find("button_musicoff.png"), std::string::npos);
  EXPECT_FALSE(title->isLeaving()) << "the button takes its own touch";

  tapNode(music);
  EXPECT_TRUE(UserManger::shareUserManger()->ismusicOn());
  EXPECT_NE(music->backgroundForState(engine::PushButton::State::Normal)
                ->spriteFrame()->texture()->sourcePath().find("button_musicon.png"),
            std::string::npos);
}

TEST_F(TitleScreenTest, LeavingTheTitleDropsTheCoverAnimationFile) {
  openTitle();
  EXPECT_TRUE(engine::ArmatureDataManager::instance().isFileLoaded(GameLoginScene::kCoverFile));
  // The map is requested directly, so the cover's file must be dropped by the title going away and
  // not by the touch handler.
  director().replaceScene(CharacterSence::scene());
  // The first frame makes the switch, and the second leaves room for the old scene's cleanup.
  runFrames(2);
  EXPECT_FALSE(engine::ArmatureDataManager::instance().isFileLoaded(GameLoginScene::kCoverFile));
}

}  // namespace
