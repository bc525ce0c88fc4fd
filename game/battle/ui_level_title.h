#pragma once
// The battle's heads-up display. The battle layer reads `paused`,
// `speedFactor` and `thiefRequest` every frame.
//
// For now it shows the gold and the wave counter as plain labels and keeps
// the boss clock; the layouts, buttons, skills, stars and economy bar come
// later.

#include <string>

#include "engine/render/label.h"
#include "game/ui/base_layer.h"

class GameRunLayer;

class UILevelTitle : public BaseLayer {
 public:
  static UILevelTitle* create() { return engine::makeAutoreleased<UILevelTitle>(); }
  bool init() override;

  void setLevel(int level_) { level = level_; }
  void setGameRunLayer(GameRunLayer* layer) { runLayer = layer; }

  // Button handlers; they act on type 2 (touch ended) only. The battle and
  // the dialogs call them with a null sender.
  void gamePause(engine::Ref* sender, int type);
  void gamePlay(engine::Ref* sender, int type);
  void menuClick(engine::Ref* sender, int type);

  void updateGold(int gold);
  void updateMonsters(int current, int total);
  void setBossLevel(int seconds);
  void setUfoLevel() { bossTime = 0; }
  // True when the boss time has run out, or when there is no boss clock.
  bool updateBossLevelStatus(float dt);
  void updataSKillCD(float dt) {}
  // The skill buttons; filled in by its own class.
  void loadOpenSkill(int skill, bool open) {}
  void economyClickUpdate(float seconds) {}
  void loadTaskStars(int level);
  void updateCompleteStars(int index) { starFlags |= 1 << index; }
  // The boss and UFO health bars; filled in by its own class.
  void updateBossBloodProgress(int percent) {}
  void updateUFOBloodProgress(int percent) {}
  // Crazy items in hand; filled in by its own class.
  void updataCrazyItemCount(int delta) { crazyItemCount += delta; }

  const std::string& goldText() const { return goldLabel->string(); }
  const std::string& waveText() const { return waveLabel->string(); }

  bool paused = false;
  int speedFactor = 1;
  float bossClockElapsed = 0;
  int bossTime = 0;
  bool thiefRequest = false;
  int countdownMark = 10;
  int level = 0;
  GameRunLayer* runLayer = nullptr;
  int starFlags = 0;
  int crazyItemCount = 0;

 private:
  static constexpr int kTouchEnded = 2;

  engine::Label* goldLabel = nullptr;
  engine::Label* waveLabel = nullptr;
  engine::Label* bossClockLabel = nullptr;
};
