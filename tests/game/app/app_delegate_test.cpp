// Start-up through the real application delegate: the resolution policy by
// frame shape, the first screen, and the background and foreground hand-offs.

#include "game/app/app_delegate.h"

#include <memory>

#include "app_test_support.h"
#include "engine/input/notification_center.h"
#include "game/app/game_launch_sence.h"
#include "game/app/game_loading_scence.h"

namespace {

using app_test::director;

// Launches the application delegate against the fixture's director and profile store, then reads
// the outcome back from the director: policy, visible size, running screen and animation state. A
// launch has to come before any background trip, and tests that launch more than once reset the
// director in between, so each result belongs to the latest launch.
class AppDelegateTest : public app_test::ScreenTest {};

TEST_F(AppDelegateTest, FramesWiderThanThreeToTwoKeepTheDesignHeight) {
  struct Case {
    engine::Size frame;
    engine::ResolutionPolicy policy;
    engine::Size visible;
  };
  // The fixed side keeps its design length and the other follows the frame's shape. 800 x 480 is
  // wider than 3:2, so height stays 320 at a scale of 480 / 320 = 1.5 and width becomes 533.3.
  // 1024 x 768 is narrower, so width stays 480 and height becomes 768 * 480 / 1024 = 360. Frames
  // of exactly 3:2 belong to FixedWidth.
  const Case cases[] = {
      {{800, 480}, engine::ResolutionPolicy::FixedHeight, {800.0f / 1.5f, 320}},
      {{1136, 640}, engine::ResolutionPolicy::FixedHeight, {568, 320}},
      {{1024, 768}, engine::ResolutionPolicy::FixedWidth, {480, 360}},
      {{960, 640}, engine::ResolutionPolicy::FixedWidth, {480, 320}},
      {{480, 320}, engine::ResolutionPolicy::FixedWidth, {480, 320}},
  };
  for (const Case& c : cases) {
    resetDirector(c.frame);
    // Start from the opposite policy so a delegate that sets nothing fails.
    director().setDesignResolution({480, 320}, c.policy == engine::ResolutionPolicy::FixedWidth
                                                   ? engine::ResolutionPolicy::FixedHeight
                                                   : engine::ResolutionPolicy::FixedWidth);
    AppDelegate app;
    ASSERT_TRUE(app.didFinishLaunching({}));
    SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
    EXPECT_EQ(director().resolutionPolicy(), c.policy);
    EXPECT_NEAR(director().visibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(director().visibleSize().height, c.visible.height, 1e-3);
    EXPECT_FLOAT_EQ(director().contentScale(), 2.0f);
    EXPECT_FLOAT_EQ(director().frameInterval(), 1.0f / 60);
  }
}

TEST_F(AppDelegateTest, StartsOnTheLaunchScreenOrALevelsLoadingScreen) {
  std::unique_ptr<engine::Application> app = engine::createApplication();
  ASSERT_TRUE(app->didFinishLaunching({}));
  EXPECT_NE(screen<GameLaunchSence>(), nullptr);

  director().reset();
  engine::LaunchOptions options;
  options.startLevel = 3;
  ASSERT_TRUE(app->didFinishLaunching(options));
  auto* loading = screen<GameLoadingScence>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->level(), 3);

  director().reset();
  // Level 0 is a real level: asking for it opens the loading screen, whereas default options lead
  // to the launch screen. A check that treats zero as "no level" would break this.
  options.startLevel = 0;
  ASSERT_TRUE(app->didFinishLaunching(options));
  ASSERT_NE(screen<GameLoadingScence>(), nullptr);
  EXPECT_EQ(screen<GameLoadingScence>()->level(), 0);
}

TEST_F(AppDelegateTest, EachTripToTheBackgroundPostsThePauseOnce) {
  AppDelegate app;
  ASSERT_TRUE(app.didFinishLaunching({}));
  int pauses = 0;
  engine::NotificationCenter::instance().addObserver(this, "com.qarvo.td.gamePause",
                                                     [&pauses](engine::Ref*) { ++pauses; });
  // Comparing with the trip number after both hand-offs catches a missing post, a double one and
  // one sent on return. Three trips also show that nothing builds up from one to the next.
  for (int trip = 1; trip <= 3; ++trip) {
    app.didEnterBackground();
    EXPECT_EQ(pauses, trip);
    EXPECT_FALSE(director().isAnimating());
    app.willEnterForeground();
    EXPECT_EQ(pauses, trip) << "coming back posts nothing";
    EXPECT_TRUE(director().isAnimating());
  }
  // The observer captures a local by reference while the notification center is shared, so it must
  // be gone before this test returns.
  engine::NotificationCenter::instance().removeAllObservers(this);
}

TEST_F(AppDelegateTest, ComingBackWithAnUntouchedProfileShowsNoNotice) {
  AppDelegate app;
  ASSERT_TRUE(app.didFinishLaunching({}));
  runFrames(1);
  // A notice added to the screen would raise this count, so an equal count after the trip means
  // none appeared.
  size_t children = screen<GameLaunchSence>()->childCount();
  app.didEnterBackground();
  app.willEnterForeground();
  EXPECT_EQ(screen<GameLaunchSence>()->childCount(), children);
}

}  // namespace
