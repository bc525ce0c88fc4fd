/*
 * Holds a paused battle until the player chooses, then plays the closing animation and acts on the
 * choice. Continue goes straight to leaveThen(), while restart and leave first open a ChooseDialog
 * with this layer as its delegate, and didDialogFinished() carries out the answer. Once isClosing
 * is set, continue clicks and dialog answers are ignored. The real work, such as resuming play,
 * charging the heart or replacing the scene, sits in the callback given to leaveThen().
 */
#include "game/ui/ui_game_menu_layer.h"

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/sound_ids.h"
#include "game/app/game_loading_scence.h"
#include "game/app/mob_manger.h"
#include "game/app/my_jni_helper.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/data/visible_rect.h"
#include "game/ui/breathing_button.h"
#include "game/ui/choose_dialog.h"
#include "game/ui/panel_parts.h"
#include "game/ui/touch_type.h"
#include "game/ui/ui_teach_layer.h"

namespace {

constexpr const char* kLayout = "UI/menu.json";
constexpr int kPanelTag = 175;
constexpr int kContinueTag = 176;
constexpr int kRestartTag = 177;
constexpr int kExitTag = 178;
constexpr int kTitleTag = 2765;
constexpr const char* kContinuePicture = "UI/UI/menu/menu_continue.png";
constexpr const char* kRestartPicture = "UI/UI/menu/menu_target.png";
constexpr const char* kExitPicture = "UI/UI/menu/menu_exit.png";
constexpr const char* kTitlePicture = "UI/UI/menu/menu_title.png";
constexpr const char* kMusicOnPicture = "login/button_musicon.png";
constexpr const char* kMusicOffPicture = "login/button_musicoff.png";
constexpr const char* kHelpPicture = "login/button_help.png";
constexpr const char* kRestartQuestion = "warning_14";
constexpr const char* kLeaveQuestion = "warning_15";
constexpr int kWorldMap = -1;

const PanelActions& menuActions() {
  static const PanelActions actions = PanelActions::ofLayout(kLayout, "appear", "standby", "disappear");
  return actions;
}

void closeEffect() { AudioManger::ShareAudioManger()->playEffect(sound_id::kPanelClose); }

}  // namespace

bool UIGameMenuLayer::init() {
  engine::logLine("enter UIGameMenuLayer init");
  if (!BaseMaskLayer::init()) return false;
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (!rootWidget) return false;  // without its continue button the level could never go on
  panel = layoutWidget<engine::Widget>(rootWidget, kPanelTag, kLayout);
  // One lambda wires three buttons by taking the handler as a member pointer. It gives null for a
  // button that could not be wired, which is why setButtonsTouchable() tests each one.
  auto button = [this](int tag, const char* picture, void (UIGameMenuLayer::*handler)()) {
    engine::Button* wired = panel_parts::wireButton(panel, tag, kLayout, [this, handler] { (this->*handler)(); });
    if (wired) {
      std::string localised = LanguageManger::getInstance()->getImageString(picture);
      wired->loadTextures(localised, localised, "");
    }
    return wired;
  };
  continueButton = button(kContinueTag, kContinuePicture, &UIGameMenuLayer::continueClick);
  restartButton = button(kRestartTag, kRestartPicture, &UIGameMenuLayer::targetMenuClick);
  exitButton = button(kExitTag, kExitPicture, &UIGameMenuLayer::exitClick);
  panel_parts::showLocalisedImage(panel, kTitleTag, kLayout, kTitlePicture);
  isClosing = false;
  swallowTouchesBehind(rootWidget);
  engine::logLine("exit UIGameMenuLayer init");
  return true;
}

const PanelActions* UIGameMenuLayer::layoutActions() const { return &menuActions(); }

// Stops whatever is running, plays the appear animation, and moves on to standby from its end
// callback. The corner buttons are not part of the layout, so they are added only when the panel
// has arrived.
void UIGameMenuLayer::loadGamemenu() {
  engine::logf("%s-----loadAppearAniton--------appear------------->", typeName().c_str());
  stopAllRunAnimation();
  engine::UiActions::instance().play(menuActions().file, menuActions().appear, [this] {
    loadStandbyAniamtion();
    // Opening the menu a second time must not stack another pair of corner buttons on the first.
    if (!musicButton) addCornerButtons();
  });
}

// The resting state of the open menu: the three layout buttons are made touchable here, and the
// pause ads start here, not during the opening animation.
void UIGameMenuLayer::loadStandbyAniamtion() {
  stopAllRunAnimation();
  engine::UiActions::instance().play(menuActions().file, menuActions().standby);
  setButtonsTouchable(true);
  MobManger::showMenuIconAds();
  MyJniHelper::showPauseGameAds();
}

void UIGameMenuLayer::setButtonsTouchable(bool touchable) {
  for (engine::Button* button : {continueButton, restartButton, exitButton}) {
    if (button) button->setTouchEnabled(touchable);
  }
}

void UIGameMenuLayer::addCornerButtons() {
  bool musicOn = UserManger::shareUserManger()->ismusicOn();
  musicButton = addCornerButton("music", musicOn ? kMusicOnPicture : kMusicOffPicture, 50,
                                &UIGameMenuLayer::musicAction);
  helpButton = addCornerButton("help", kHelpPicture, 95, &UIGameMenuLayer::helpAction);
}

engine::PushButton* UIGameMenuLayer::addCornerButton(const char* name, const char* picture, float fromRight,
                                                     void (UIGameMenuLayer::*action)()) {
  // The visible area's top-right corner, in the menu's own coordinates.
  engine::Vec2 corner = VisibleRect::rightTop();
  // Subtracting the menu's position turns the corner into child coordinates. With the corner at
  // (960, 640) and the menu at (0, 0), the music button lands at (910, 625) and the help button,
  // 95 from the right, at (865, 625).
  engine::Vec2 place{corner.x - fromRight - position().x, corner.y - 15 - position().y};
  engine::PushButton* button = breathing_button::create(name, picture, {0, 1}, place, [this, action] { (this->*action)(); });
  addChild(button);
  return button;
}

void UIGameMenuLayer::musicAction() {
  // The wanted state is worked out once, before setMusicOn(), so that the sound and the picture
  // follow the same value.
  bool turnOn = !UserManger::shareUserManger()->ismusicOn();
  AudioManger::ShareAudioManger()->setMusicOn(turnOn);
  breathing_button::setPicture(musicButton, turnOn ? kMusicOnPicture : kMusicOffPicture);
}

// The pages open over the battle to be browsed; the menu stays underneath
// for when they close.
void UIGameMenuLayer::helpAction() {
  if (gameRunLayer) UITeachLayer::openPages(gameRunLayer, gameRunLayer, nullptr);
}

void UIGameMenuLayer::continueClick() {
  if (isClosing) return;
  closeEffect();
  // Play resumes in this callback, when the menu has finished leaving, so the level does not run
  // on behind a closing panel.
  leaveThen([this] {
    // The layer is still used after its mask goes and may lose its last reference in
    // removeFromParent, so it is held until the callback returns.
    engine::RefPtr<UIGameMenuLayer> keepAlive(this);
    if (gameRunLayer) {
      // A null sender with a finished touch drives the title's own play handler as a press would.
      if (gameRunLayer->levelTitle) gameRunLayer->levelTitle->gamePlay(nullptr, kTouchEnded);
      gameRunLayer->inputBlocked = false;
    }
    stopAllRunAnimation();
    removeMaskLayer();
    isClosing = false;
    removeFromParent(true);
  });
}

void UIGameMenuLayer::targetMenuClick() {
  // A restart costs the heart of the current try and needs another to play with. With 2 hearts, 1
  // is left and the level can start; with 1, none would be left, so the hearts panel opens instead
  // of the question.
  if (UserManger::shareUserManger()->getLoveingheartCount() > 1) {
    addDialogWithTypeAndContent(dialog_question::kRestartLevel, 0, LanguageManger::getInstance()->getString(kRestartQuestion));
  } else {
    loadLockOfTokenLayer();
  }
}

void UIGameMenuLayer::exitClick() {
  addDialogWithTypeAndContent(dialog_question::kLeaveLevel, 0, LanguageManger::getInstance()->getString(kLeaveQuestion));
}

void UIGameMenuLayer::addDialogWithTypeAndContent(int dialogType, int contentId, const std::string& text) {
  engine::Scene* scene = engine::Director::instance().runningScene();
  // The dialog is hung on the scene's first child, not on this menu. Without a running scene, or
  // with an empty one, there is no host and the click does nothing.
  engine::Node* host = scene && !scene->children().empty() ? scene->children().front() : nullptr;
  ChooseDialog* dialog = host ? ChooseDialog::create() : nullptr;
  if (!dialog) return;
  dialog->addMaskLayer(host);
  // Delegate and content are set before the dialog appears. The type passed here comes back in
  // didDialogFinished() and is what tells restart from leave.
  dialog->setDelegate(this);
  dialog->setDialogContent(text, dialogType, contentId);
  host->addChild(dialog, kDialogZOrder);
  dialog->loadAppearAniton();
}

void UIGameMenuLayer::didDialogFinished(int dialogType, int) {
  // An answer that arrives while the menu is closing is dropped, so one pause cannot charge two
  // hearts. Answers to other kinds of question are ignored as well.
  if (isClosing || (dialogType != dialog_question::kRestartLevel && dialogType != dialog_question::kLeaveLevel)) return;
  // Read once and captured by value, so the failure report and the reloaded level use the same
  // number.
  int playing = level();
  MobManger::failLevel(playing);
  bool restart = dialogType == dialog_question::kRestartLevel;
  if (restart) closeEffect();
  leaveThen([this, playing, restart] {
    stopAllRunAnimation();
    UserManger* user = UserManger::shareUserManger();
    user->costLovingHeart(1, true);
    // The heart for this level is paid; a later start must not charge it again.
    user->setInGame(false);
    isClosing = false;
    // The count is read after the charge: 2 hearts become 1 and the same level loads again. If
    // none is left, even a restart falls through to the world map below.
    if (restart && user->getLoveingheartCount() > 0) {
      if (gameRunLayer) gameRunLayer->inputBlocked = false;
      engine::Director::instance().replaceScene(GameLoadingScence::scene(playing));
      return;
    }
    AudioManger::ShareAudioManger()->playBackgroudMusic(AudioManger::kMainMusic);
    closeEffect();
    engine::Director::instance().replaceScene(GameLoadingScence::scene(kWorldMap));
  });
}

void UIGameMenuLayer::leaveThen(std::function<void()> done) {
  stopAllRunAnimation();
  isClosing = true;
  MobManger::hideMenuIconAds();
  // A false result means that the animation did not start, so the callback is run directly.
  // Otherwise isClosing would stay set and the menu would ignore its continue button for good.
  // Passing done by copy keeps it usable here.
  if (!engine::UiActions::instance().play(menuActions().file, menuActions().disappear, done)) done();
}

int UIGameMenuLayer::level() const {
  // The battle's title holds the level in play; currentLevel stands in when the battle or its
  // title is absent.
  return gameRunLayer && gameRunLayer->levelTitle ? gameRunLayer->levelTitle->level : currentLevel;
}

void UIGameMenuLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("menu");
  out.Key("menu");
  out.Bool(true);
  out.Key("closing");
  out.Bool(isClosing);
  out.Key("musicOn");
  out.Bool(UserManger::shareUserManger()->ismusicOn());
}
