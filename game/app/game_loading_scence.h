#pragma once
// The loading screen between the world map and a level, in both
// directions. It shows a tip and a dancing pet, empties the sprite-frame
// and texture caches, preloads what the next screen needs and then builds
// that screen: the world map for level -1, else the battle of that level.

#include <string>

#include "engine/core/scene.h"
#include "game/ui/base_layer.h"

class GameLoadingScence : public BaseLayer {
 public:
  // The number of tips in "config/Tips.dat" ("0" to "10").
  static constexpr int kTipCount = 11;
  static constexpr float kPreloadDelay = 0.01f;
  static constexpr float kHandOverDelay = 0.5f;

  // -1 leads to the world map, any other number to that level.
  static engine::Scene* scene(int level);
  static GameLoadingScence* create() { return engine::makeAutoreleased<GameLoadingScence>(); }
  bool init() override;

  // The pet name of a tower kind 1..10 as sheet and frame names use it;
  // any other kind is "pop".
  static std::string getTowerName(int kind);
  // Adds the sheet of a tower kind code (kind x 100) to the sprite-frame
  // cache; any other code loads the "pop" sheet.
  static void loadTowrCacheByType(int code);
  // The boss sheet a level needs, or empty for levels without a boss.
  static std::string bossSheetForLevel(int level);

  int level() const { return targetLevel; }
  // The tip shown, as its key in "config/Tips.dat".
  const std::string& tipKey() const { return shownTip; }
  int towerKind() const { return shownTowerKind; }

  void writeState(engine::JsonWriter& out) const override;

 private:
  void addBackdrop();
  void addLoadingBanner();
  void addTip();
  void addDancingPet();
  void preload();
  void handOver();

  int targetLevel = -1;
  std::string shownTip;
  int shownTowerKind = 0;
};
