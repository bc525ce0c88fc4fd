#pragma once
// Shared pieces of the start-up and screen tests: the built asset root, a
// real profile store in a temporary folder, a fresh director on a 960 x 640
// frame, and stepping whole 1/60 s frames.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "game/data/user_manger.h"
#include "support/host_process.h"

namespace app_test {

constexpr float kFrame = 1.0f / 60;

inline engine::Director& director() { return engine::Director::instance(); }

// Calls `visit` on every node under `root`, depth first.
inline void forEachNode(engine::Node* root, const std::function<void(engine::Node*)>& visit) {
  for (engine::Node* child : root->children()) {
    visit(child);
    forEachNode(child, visit);
  }
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogQuiet(true);
    engine::FileSystem::instance().setAssetRoot(TW_ASSET_DIR);
    ASSERT_TRUE(engine::SettingsStore::instance().open(dir.file("profile.db")));
    UserManger::shareUserManger()->loadFromStore();
    resetDirector({960, 640});
  }
  void TearDown() override {
    director().reset();
    clearCaches();
    engine::SettingsStore::instance().close();
    engine::setLogQuiet(false);
  }

  static void clearCaches() {
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
  }
  static void resetDirector(engine::Size frame) {
    director().reset();
    director().setFrameSize(frame);
    director().setDesignResolution({480, 320}, engine::ResolutionPolicy::FixedWidth);
    director().setContentScale(2);
  }

  // Whole frames, as the headless host steps them.
  static void runFor(float seconds) {
    int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) director().mainLoop(kFrame);
  }
  static void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) director().mainLoop(kFrame);
  }

  // The layer of the running screen, when it is a T.
  template <typename T>
  static T* screen() {
    engine::Scene* scene = director().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front());
  }
  template <typename T>
  static T* pendingScreen() {
    engine::Scene* scene = director().pendingScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front());
  }

  static void tap(engine::Vec2 point) {
    director().eventDispatcher().touchBegan(1, point);
    director().eventDispatcher().touchEnded(1, point);
  }
  static void tapNode(engine::Node* node) {
    engine::Rect box = node->worldBoundingBox();
    tap({box.midX(), box.midY()});
  }
  static void pressBack() {
    director().eventDispatcher().keyPressed(engine::KeyCode::Back);
    director().eventDispatcher().keyReleased(engine::KeyCode::Back);
  }

  testing_support::TempDir dir;
};

}  // namespace app_test
