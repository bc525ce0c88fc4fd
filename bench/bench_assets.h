#pragma once
// Benches that run the game on the campaign's built assets: the asset root
// of the build, the desktop's picture and text services, a fresh profile in
// a temporary folder, a quiet log, and the game's view.

#include <filesystem>

#include "desktop/platform_services.h"
#include "engine/core/director.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

inline void openBuiltAssets() {
  static bool opened = false;
  if (opened) return;
  opened = true;
  desktop::installPlatformServices();
  engine::setLogQuiet(true);
  engine::FileSystem::instance().setAssetRoot(TW_ASSET_DIR);
  auto dir = std::filesystem::temp_directory_path() / "tidewatch-bench";
  std::filesystem::create_directories(dir);
  std::filesystem::remove(dir / "profile.db");
  engine::SettingsStore::instance().open((dir / "profile.db").string());
}

// A fresh director viewing the 480 x 320 field on a 960 x 640 frame, as the
// game sets it up, drawing into `renderer`; or a view `across` by `down`
// times that, for a field as many times the size.
inline engine::Director& gameDirector(engine::Renderer& renderer, int across = 1, int down = 1) {
  auto& director = engine::Director::instance();
  director.reset();
  director.setFrameSize({960.0f * across, 640.0f * down});
  director.setDesignResolution({480.0f * across, 320.0f * down}, engine::ResolutionPolicy::FixedWidth);
  director.setContentScale(2);
  director.setRenderer(&renderer);
  return director;
}
