/*
 * Builds the title screen in init() and then waits for input. The buttons run their own member
 * functions, the Back key opens the exit question, and a touch that nothing in front takes goes to
 * the world map. Two flags guard the repeatable paths: leaving stops a second scene change, and
 * exitDialogShown stops a second exit question. The dialog answers through the delegate methods at
 * the end, which clear that second flag again.
 */
#include "game/app/game_login_scene.h"

#include "engine/assets/armature_data.h"
#include "engine/assets/sprite_frame.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/my_jni_helper.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/data/visible_rect.h"
#include "game/ui/breathing_button.h"
#include "game/ui/character_sence.h"
#include "game/ui/choose_dialog.h"
#include "game/ui/ui_about_layer.h"
#include "game/ui/ui_teach_layer.h"

namespace {

constexpr const char* kMusicOnPicture = "login/button_musicon.png";
constexpr const char* kMusicOffPicture = "login/button_musicoff.png";

// The y axis points up, so offsets from a top corner have a negative dy and those from a bottom
// corner a positive one: offset(rightTop, -50, -15) lies 50 left of and 15 below the top right
// corner.
engine::Vec2 offset(engine::Vec2 corner, float dx, float dy) { return {corner.x + dx, corner.y + dy}; }

}  // namespace

// If the layer cannot be created, the caller still gets a scene, but an empty one.
engine::Scene* GameLoginScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (GameLoginScene* layer = create()) scene->addChild(layer);
  return scene;
}

// touchListener and cover stay null when init() stops early, hence the two checks. The cover is
// taken off the layer before the armature data it was built from is removed.
GameLoginScene::~GameLoginScene() {
  if (touchListener) engine::Director::instance().eventDispatcher().removeListener(touchListener.get());
  if (cover) cover->removeFromParent(true);
  engine::ArmatureDataManager::instance().removeArmatureFile(kCoverFile);
}

bool GameLoginScene::init() {
  if (!BaseLayer::init()) return false;
  loadGuideTipConfig();
  // The loading screen draws its ribbon from this sheet, so having it cached here spares that
  // screen from loading it.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("guide/beginnericon.plist",
                                                               "guide/beginnericon.png");
  AudioManger::ShareAudioManger()->playBackgroudMusic(AudioManger::kMainMusic);
  addCover();
  addButtons();
  // Both flags are cleared before the listeners are registered, because the handlers test them.
  leaving = false;
  exitDialogShown = false;
  listenForBackKey();
  listenForTouches();
  MobManger::showLoginIconAds();
  MobManger::showDialogAds();
  MyJniHelper::showGameLoginAds();
  return true;
}

// The cover scene with the game's name in the current language; it appears
// once and then stands by for as long as the screen shows.
void GameLoginScene::addCover() {
  // The armature data must be registered before an armature can be created from it by name.
  engine::ArmatureDataManager::instance().addArmatureFile(kCoverFile);
  cover = engine::Armature::create("cover");
  int language = LanguageManger::getInstance()->getLanguageType();
  // The title bone is replaced only for a language other than the base one, and only if the
  // armature has such a bone; otherwise the title built into the cover stays.
  engine::Bone* title = cover->bone("title");
  if (language != LanguageManger::kBaseLanguage && title) {
    // Any remaining language that is not Japanese gets the English title.
    const char* skin = language == LanguageManger::kJapanese ? "ccseffect/cover/corver_title_jp.png"
                                                              : "ccseffect/cover/corver_title_en.png";
    // The translated sprite goes in at the index the bone is currently showing, and that index is
    // then selected again so that the new sprite is the one displayed.
    int index = title->displayIndex();
    title->addDisplay(engine::Sprite::create(skin), index);
    title->changeDisplayByIndex(index);
  }
  cover->animation().play("cover_appear");
  addChild(cover);
  engine::Size visible = VisibleRect::getVisibleRect().size;
  cover->setPosition(visible.width * 0.5f, visible.height * 0.5f);
  // The movement's name is not looked at, so any completed movement starts cover_standby,
  // including a completed cover_standby. The callback works on the armature it is handed and
  // captures nothing.
  cover->animation().setMovementEventCallback([](engine::Armature* armature, int type, const std::string&) {
    if (type == engine::kMovementComplete) armature->animation().play("cover_standby");
  });
}

void GameLoginScene::addButtons() {
  const engine::Vec2 topLeftCorner{0, 1}, centre{0.5f, 0.5f};
  engine::Vec2 rightTop = VisibleRect::rightTop(), leftBottom = VisibleRect::leftBottom();
  engine::Vec2 rightBottom = VisibleRect::rightBottom(), leftTop = VisibleRect::leftTop();
  bool musicOn = UserManger::shareUserManger()->ismusicOn();
  // The About button takes the Feedback button's corner in English, where
  // there is no feedback channel.
  bool english = LanguageManger::getInstance()->getLanguageType() == LanguageManger::kEnglish;

  // With the top left anchor, the position is where the picture's top left corner goes: music
  // starts 50 left of the screen edge and help 95, which puts them 45 apart. The buttons further
  // down are placed by their centres. This button is kept in a field because toggleMusic() changes
  // its picture later.
  musicButton = addButton(kMusicButton, musicOn ? kMusicOnPicture : kMusicOffPicture, topLeftCorner,
                          offset(rightTop, -50, -15), &GameLoginScene::toggleMusic);
  addButton(kHelpButton, "login/button_help.png", topLeftCorner, offset(rightTop, -95, -15),
            &GameLoginScene::openHelp);
  engine::PushButton* feedback = addButton(kFeedbackButton, "login/button_advise.png", centre,
                                           offset(leftBottom, 35, 30), &GameLoginScene::showFeedback);
  // In English x is 35, the same as the feedback button's; otherwise it is 80, leaving both side
  // by side.
  addButton(kAboutButton, "login/button_info.png", centre, offset(leftBottom, english ? 35 : 80, 30),
            &GameLoginScene::openAbout);
  // The button is hidden rather than left out, so a node with its name exists in every language.
  if (english) feedback->setVisible(false);
  addButton(kShareButton, "login/button_start.png", centre, offset(rightBottom, -35, 75),
            &GameLoginScene::shareGame);
  addButton(kMoreGamesButton, "login/button_more.png", centre, offset(rightBottom, -35, 30),
            &GameLoginScene::showMoreGames);
  addButton(kExitButton, "login/button_exit.png", centre, offset(leftTop, 35, -30),
            &GameLoginScene::exitGame);
}

// Ties a button to a member function of this layer. The callback captures this, so it must not run
// after the layer is gone; adding the button as a child keeps the two together.
engine::PushButton* GameLoginScene::addButton(const char* name, const std::string& picture,
                                              engine::Vec2 anchor, engine::Vec2 position,
                                              void (GameLoginScene::*action)()) {
  engine::PushButton* button =
      breathing_button::create(name, picture, anchor, position, [this, action] { (this->*action)(); });
  addChild(button);
  return button;
}

void GameLoginScene::listenForBackKey() {
  engine::KeyListener* keys = engine::KeyListener::create();
  keys->onReleased = [this](engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    // The first argument has no effect on the dialog. Pressing Back again while the question is
    // open does nothing, since the called method checks exitDialogShown.
    addDialogWithTypeAndContent(dialog_question::kExitGame, 0, LanguageManger::getInstance()->getString("warning_4"));
  };
  engine::Director::instance().eventDispatcher().addKeyListener(keys, this);
}

// Buttons, panels and dialogs sit in front of the layer and take their own
// touches; every other touch leads on to the world map.
void GameLoginScene::listenForTouches() {
  touchListener = engine::TouchListener::create();
  // Returning true claims the touch, so that its end is reported to onEnded; the screen changes on
  // release, not on contact.
  touchListener->onBegan = [](engine::Touch&) { return true; };
  touchListener->onEnded = [this](engine::Touch&) { goToWorldMap(); };
  engine::Director::instance().eventDispatcher().addTouchListener(touchListener.get(), this);
}

void GameLoginScene::goToWorldMap() {
  // This layer can still receive touches until the scene is really replaced, and a second one must
  // not build another world map.
  if (leaving) return;
  MobManger::hideLoginIconAds();
  engine::Director::instance().replaceScene(CharacterSence::scene());
  leaving = true;
}

void GameLoginScene::toggleMusic() {
  // The new state is the opposite of the stored one: with music on, turnOn is false and the button
  // gets the off picture. The next press reads the setting afresh, so alternating depends on
  // setMusicOn() having changed it.
  bool turnOn = !UserManger::shareUserManger()->ismusicOn();
  AudioManger::ShareAudioManger()->setMusicOn(turnOn);
  breathing_button::setPicture(musicButton, turnOn ? kMusicOnPicture : kMusicOffPicture);
}

void GameLoginScene::openHelp() { UITeachLayer::openPages(this, nullptr, this); }

void GameLoginScene::openAbout() {
  UIAboutLayer* about = UIAboutLayer::create();
  // A panel that cannot be created leaves the title screen as it was.
  if (!about) return;
  about->addMaskLayer(this);
  addChild(about, kDialogZOrder);
  about->loadAppearAniton();
}

void GameLoginScene::showFeedback() { MobManger::showFeedback(); }
void GameLoginScene::shareGame() { MyJniHelper::chinamobleShareGame(); }
void GameLoginScene::showMoreGames() { MyJniHelper::chinamobleMoreGame(); }
// The Java side decides how the application closes.
void GameLoginScene::exitGame() { MyJniHelper::chinamobleexitGmae(); }

void GameLoginScene::addDialogWithTypeAndContent(int, int style, std::string text) {
  if (exitDialogShown) return;
  ChooseDialog* dialog = ChooseDialog::create();
  if (!dialog) {
    engine::logLine("title screen: the exit question cannot be shown");
    return;
  }
  // Set only once the dialog exists, so a failed attempt does not block the next press of Back.
  exitDialogShown = true;
  dialog->addMaskLayer(this);
  // The answer comes back through didDialogFinished() or didDialogCancel(). Without the delegate
  // the flag would stay set and the question could not be asked again.
  dialog->setDelegate(this);
  dialog->setDialogContent(text, dialog_question::kExitGame, style);
  addChild(dialog, kDialogZOrder);
  dialog->loadAppearAniton();
  MyJniHelper::showGameExitAds();
}

void GameLoginScene::didDialogFinished(int dialogType, int) {
  // Answers to other kinds of dialog must not end the game.
  if (dialogType != dialog_question::kExitGame) return;
  exitDialogShown = false;
  engine::Director::instance().end();
}

// Clears the flag whatever the dialog type, so Back can ask again.
void GameLoginScene::didDialogCancel(int, int) { exitDialogShown = false; }

void GameLoginScene::writeState(engine::JsonWriter& out) const {
  out.Key("screen");
  out.String("title");
  out.Key("exitDialogShown");
  out.Bool(exitDialogShown);
  out.Key("leaving");
  out.Bool(leaving);
  out.Key("musicOn");
  // Read from the user settings at the time of writing, as this layer keeps no copy of its own.
  out.Bool(UserManger::shareUserManger()->ismusicOn());
}
