#pragma once
// The level's three tasks over a level in play: each with its pictures,
// description and diamond reward, and either its mark (done, failed), its
// count (done so far / needed) or, for a task against the clock, the
// seconds it has left, refreshed every frame. The level waits while it is
// open; its close button hands the level back.
//
// Opened by the battle layer (GameRunLayer::loadTaskCCs): create(),
// setGameRunLayer, addMaskLayer(battle), loadTaskInfo(level), add it to the
// battle layer, loadAppearAniton(). create() gives null when the layout
// cannot be loaded.

#include <array>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "game/data/task_manger.h"
#include "game/ui/base_mask_layer.h"
#include "game/ui/task_row_view.h"

class UIGameTaskLayer : public BaseMaskLayer {
 public:
  // What a task's row shows.
  enum class RowShows { Done, Failed, Count, Countdown };

  static UIGameTaskLayer* create() { return engine::makeAutoreleased<UIGameTaskLayer>(); }
  bool init() override;
  const PanelActions* layoutActions() const override;

  // Fills the rows from the level's task rows and the current task states.
  void loadTaskInfo(int level);
  // The countdowns of the open timed tasks.
  void update(float dt) override;
  void closeClick();

  bool busy() const { return isBusy; }
  // The open panel's rows as the player reads them, for the battle's summary.
  void writeTaskTexts(engine::JsonWriter& out) const;
  void writeState(engine::JsonWriter& out) const override;

 private:
  // The parts of one task's row that change with the task's state.
  struct Row {
    engine::Widget* done = nullptr;
    engine::Widget* failed = nullptr;
    engine::Widget* slash = nullptr;        // hidden while a countdown shows
    engine::AtlasLabel* current = nullptr;  // done so far
    engine::AtlasLabel* needed = nullptr;   // needed, or the seconds left
    engine::Sprite* clock = nullptr;        // made the first time the row counts down
    RowShows shows = RowShows::Count;
    int secondsShown = -1;  // what `needed` holds while counting down
  };

  void showClosed(Row& row, const TaskInfo& task);
  void showCountdown(Row& row);
  void showCount(Row& row, const TaskInfo& task);
  void refreshCountdown(Row& row, const TaskInfo& task);
  void leave();

  engine::Widget* rootWidget = nullptr;
  engine::Widget* panel = nullptr;
  engine::Button* closeButton = nullptr;
  std::array<Row, TaskManger::kTasksPerLevel> rows;
  bool isBusy = false;
};
