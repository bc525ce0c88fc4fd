// The launch screen: the logo for 3.5 s, a 1 s fade, 1 s of nothing, then
// the title screen.

#include "game/app/game_launch_sence.h"

#include "app_test_support.h"
#include "engine/render/sprite.h"
#include "game/app/game_login_scene.h"
#include "game/data/visible_rect.h"

namespace {

using app_test::director;

// Steps the launch screen through its whole timeline in 1/60 s frames and checks that only time,
// not input, moves it on to the title screen.
class LaunchScreenTest : public app_test::ScreenTest {};

engine::Sprite* logoOf(GameLaunchSence* launch) {
  for (engine::Node* child : launch->children()) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite;
  }
  return nullptr;
}

TEST_F(LaunchScreenTest, ShowsTheLogoFadesItAndHandsOverToTheTitle) {
  director().runWithScene(GameLaunchSence::scene());
  GameLaunchSence* launch = screen<GameLaunchSence>();
  ASSERT_NE(launch, nullptr);
  engine::Sprite* logo = logoOf(launch);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->position(), VisibleRect::center());

  runFor(3.5f);
  EXPECT_EQ(logo->opacity(), 255);
  runFor(0.5f);
  // Half way through the fade, 127.5 is expected. One frame changes opacity by 255 / 60 = 4.25, so
  // a fade even one frame early or late falls outside the tolerance.
  EXPECT_NEAR(logo->opacity(), 127, 3);
  runFor(0.5f);
  EXPECT_EQ(logo->opacity(), 0);
  runFor(0.9f);
  EXPECT_EQ(screen<GameLaunchSence>(), launch) << "still blank at 5.4 s";
  runFor(0.1f);
  EXPECT_NE(screen<GameLoginScene>(), nullptr) << "the title screen runs at 5.5 s";
}

TEST_F(LaunchScreenTest, IgnoresTouchesAndKeys) {
  director().runWithScene(GameLaunchSence::scene());
  runFor(1);
  tap(VisibleRect::center());
  pressBack();
  runFrames(1);
  EXPECT_NE(screen<GameLaunchSence>(), nullptr);
  // A screen change could be running already or still waiting, so both are checked after the extra
  // frame.
  EXPECT_EQ(director().pendingScene(), nullptr);
}

}  // namespace
