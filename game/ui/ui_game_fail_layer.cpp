/*
 * Shows the panel of a lost level with its own appear and standby actions, and leads on to the
 * world map or back into the level. init starts the music and wires both buttons; loadAppearAniton
 * must follow, since its end callback is what enables them. Both ways out run through leaveFor,
 * which replaces the scene, and onExit then releases the action file and hides the ads.
 */
#include "game/ui/ui_game_fail_layer.h"

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/ui_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/game_loading_scence.h"
#include "game/app/mob_manger.h"
#include "game/app/my_jni_helper.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/panel_button.h"

namespace {

constexpr const char* kLayout = "UI/fail02.json";
constexpr const char* kActions = "fail02.json";
constexpr const char* kAppear = "fail02_appear";
constexpr const char* kStandby = "fail02_standby";
enum Tag { kPanel = 3540, kBackButton = 3549, kAgainButton = 3550, kTitle = 3541 };
// Takes the place of a level number in the call to GameLoadingScence::scene.
constexpr int kWorldMap = -1;

std::string localised(const std::string& picture) { return LanguageManger::getInstance()->getImageString(picture); }

}  // namespace

bool UIGameFailLayer::init() {
  engine::logLine("enter UIGameFailLayer init");
  if (!BaseMaskLayer::init()) return false;
  AudioManger::ShareAudioManger()->playBackgroudMusic(AudioManger::kLoseMusic);
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (!rootWidget) return false;
  // This panel's root takes touches itself, and the layer sits at the screen's corner.
  rootWidget->setTouchEnabled(true);
  setPosition(0, 0);
  engine::Widget* panel = rootWidget->findByTag(kPanel);
  // Binds a member function to a button, so the two calls below differ only in tag, picture and
  // handler.
  auto button = [panel, this](int tag, const char* picture, void (UIGameFailLayer::*handler)(engine::Ref*)) {
    return panel_button::wire(panel, kLayout, tag, picture,
                              [this, handler](engine::Widget* sender) { (this->*handler)(sender); });
  };
  backButton = button(kBackButton, "UI/UI/fail02/fail02_back.png", &UIGameFailLayer::backClick);
  againButton = button(kAgainButton, "UI/UI/fail02/fail02_again.png", &UIGameFailLayer::againClick);
  // The title is optional: without it the panel still opens, with the layout's own picture or
  // none.
  if (auto* title = panel ? dynamic_cast<engine::ImageView*>(panel->findByTag(kTitle)) : nullptr) {
    title->loadTexture(localised("UI/UI/fail02/fail02_title.png"));
  }
  swallowTouchesBehind(rootWidget);
  engine::logLine("exit UIGameFailLayer init");
  // Both buttons are required because loadAppearAniton uses them without a null check.
  return backButton && againButton;
}

// Stops both actions, as either may be the one playing when this is called.
void UIGameFailLayer::stopAllRunAnimation() {
  engine::UiActions::instance().stop(kActions, kAppear);
  engine::UiActions::instance().stop(kActions, kStandby);
}

void UIGameFailLayer::loadAppearAniton() {
  engine::logf("%s-----loadAppearAniton--------appear------------->", typeName().c_str());
  engine::UiActions::instance().play(kActions, kAppear, [this] {
    // The appear action is stopped before standby starts, so that the two do not drive the same
    // widgets together.
    engine::UiActions::instance().stop(kActions, kAppear);
    engine::UiActions::instance().play(kActions, kStandby);
    // Enabled only here, so a tap during the appear action cannot leave the panel early.
    // buttonsLive records the same moment for the snapshot.
    backButton->setTouchEnabled(true);
    againButton->setTouchEnabled(true);
    buttonsLive = true;
    MobManger::showRestultAds();
    MyJniHelper::showGameGiftAds();
  });
}

void UIGameFailLayer::leaveFor(engine::Ref* sender, int level) {
  // A null sender means the code made the call and not a tap, so there is no press sound.
  if (sender) AudioManger::ShareAudioManger()->playEffect(sound_id::kPress);
  engine::UiActions::instance().stop(kActions, kStandby);
  engine::Director::instance().replaceScene(GameLoadingScence::scene(level));
  AudioManger::ShareAudioManger()->playBackgroudMusic(AudioManger::kMainMusic);
}

void UIGameFailLayer::backClick(engine::Ref* sender) { leaveFor(sender, kWorldMap); }

void UIGameFailLayer::againClick(engine::Ref* sender) {
  // Replaying needs at least one heart. With 0 the token layer opens and this panel stays, its
  // standby action still running; the count is only checked here, not reduced.
  if (UserManger::shareUserManger()->getLoveingheartCount() < 1) {
    loadLockOfTokenLayer();
    return;
  }
  leaveFor(sender, currentLevel);
}

void UIGameFailLayer::onExit() {
  BaseMaskLayer::onExit();
  // Stopped here as well, because the scene can be left without passing through leaveFor; the
  // action file is released only after the stop.
  engine::UiActions::instance().stop(kActions, kStandby);
  engine::UiActions::instance().releaseFile(kActions);
  MobManger::hideRestultAds();
}

void UIGameFailLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel"); out.String("fail");
  out.Key("buttonsLive"); out.Bool(buttonsLive);
}
