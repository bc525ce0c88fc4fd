#pragma once
// A profile that has already been through every tutorial, for tests about
// something else: the guide flags are written through the real settings
// store, so the game reads them exactly as a returning player's. Guides 2,
// 4, 7 and 13 show on every visit whatever the profile says; a test playing
// those levels closes their cards as a player does.

#include <filesystem>
#include <string>

#include "engine/platform/settings_store.h"
#include "game/data/user_manger.h"

namespace testing_support {

// Marks every guide as seen in the profile open now.
inline void markTutorialsSeen() {
  UserManger* user = UserManger::shareUserManger();
  for (int guide = 0; guide < UserManger::kLevelCount; ++guide) user->setNeedShowGuide(guide, false);
}

// The same in the profile a headless run with `--save-dir saveDir` plays
// on. The profile this process had open, if any, is open again afterwards.
inline bool writeTutorialsSeenProfile(const std::string& saveDir) {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  const std::string previous = store.isOpen() ? store.path() : "";
  std::filesystem::create_directories(saveDir);
  const bool written = store.open(saveDir + "/profile.db");
  if (written) {
    UserManger::shareUserManger()->loadFromStore();
    markTutorialsSeen();
  }
  store.close();
  if (!previous.empty() && store.open(previous)) UserManger::shareUserManger()->loadFromStore();
  return written;
}

}  // namespace testing_support
