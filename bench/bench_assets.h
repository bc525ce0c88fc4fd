#pragma once
// Benches that run the game on the campaign's built assets: the asset root
// of the build, a fresh profile in a temporary folder, and a quiet log.

#include <filesystem>

#include "engine/platform/file_system.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

inline void openBuiltAssets() {
  static bool opened = false;
  if (opened) return;
  opened = true;
  engine::setLogQuiet(true);
  engine::FileSystem::instance().setAssetRoot(TW_ASSET_DIR);
  auto dir = std::filesystem::temp_directory_path() / "tidewatch-bench";
  std::filesystem::create_directories(dir);
  std::filesystem::remove(dir / "profile.db");
  engine::SettingsStore::instance().open((dir / "profile.db").string());
}
