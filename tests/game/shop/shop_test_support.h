#pragma once
// Shared by the shop and reward tests: the built asset root (the game's own
// tables, layouts and pictures), a real profile store in a temporary
// folder with the wall clock pinned, a director set up like the game's,
// taps sent through the event dispatcher at nodes' boxes, and the running
// screen's snapshot state.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/state_reporter.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/notification_center.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/ui_actions.h"
#include "engine/ui/widget.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"
#include "game/data/shop_item_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/nor_dialog.h"
#include "support/host_process.h"
#include "tests/support/game_screen.h"

namespace shop_test {

constexpr float kFrame = 1.0f / 60;
// Longer than any appear, disappear or panel animation of these screens.
constexpr int kAnimationFrames = 60;

inline void runFrames(int count) {
  for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(kFrame);
}

inline void tapAt(engine::Vec2 point) {
  engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
  events.touchBegan(1, point);
  events.touchEnded(1, point);
}

inline void tap(const engine::Node* node) {
  engine::Rect box = node->worldBoundingBox();
  tapAt({box.midX(), box.midY()});
}

// The first widget with `tag` anywhere below `node`.
inline engine::Widget* findWidget(engine::Node* node, int tag) {
  for (engine::Node* child : node->children()) {
    auto* widget = dynamic_cast<engine::Widget*>(child);
    if (widget && widget->tag() == tag) return widget;
    if (engine::Widget* found = findWidget(child, tag)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> findAll(engine::Node* node) {
  std::vector<T*> found;
  for (engine::Node* child : node->children()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    for (T* deeper : findAll<T>(child)) found.push_back(deeper);
  }
  return found;
}

inline std::string localised(const std::string& key) { return LanguageManger::getInstance()->getString(key); }

// What a reporter writes for a snapshot, parsed.
inline rapidjson::Document stateOf(const engine::StateReporter& reporter) {
  rapidjson::StringBuffer buffer;
  engine::JsonWriter out(buffer);
  out.StartObject();
  reporter.writeState(out);
  out.EndObject();
  rapidjson::Document state;
  state.Parse(buffer.GetString());
  return state;
}

// The texts of the notices (NorDialog) open anywhere in the running scene.
inline std::vector<std::string> noticesShown() {
  std::vector<std::string> texts;
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (!scene) return texts;
  for (NorDialog* dialog : findAll<NorDialog>(scene)) texts.push_back(dialog->content());
  return texts;
}

class ScreenTest : public ::testing::Test {
 protected:
  static constexpr int kNow = 1700000000;

  void SetUp() override {
    engine::Clock::instance().setFrozen(true);
    engine::Clock::instance().setNow(kNow);
    engine::FileSystem::instance().setAssetRoot(TW_ASSET_DIR);
    reopenStore();
    languageConfig.SetNull();
    LanguageManger::getInstance();
    loadLanguageConfig();
    shopConfig.SetNull();
    ShopItemManger::getInstance()->loadShopItemInfo();

    testing_support::resetToGameScreen();
  }

  void TearDown() override {
    engine::UiActions::instance().releaseAll();
    engine::Director::instance().reset();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::SettingsStore::instance().close();
    engine::FileSystem::instance().setAssetRoot(".");
    engine::Clock::instance().setFrozen(false);
  }

  // Closes and reopens the profile, as a restart of the game does.
  void reopenStore() {
    engine::SettingsStore::instance().close();
    ASSERT_TRUE(engine::SettingsStore::instance().open(dir.file("profile.db")));
    user()->loadFromStore();
  }
  static UserManger* user() { return UserManger::shareUserManger(); }

  // Runs `scene` as the game's running scene and lets it settle.
  void show(engine::Scene* scene) {
    engine::Director::instance().runWithScene(scene);
    runFrames(kAnimationFrames);
  }
  static engine::Scene* running() { return engine::Director::instance().runningScene(); }

  testing_support::TempDir dir;
};

}  // namespace shop_test
