#pragma once
// Shared by the world map tests: the built asset root and a real profile in
// a temporary folder (from app_test::ScreenTest), a frozen wall clock, and
// the map opened as the running screen from whatever the profile holds.

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/clock.h"
#include "game/data/user_manger.h"
#include "game/ui/character_sence.h"
#include "tests/game/app/app_test_support.h"

namespace map_test {

using app_test::director;

constexpr int64_t kNow = 1766570000;

class MapTest : public app_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::Clock::instance().setFrozen(true);
    engine::Clock::instance().setNow(kNow);
    // Today's reward is collected, so no panel opens over the map by itself.
    profile()->setDailyRewardTime(static_cast<int>(kNow));
  }
  void TearDown() override {
    ScreenTest::TearDown();
    engine::Clock::instance().setFrozen(false);
  }

  static UserManger* profile() { return UserManger::shareUserManger(); }

  // Levels 0, 1, ... reached with these stars; the rest stay unreached.
  static void reach(const std::vector<int>& stars) {
    for (size_t level = 0; level < stars.size(); ++level) profile()->setLevelOpenStars(level, stars[level]);
  }

  // The map as the running screen, one frame in.
  CharacterSence* openMap() {
    director().runWithScene(CharacterSence::scene());
    runFrames(1);
    return screen<CharacterSence>();
  }

  // Leaves the map for a plain scene, so the map is destroyed.
  void leaveMap() {
    director().replaceScene(engine::Scene::create());
    runFrames(2);
  }

  // The panels of type T open over the map.
  template <typename T>
  static std::vector<T*> panelsOver(CharacterSence* map) {
    std::vector<T*> found;
    for (engine::Node* child : map->children()) {
      if (auto* panel = dynamic_cast<T*>(child)) found.push_back(panel);
    }
    return found;
  }

  static MyControlButton* nodeOf(CharacterSence* map, int level) {
    for (engine::Node* child : map->getMapContainer()->children()) {
      auto* button = dynamic_cast<MyControlButton*>(child);
      if (button && button->tag() == level) return button;
    }
    return nullptr;
  }
};

}  // namespace map_test
