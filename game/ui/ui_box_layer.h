#pragma once
// A gift box of the world map opened for a look: what it needs (flawless
// levels for a gold box, achievement points for a silver one, stars for a
// star box), how far the player has come, its text and prize, and a button
// that collects the prize, or a lock while the box cannot be opened yet.
// A box pays once: collecting stores it as opened, and the map then plays
// its opening ("com.qarvo.td.boxOpen" with the box index).

#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"
#include "game/ui/base_mask_layer.h"

class UIBoxLayer : public BaseMaskLayer {
 public:
  // Box kinds of "config/levelReward.dat".
  static constexpr int kPetBox = -1;
  static constexpr int kStarBox = 0;
  static constexpr int kGoldBox = 1;
  static constexpr int kSilverBox = 2;

  static UIBoxLayer* create() { return engine::makeAutoreleased<UIBoxLayer>(); }
  bool init() override;
  const PanelActions* layoutActions() const override;

  // The box with its record's kind and level, and the player's progress
  // towards the amount it requires.
  void loadBoxInfo(int box, int kind, int current, int required, int level);
  void rewardBtnClick(engine::Widget* sender);
  void exitClick(engine::Widget* sender);

  void writeState(engine::JsonWriter& out) const override;

 private:
  void showProgress(int current, int required);
  void loadPrize();
  void pay() const;

  engine::Widget* rootWidget = nullptr;
  engine::Widget* panel = nullptr;
  engine::ImageView* prizeImage = nullptr;
  engine::ImageView* kindIcon = nullptr;
  engine::AtlasLabel* currentText = nullptr;
  engine::AtlasLabel* requiredText = nullptr;
  engine::Button* rewardButton = nullptr;
  int boxIndex = -1;
  int boxKind = kStarBox;
  bool canCollect = false;
  int prizeType = -1;  // 0 diamonds, 1 crazy items; -1 the box grants nothing
  int prizeAmount = 0;
  bool isClosing = false;
  // The progress as the map gave it, for the snapshot.
  int currentValue = 0;
  int requiredValue = 0;
};
