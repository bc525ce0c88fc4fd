#pragma once
// One row of the achievement screen's table: two achievements side by
// side, each in a copy of the slot layout "UI/achievement_icon.json" with
// its icon, name picture, description, points, and either its progress
// (bar and "done/target") or its completion date and the completed mark.

#include <string>

#include "engine/render/label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/table_view.h"
#include "engine/ui/widget.h"

// A snapshot of one achievement for display.
struct AchievementItem {
  int id = 0;
  int kind = 0;
  int shown = 0;
  int target = 0;
  int points = 0;
  std::string nameKey;
  std::string iconFrame;
  std::string descriptionKey;
  std::string pictureName;
  std::string date;  // empty for unfinished ones
  bool completed = false;
};

class AchievementItemCell : public engine::TableViewCell {
 public:
  static AchievementItemCell* create() { return engine::makeAutoreleased<AchievementItemCell>(); }
  bool init() override;

  // `right` may be null: the row then shows `left` alone.
  void updataCellInfo(const AchievementItem& left, const AchievementItem* right);
  void setCellInfoByItem(bool isLeft, const AchievementItem* item);

 private:
  // The parts of one slot.
  struct Slot {
    engine::Widget* root = nullptr;   // the layout's root, a child of the cell
    engine::Widget* panel = nullptr;  // tag 1299, holds everything below
    engine::ImageView* picture = nullptr;
    engine::Label* label = nullptr;
  };
  static Slot makeSlot(engine::Node& cell, float x);
  static void showItem(const Slot& slot, const AchievementItem& item);

  Slot leftSlot;
  Slot rightSlot;
};
