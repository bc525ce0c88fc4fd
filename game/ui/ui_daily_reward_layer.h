#pragma once
// The daily reward: a belt of seven days showing the days already collected
// in the current streak and today's slot, and one button that collects
// today's reward (diamonds, crazy items or free uses of a skill). Claims on
// consecutive days advance the streak; a missed day starts it again. The
// world map opens it by itself on a new day; it closes only by collecting.

#include <array>

#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"
#include "game/ui/base_mask_layer.h"

class UIDailyRewardLayer : public BaseMaskLayer {
 public:
  static constexpr int kDays = 7;

  static UIDailyRewardLayer* create() { return engine::makeAutoreleased<UIDailyRewardLayer>(); }
  bool init() override;
  const PanelActions* layoutActions() const override;

  void getBtnClick(engine::Widget* sender);
  // Pays today's reward into the profile and moves the streak on; pays
  // nothing when today's reward was already collected.
  void saveGetRwardInfo();

  // The streak shown: the stored run of claims, one more when the last
  // claim was yesterday, none when a day was missed.
  static int shownStreak();

  void writeState(engine::JsonWriter& out) const override;

 private:
  // Today's day number minus the day of the last claim.
  static int daysSinceLastClaim();
  void loadBelt();
  void markStreak();
  static void pay(int day);

  engine::Widget* rootWidget = nullptr;
  bool isClosing = false;
  std::array<engine::ImageView*, kDays> belts{};
  std::array<engine::ImageView*, kDays> slots{};
};
