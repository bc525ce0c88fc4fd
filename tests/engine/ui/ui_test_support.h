#pragma once
// Shared by the UI tests: a director set up like the game's (480x320
// points, content scale 2) running a scene, the UI fixtures as the asset
// root, fixed 1/60 s frames, and taps sent through the event dispatcher.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/file_system.h"
#include "engine/ui/ui_actions.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/game_screen.h"

namespace ui_test {

constexpr float kFrame = 1.0f / 60;

inline void runFrames(int count) {
  for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(kFrame);
}

inline engine::EventDispatcher& events() { return engine::Director::instance().eventDispatcher(); }

inline void tap(engine::Vec2 at, engine::Vec2 end) {
  events().touchBegan(1, at);
  events().touchEnded(1, end);
}
inline void tap(engine::Vec2 at) { tap(at, at); }

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director& director = testing_support::resetToGameScreen();
    engine::FileSystem::instance().setAssetRoot(TW_TEST_DATA_DIR "/ui");
    scene = engine::Scene::create();
    director.runWithScene(scene);
    // The sample layout's flag image names a frame: 20 x 8 pixels of the title picture.
    engine::Texture* texture = engine::TextureCache::instance().addImage("UI/UI/sample/title.png");
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 20, 8)), "flag.png");
    runFrames(1);
  }
  void TearDown() override {
    engine::UiActions::instance().releaseAll();
    engine::Director::instance().reset();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
  }

  engine::Scene* scene = nullptr;
};

}  // namespace ui_test
