#pragma once
// The achievement screen, reached from the world map: two tabs (the
// achievements in progress, the next to earn of each sequence; and those
// completed, with their dates), two achievements per row of the table, the
// points earned, and back to the map. It reads the achievement list once,
// when built, and changes nothing.

#include <array>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/table_view.h"
#include "game/ui/achievement_item_cell.h"
#include "game/ui/base_layer.h"

class GameAchievementSence : public BaseLayer,
                             public engine::TableViewDataSource,
                             public engine::TableViewDelegate {
 public:
  static constexpr int kInProgressTab = 0;
  static constexpr int kCompletedTab = 1;

  static engine::Scene* scene(int openMode);
  static GameAchievementSence* create() { return engine::makeAutoreleased<GameAchievementSence>(); }
  ~GameAchievementSence() override;
  bool init() override;

  void initLoginControl();
  void loadAchievementInfo();
  void loadTabPage(int tab);
  void initTableView();
  void loadPageTableViewInfo();
  void pageClick(engine::Widget* image);
  void backClick();
  static bool sortByTime(const AchievementItem& a, const AchievementItem& b);

  engine::Size cellSize(engine::TableView& table) override;
  size_t numberOfCells(engine::TableView& table) override;
  engine::TableViewCell* cellAtIndex(engine::TableView& table, size_t row) override;

  void writeState(engine::JsonWriter& out) const override;

 private:
  // The entries a table row shows, as positions in the tab's list; the
  // right one is -1 when the row has only a left one. Row 0 is the lowest.
  struct RowEntries {
    int left;
    int right;
  };
  static RowEntries entriesOfRow(size_t count, size_t row);
  const std::vector<AchievementItem>& tabItems() const;
  size_t rowCount() const;

  void loadLayout();
  void listenForBackKey();

  int currentTab = -1;
  engine::Widget* rootWidget = nullptr;
  // In-progress selected and unselected, completed selected and unselected.
  std::array<engine::ImageView*, 4> tabImages{};
  engine::AtlasLabel* pointsText = nullptr;
  engine::TableView* itemTable = nullptr;
  std::vector<AchievementItem> inProgressItems;
  std::vector<AchievementItem> completedItems;
  int pointsTotal = 0;
  bool isClosing = false;
};
