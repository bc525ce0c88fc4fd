#pragma once
// The battle's heads-up display: gold, the wave counter, the level's three
// task stars, pause and play, the two game speeds, the pause-menu button,
// the four skill (prop) buttons with their locks, free charges, prices and
// cool-downs, the crazy-item counter, the economy bar that early wave calls
// fill (every 50 s saved bring a thief), and on boss and UFO levels the boss
// clock and the boss or UFO health bar.
//
// The battle layer reads `paused`, `speedFactor` and `thiefRequest` every
// frame. The skill buttons fire their props through
// GameRunLayer::propUsePress(skill).

#include <string>
#include <vector>

#include "engine/render/armature.h"
#include "engine/render/clipping_node.h"
#include "engine/render/sprite.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/widget.h"
#include "game/ui/base_layer.h"
#include "game/ui/touch_type.h"

class GameRunLayer;

class UILevelTitle : public BaseLayer {
 public:
  static constexpr int kSkillCount = 4;

  static constexpr const char* kCornerStarFile = "ccseffect/cornor_star/corner_star.ExportJson";

  static UILevelTitle* create() { return engine::makeAutoreleased<UILevelTitle>(); }
  ~UILevelTitle() override;
  bool init() override;
  void onEnter() override;

  void setLevel(int level_) { level = level_; }
  void setGameRunLayer(GameRunLayer* layer) { runLayer = layer; }

  // Button handlers; they act on type 2 (touch ended) only. The battle and
  // the dialogs call them with a null sender.
  void gamePause(engine::Ref* sender, int type);
  void gamePlay(engine::Ref* sender, int type);
  void speed1Click(engine::Ref* sender, int type);
  void speed2Click(engine::Ref* sender, int type);
  void menuClick(engine::Ref* sender, int type);
  void taskClick(engine::Ref* sender, int type);

  void updateGold(int gold);
  void updateMonsters(int current, int total);

  // Boss and UFO levels.
  void setBossLevel(int seconds);
  void setUfoLevel();
  // True when the boss time has run out, or at once without a boss clock.
  bool updateBossLevelStatus(float dt);
  void updateBossBloodProgress(int percent);
  void updateUFOBloodProgress(int percent);

  // The call-wave button reports the seconds it saved.
  void economyClickUpdate(float seconds);
  // +1 per collected drop, -1 per crazy item used, 0 to refresh.
  void updataCrazyItemCount(int delta);

  void loadTaskStars(int level_);
  void updateCompleteStars(int index);

  // Skills.
  void loadOpenSkill(int skill, bool open);
  void skillClick(engine::Ref* sender, int type);
  void startSkillCdAimaton(int skill);
  // Runs the cool-downs; dt is the frame's real time.
  void updataSKillCD(float dt);
  void resetSkillBtnStatus(int skill);
  bool isSkillLocked(int skill) const;
  bool isSkillCoolingDown(int skill) const;
  // A free charge is left, or the diamonds owned exceed the price.
  bool canPaySkill(int skill) const;
  // A press would fire the skill now: open, recovered and payable.
  bool isSkillAvailable(int skill) const;

  // The economy bar.
  void update(float dt) override;
  // "com.qarvo.td.skillBuy": the counters may have changed in the shop.
  void updateNotification(engine::Ref* sender);

  // Seconds left on the boss clock as shown; -1 without one.
  int bossSecondsShown() const;

  // The HUD's part of the battle's snapshot (the object `hud`); the HUD is
  // no panel of its own, so its writeState stays empty.
  void writeHudState(engine::JsonWriter& out) const;

  // Tags of the top bar's buttons.
  int menuTag = 18, pauseTag = 19, playTag = 20, speedUpTag = 21, speedNormalTag = 22;

  engine::Widget* mainLayout = nullptr;
  engine::AtlasLabel* goldText = nullptr;
  engine::AtlasLabel* waveText = nullptr;
  engine::AtlasLabel* totalWavesText = nullptr;
  engine::AtlasLabel* bossClockText = nullptr;
  engine::LoadingBar* bossBar = nullptr;
  engine::AtlasLabel* crazyCountText = nullptr;
  engine::Widget* crazyPendingText = nullptr;
  engine::Widget* crazyPlusMark = nullptr;
  engine::LoadingBar* economyBar = nullptr;
  engine::Button* menuButton = nullptr;
  engine::Button* pauseButton = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* speedUpButton = nullptr;
  engine::Button* speedNormalButton = nullptr;
  engine::Widget* normalPanel = nullptr;
  engine::Widget* bossPanel = nullptr;
  engine::Button* taskButton = nullptr;
  engine::Widget* skillPanel = nullptr;
  engine::Widget* economyLayout = nullptr;
  engine::Button* skillButtons[kSkillCount] = {};
  engine::Widget* skillIcons[kSkillCount] = {};
  engine::Sprite* skillLocks[kSkillCount] = {};
  engine::Widget* chargeBadges[kSkillCount] = {};
  engine::AtlasLabel* chargeTexts[kSkillCount] = {};
  // The price marks of skills 0 and 3; the other two have none.
  engine::Widget* priceMarks[kSkillCount] = {};

  bool paused = false;
  int speedFactor = 1;
  float bossClockElapsed = 0;
  int bossTime = 0;
  int economyThreshold = 50;
  float economyShown = 0;
  float economyTarget = 0;
  bool thiefRequest = false;
  int countdownMark = 10;
  int level = 0;
  int crazyShown = 0;
  int crazyLocal = 0;
  GameRunLayer* runLayer = nullptr;
  int starFlags = 0;

 private:
  // A skill cooling down: its dark mask over the icon, the seconds run and
  // the seconds it lasts.
  struct Cooldown {
    engine::RefPtr<engine::ClippingNode> mask;
    float elapsed = 0;
    int total = 0;
    int skill = 0;
  };

  bool findLayoutParts();
  void findSkillParts();
  void wireButtons();
  // A press by the player (a sender) plays the button sound; false when it
  // is to be ignored because input is blocked.
  bool acceptPress(engine::Ref* sender, int type);
  static void swapButtons(engine::Button* hide, engine::Button* show);
  void showStars();
  void showCrazyCount();
  void showSkillCharges(int skill);
  void onEconomyAppeared();
  void onEconomyDisappeared();
  void setEconomyPercent(float seconds);
  // Pays for a skill press; false when it cannot be paid.
  bool paySkill(int skill, bool tutorial);
  int skillOfButton(const engine::Ref* sender) const;
  void setCooldownStencil(Cooldown& cooldown) const;

  float economySpeed = 0;  // seconds of fill per second
  int bossSecondsOnLabel = -1;
  std::vector<Cooldown> cooldowns;
  bool cornerStarFileAdded = false;
};
