#pragma once
// Shared by the dialog tests: the game's real dialog layouts and pictures
// copied from the built asset root into a temporary one, a real profile
// store (the dialogs play sounds, and the sound switch lives in the
// profile), a small language table (or the shipped one), a director set up like the game's
// running one screen, and taps sent through the event dispatcher at
// widgets' boxes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/notification_center.h"
#include "engine/platform/file_system.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_actions.h"
#include "engine/ui/widget.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/base_layer.h"
#include "game/ui/dialog_delegate.h"
#include "support/host_process.h"
#include "tests/support/game_screen.h"

namespace dialog_test {

constexpr float kFrame = 1.0f / 60;
// Longer than any appear or disappear action of the two dialogs.
constexpr int kAnimationFrames = 40;

inline const char* kLanguageTable = R"({
  "pop_7": ["", "", "Your saved game was changed outside the game."],
  "warning_16": ["", "", "This skill is locked (16)."],
  "warning_17": ["", "", "This skill is locked (17)."],
  "warning_18": ["", "", "This skill is locked (18)."],
  "warning_19": ["", "", "This skill is locked (19)."],
  "warning_4": ["", "", "Leave the game?"]
})";

inline void runFrames(int count) {
  for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(kFrame);
}

inline engine::EventDispatcher& events() { return engine::Director::instance().eventDispatcher(); }

inline void tapAt(engine::Vec2 point) {
  events().touchBegan(1, point);
  events().touchEnded(1, point);
}

inline engine::Vec2 centreOf(const engine::Node* node) {
  engine::Rect box = node->worldBoundingBox();
  return {box.midX(), box.midY()};
}

inline void tap(const engine::Node* node) { tapAt(centreOf(node)); }

// The widget with `tag` in a dialog's layout.
inline engine::Widget* widgetIn(engine::Node* dialog, int tag) {
  for (engine::Node* child : dialog->children()) {
    auto* widget = dynamic_cast<engine::Widget*>(child);
    if (!widget) continue;
    if (widget->tag() == tag) return widget;
    if (engine::Widget* found = widget->findByTag(tag)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> childrenOfType(engine::Node* node) {
  std::vector<T*> found;
  for (engine::Node* child : node->children()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

inline std::string localised(const std::string& key) { return LanguageManger::getInstance()->getString(key); }

// The language table the game ships, in place of a test's own.
inline void useShippedTexts() {
  const auto table = std::filesystem::path(TW_TEST_DATA_DIR) / ".." / ".." / "assets" / "config" / "language.json";
  languageConfig.Parse(testing_support::readText(table.string()).c_str());
}

struct Answer {
  bool yes;
  int dialogType;
  int contentId;
};

class RecordingDelegate : public DialogDelegate {
 public:
  void didDialogFinished(int dialogType, int contentId) override { answers.push_back({true, dialogType, contentId}); }
  void didDialogCancel(int dialogType, int contentId) override { answers.push_back({false, dialogType, contentId}); }
  std::vector<Answer> answers;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // The built asset root: the layouts as shipped and the pictures the art
    // build draws for them.
    fs::copy(fs::path(TW_ASSET_DIR) / "UI", dir.path() / "UI", fs::copy_options::recursive);
    engine::FileSystem::instance().setAssetRoot(dir.path().string());
    ASSERT_TRUE(engine::SettingsStore::instance().open(dir.file("profile.db")));
    UserManger::shareUserManger()->loadFromStore();
    languageConfig.Parse(kLanguageTable);
    ASSERT_TRUE(languageConfig.IsObject());

    engine::Director& director = testing_support::resetToGameScreen();
    engine::Scene* scene = engine::Scene::create();
    screen = BaseLayer::create();
    scene->addChild(screen);
    director.runWithScene(scene);
    runFrames(1);
  }

  void TearDown() override {
    engine::NotificationCenter::instance().removeAllObservers(this);
    engine::UiActions::instance().releaseAll();
    engine::Director::instance().reset();
    engine::TextureCache::instance().removeAll();
    engine::SettingsStore::instance().close();
    languageConfig.SetNull();
    engine::FileSystem::instance().setAssetRoot(".");
  }

  testing_support::TempDir dir;
  BaseLayer* screen = nullptr;
};

}  // namespace dialog_test
