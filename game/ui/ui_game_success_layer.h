#pragma once
// The level panel, in two modes. Before a level (opened by the world map)
// it lists the level's three tasks with the stars already earned and a play
// button. After a won level (opened by the battle) it animates the level's
// stars, marks the tasks done and leads back to the map or on to the next
// level, with a rainbow over a run that kept all ten lives.
//
// Use: create(); the owner (setGameCharacterLayer / setGameRunLayer);
// setGameSuccessLevel; setBeforeTaskStatus; setGameStatus; loadTaskInfo;
// setPerfectRun (after a win); addMaskLayer(host); host->addChild;
// loadAppearAniton().

#include <string>
#include <vector>

#include "engine/render/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/ui/base_mask_layer.h"
#include "game/ui/task_row_view.h"

class UIGameSuccessLayer : public BaseMaskLayer {
 public:
  static UIGameSuccessLayer* create() { return engine::makeAutoreleased<UIGameSuccessLayer>(); }
  ~UIGameSuccessLayer() override;
  bool init() override;
  void onExit() override;

  void setGameSuccessLevel(int level_) { level = level_; }
  void setBeforeTaskStatus(int bits) { beforeTaskStatus = bits; }
  // True: the panel before the level; false: the result after a win.
  void setGameStatus(bool beforeLevel) { beforeTheLevel = beforeLevel; }
  void setPerfectRun(bool perfect) { perfectRun = perfect; }
  void loadTaskInfo(int level_);

  void loadAppearAniton() override;
  void stopAllRunAnimation() override;

  // Button handlers; a null sender is a press made by the game itself.
  void backClick(engine::Ref* sender);
  void continueClick(engine::Ref* sender);
  void playClick(engine::Ref* sender);

  void writeState(engine::JsonWriter& out) const override;

 private:
  // The stars earned on the level: set bits among the stored task bits.
  int storedStars() const;
  void showStarCount(int stars);
  void showRainbow();
  void showResultStars();
  void starAppeared(engine::Armature* appear, int star);
  void openButtons();
  void removeStarArmatures();
  // Takes the panel off screen, then runs `then`; ignored while busy.
  void leaveThen(std::function<void()> then);
  engine::Widget* part(int tag) const;

  int level = 0;
  int beforeTaskStatus = 0;
  bool beforeTheLevel = true;
  bool busy = false;
  bool perfectRun = false;
  int starsShown = 0;

  engine::Widget* rootWidget = nullptr;
  engine::Widget* panel = nullptr;
  engine::Button* backButton = nullptr;
  engine::Button* continueButton = nullptr;
  engine::Button* playButton = nullptr;
  std::vector<task_row::Made> taskRows;
  engine::Armature* light = nullptr;
  engine::Armature* rainbow = nullptr;
  std::vector<engine::Armature*> starAppears;  // children of the panel while they play
  std::vector<engine::Armature*> starStandbys;
};
