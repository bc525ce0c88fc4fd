#include "game/app/app_delegate.h"

#include "engine/core/director.h"
#include "engine/input/notification_center.h"
#include "engine/platform/audio_engine.h"
#include "game/app/placeholder_screen.h"
#include "game/data/util.h"

namespace {

// Frames wider than 3:2 show the whole design height and grow sideways;
// the others show the whole design width.
engine::ResolutionPolicy policyForFrame(engine::Size frame) {
  double w = frame.width, h = frame.height;
  return h * 0.5 < w / 3.0 ? engine::ResolutionPolicy::FixedHeight
                           : engine::ResolutionPolicy::FixedWidth;
}

}  // namespace

std::unique_ptr<engine::Application> engine::createApplication() {
  return std::make_unique<AppDelegate>();
}

bool AppDelegate::didFinishLaunching(const engine::LaunchOptions& options) {
  if (options.seed) seedGameRandom(*options.seed);
  auto& director = engine::Director::instance();
  director.setDesignResolution({480, 320}, policyForFrame(director.frameSize()));
  director.setContentScale(2.0f);
  director.setFrameInterval(1.0f / 60);
  director.runWithScene(PlaceholderScreen::scene());
  return true;
}

void AppDelegate::didEnterBackground() {
  engine::Director::instance().stopAnimation();
  engine::audioEngine().pauseMusic();
  engine::NotificationCenter::instance().post("com.qarvo.td.gamePause");
}

void AppDelegate::willEnterForeground() {
  engine::Director::instance().startAnimation();
  engine::audioEngine().resumeMusic();
}
