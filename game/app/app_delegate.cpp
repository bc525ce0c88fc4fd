#include "game/app/app_delegate.h"

#include "engine/core/scene.h"
#include "engine/input/notification_center.h"
#include "game/app/audio_manger.h"
#include "game/app/game_launch_sence.h"
#include "game/app/game_loading_scence.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/data/util.h"
#include "game/ui/base_layer.h"

std::unique_ptr<engine::Application> engine::createApplication() {
  return std::make_unique<AppDelegate>();
}

engine::ResolutionPolicy AppDelegate::policyForFrame(engine::Size framePixels) {
  double w = framePixels.width, h = framePixels.height;
  return h * 0.5 < w / 3.0 ? engine::ResolutionPolicy::FixedHeight : engine::ResolutionPolicy::FixedWidth;
}

// Our textures keep straight alpha whatever their format, the host has
// already attached its view, and drawing is always 2D, so start-up is the
// design area, the art density, the frame rate and the first screen. Every
// asset path is relative to the asset root.
bool AppDelegate::didFinishLaunching(const engine::LaunchOptions& options) {
  if (options.seed) seedGameRandom(*options.seed);
  auto& director = engine::Director::instance();
  director.setDesignResolution({480, 320}, policyForFrame(director.frameSize()));
  director.setContentScale(2.0f);
  director.setFrameInterval(1.0f / 60);
  // A level asked for on the command line opens through its loading screen.
  director.runWithScene(options.startLevel >= 0 ? GameLoadingScence::scene(options.startLevel)
                                                : GameLaunchSence::scene());
  return true;
}

void AppDelegate::didEnterBackground() {
  engine::Director::instance().stopAnimation();
  AudioManger::ShareAudioManger()->pauseBackgroudMusic();
  engine::NotificationCenter::instance().post(kGamePauseNotification);
}

// Back from the background: the profile's counters are checked against
// tampering while the game was away (the notice that says so ends the game
// when dismissed), and the hearts regained meanwhile are counted.
void AppDelegate::willEnterForeground() {
  auto& director = engine::Director::instance();
  director.startAnimation();
  UserManger* user = UserManger::shareUserManger();
  if (user->checkGameUserInfoErr()) {
    engine::Scene* scene = director.runningScene();
    auto* screen = scene && scene->childCount() > 0 ? dynamic_cast<BaseLayer*>(scene->children().front())
                                                    : nullptr;
    if (screen) screen->addDialogWithTypeAndContent(LanguageManger::getInstance()->getString("pop_7"));
  }
  user->getLoveingheartCount();
  AudioManger::ShareAudioManger()->resumeBackgroundMusic();
}
