/*
 * Fills one row for each of a level's tasks while the battle waits, and gives control back when
 * the panel closes. init() looks up the parts of each row once; loadTaskInfo() then sets each row
 * to a mark, a count or a countdown, and update() rewrites only the countdown rows. rows[i]
 * belongs to entry i of the shared TaskManger's list, so both must keep the same order. The battle
 * must be set before loadTaskInfo(), because the countdowns read its clock.
 */
#include "game/ui/ui_game_task_layer.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/ui/panel_parts.h"
#include "game/ui/touch_type.h"

namespace {

constexpr const char* kLayout = "UI/target.json";
constexpr int kRootZ = 8;
constexpr int kPanelTag = 370;
constexpr int kCloseTag = 89;
constexpr int kTitleTag = 299;
constexpr const char* kTitlePicture = "UI/UI/target/target_title.png";
constexpr const char* kDonePicture = "UI/UI/target/target_finish.png";
constexpr const char* kFailedPicture = "UI/UI/target/target_fail.png";
constexpr const char* kClockPicture = "Items/clock.png";

// Where each task's row keeps its parts, task 0 first.
constexpr task_row::Tags kRowTags[] = {{371, 375, 378, 381}, {373, 376, 379, 382}, {374, 377, 380, 383}};
constexpr int kDoneTags[] = {540, 541, 542};
constexpr int kFailedTags[] = {1714, 1715, 1716};
constexpr int kBoxTags[] = {452, 531, 532};
constexpr int kSlashTags[] = {1509, 1510, 1511};
constexpr int kCurrentTags[] = {534, 537, 539};
constexpr int kNeededTags[] = {533, 536, 538};

// These values are compared with TaskConfig::kind, so they must match the numbers used in the task
// data.
enum TaskKind { kKill = 2, kGold = 3, kObstacle = 5, kWinInTime = 8 };
constexpr int kNoLimit = -1;

// Built on the first call and kept for the life of the process, which lets layoutActions() return
// its address.
const PanelActions& taskActions() {
  // The panel idles without a standby action.
  static const PanelActions actions = PanelActions::ofLayout(kLayout, "appear", "", "disappear");
  return actions;
}

// The seconds a task allows, counted on the battle clock; kNoLimit for a
// task without one.
int timeLimitOf(const TaskConfig& task) {
  // Each kind keeps its limit in a different parameter. A kill task with paramC = 60 allows 60
  // seconds; a kind not listed here gives -1 and so shows a plain count.
  switch (task.kind) {
    case kKill:
    case kObstacle: return task.paramC;
    case kGold: return task.paramB;
    case kWinInTime: return task.paramA;
    default: return kNoLimit;
  }
}

// The obstacle task always races the clock; the others only with a limit.
bool isTimed(const TaskConfig& task) { return task.kind == kObstacle || timeLimitOf(task) >= 1; }

// A part missing from the layout is null and is skipped, so the rest of the row still works.
void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

void setNumber(engine::AtlasLabel* label, int value) {
  if (label) label->setString(std::to_string(value));
}

const char* nameOf(UIGameTaskLayer::RowShows shows) {
  switch (shows) {
    case UIGameTaskLayer::RowShows::Done: return "done";
    case UIGameTaskLayer::RowShows::Failed: return "failed";
    case UIGameTaskLayer::RowShows::Countdown: return "countdown";
    default: return "count";
  }
}

}  // namespace

bool UIGameTaskLayer::init() {
  engine::logLine("enter UIGameTaskLayer init");
  if (!BaseMaskLayer::init()) return false;
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (!rootWidget) return false;  // without its close button the level could never go on
  rootWidget->setLocalZOrder(kRootZ);
  rootWidget->setTouchEnabled(true);
  panel = layoutWidget<engine::Widget>(rootWidget, kPanelTag, kLayout);
  closeButton = panel_parts::wireButton(panel, kCloseTag, kLayout, [this] { closeClick(); });
  panel_parts::showLocalisedImage(panel, kTitleTag, kLayout, kTitlePicture);
  for (int i = 0; i < TaskManger::kTasksPerLevel; ++i) {
    Row& row = rows[i];
    panel_parts::showLocalisedImage(panel, kDoneTags[i], kLayout, kDonePicture);
    panel_parts::showLocalisedImage(panel, kFailedTags[i], kLayout, kFailedPicture);
    row.done = layoutWidget<engine::Widget>(panel, kDoneTags[i], kLayout);
    row.failed = layoutWidget<engine::Widget>(panel, kFailedTags[i], kLayout);
    // The count's parts lie inside the row's own box, so they are looked up there and not in the
    // panel.
    engine::Widget* box = layoutWidget<engine::Widget>(panel, kBoxTags[i], kLayout);
    row.slash = layoutWidget<engine::Widget>(box, kSlashTags[i], kLayout);
    row.current = layoutWidget<engine::AtlasLabel>(box, kCurrentTags[i], kLayout);
    row.needed = layoutWidget<engine::AtlasLabel>(box, kNeededTags[i], kLayout);
  }
  isBusy = false;
  swallowTouchesBehind(rootWidget);
  scheduleUpdate();
  engine::logLine("exit UIGameTaskLayer init");
  return closeButton != nullptr;
}

const PanelActions* UIGameTaskLayer::layoutActions() const { return &taskActions(); }

void UIGameTaskLayer::loadTaskInfo(int level) {
  TaskManger* manager = TaskManger::shareTaskManger();
  // Must run before the tasks are read below, or the rows would show the states of the previous
  // update.
  manager->updateTaskStatus();
  const auto& tasks = manager->tasks();
  for (int i = 0; i < TaskManger::kTasksPerLevel; ++i) {
    Row& row = rows[i];
    task_row::fill(*rootWidget, kLayout, kRowTags[i], i, task_row::taskRowOf(level, i));
    // The row's description is already filled by now. With no state to show, the row is left as it
    // was, and update() stops before it as well.
    if (i >= static_cast<int>(tasks.size())) {
      engine::logf("%s: level %d has no task %d", kLayout, level, i);
      continue;
    }
    const TaskInfo& task = *tasks[i];
    // A closed task is settled whatever its kind, so this test comes before the one for a time
    // limit.
    if (task.closed) {
      showClosed(row, task);
      continue;
    }
    setShown(row.done, false);
    setShown(row.failed, false);
    if (task.config && isTimed(*task.config)) {
      showCountdown(row);
    } else {
      showCount(row, task);
    }
  }
  // Writes the seconds at once, so a countdown does not show the layout's own digits until the
  // next frame.
  update(0);
}

// A closed task that was not completed counts as failed; there is no third outcome.
void UIGameTaskLayer::showClosed(Row& row, const TaskInfo& task) {
  row.shows = task.completed ? RowShows::Done : RowShows::Failed;
  setShown(row.done, task.completed);
  setShown(row.failed, !task.completed);
}

// The `needed` label is reused for the seconds, and a clock picture takes the place of the done
// count.
void UIGameTaskLayer::showCountdown(Row& row) {
  row.shows = RowShows::Countdown;
  setShown(row.slash, false);
  setShown(row.current, false);
  setShown(row.needed, true);
  // The clock is made once and kept for later loads. Without the `current` label there is no
  // position to take, so the seconds stand alone.
  if (row.clock || !row.current || !row.current->parent()) return;
  row.clock = engine::Sprite::create(kClockPicture);
  // Moved right by its own width less 5: a picture 25 wide lands 20 from the hidden count.
  row.clock->setPosition(row.current->position() + engine::Vec2(row.clock->contentSize().width - 5, 0));
  row.current->parent()->addChild(row.clock);
}

void UIGameTaskLayer::showCount(Row& row, const TaskInfo& task) {
  row.shows = RowShows::Count;
  setNumber(row.current, task.shown);
  setNumber(row.needed, task.target);
}

void UIGameTaskLayer::update(float dt) {
  const auto& tasks = TaskManger::shareTaskManger()->tasks();
  // Both bounds are needed, because the task list may be shorter than the row array.
  for (int i = 0; i < TaskManger::kTasksPerLevel && i < static_cast<int>(tasks.size()); ++i) {
    if (rows[i].shows == RowShows::Countdown) refreshCountdown(rows[i], *tasks[i]);
  }
}

// A task that has completed or closed keeps the last seconds it showed.
void UIGameTaskLayer::refreshCountdown(Row& row, const TaskInfo& task) {
  if (task.completed || task.closed || !task.config || !gameRunLayer) return;
  int limit = timeLimitOf(*task.config);
  if (limit == kNoLimit) return;
  // The cast drops the fraction and max() stops at zero. With a limit of 60, 12.4 seconds elapsed
  // leave 47.6, shown as 47; 63 elapsed would give -3 and shows 0.
  int seconds = std::max(0, static_cast<int>(limit - gameRunLayer->elapsed));
  // The label changes about once a second instead of every frame. secondsShown starts at -1, so
  // even a first value of 0 is written.
  if (seconds == row.secondsShown) return;
  row.secondsShown = seconds;
  setNumber(row.needed, seconds);
}

void UIGameTaskLayer::closeClick() {
  panel_parts::closeOnce(*this, isBusy, [this] { leave(); });
}

void UIGameTaskLayer::leave() {
  // Leaving the battle layer may destroy the panel; finish this call first.
  engine::RefPtr<UIGameTaskLayer> keepAlive(this);
  stopAllRunAnimation();
  removeMaskLayer();
  GameRunLayer* battle = gameRunLayer;
  removeFromParent(true);
  if (!battle) return;
  battle->inputBlocked = false;
  // Calls the title's touch handler directly, with an ended touch and no sender, once input is
  // open again.
  if (battle->levelTitle) battle->levelTitle->gamePlay(nullptr, kTouchEnded);
}

// Reads the labels and not the task data, so the summary holds what is on screen: "3/10" for a
// count, "47" for a countdown, null for a mark.
void UIGameTaskLayer::writeTaskTexts(engine::JsonWriter& out) const {
  out.StartArray();
  for (const Row& row : rows) {
    out.StartObject();
    out.Key("state");
    out.String(nameOf(row.shows));
    out.Key("text");
    std::string needed = row.needed ? row.needed->string() : "";
    if (row.shows == RowShows::Count) {
      std::string text = (row.current ? row.current->string() : "") + "/" + needed;
      out.String(text.c_str());
    } else if (row.shows == RowShows::Countdown) {
      out.String(needed.c_str());
    } else {
      out.Null();
    }
    out.EndObject();
  }
  out.EndArray();
}

void UIGameTaskLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("task");
  out.Key("busy");
  out.Bool(isBusy);
}
