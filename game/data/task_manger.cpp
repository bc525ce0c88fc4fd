/*
 * Judges level tasks and achievements against reported events and stores what has been earned.
 * loadTaskInfo must run before a level's events arrive: it builds the tasks and marks those
 * already earned. Each event then goes through judgeTask for the open tasks of its kind, and
 * startCloseTask settles them and pays first completions. Achievements take a parallel path
 * through judgeAchievement, but their list outlives the level and starts from stored progress. In
 * both, completed means achieved and closed means no further judging; a task can be completed
 * while still open.
 */
#include "game/data/task_manger.h"

#include <cstdio>
#include <string>

#include "engine/input/notification_center.h"
#include "game/app/mob_manger.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"
#include "game/data/util.h"

namespace {

// These numbers are also the kind column of task.dat, so they cannot change without the table.
enum TaskKind {
  kLivesLost = 0,
  kUpgrade = 1,
  kKill = 2,
  kGold = 3,
  kBuild = 4,
  kObstacle = 5,
  kAllCleared = 6,
  kCrazy = 7,
  kWinInTime = 8,
};
enum AchievementKind { kThreeStars = 0, kCrazyForms = 1, kKills = 2, kBuilt = 3, kSold = 4 };

constexpr int kBonusFromTask = 2;  // analytics source of a task reward
// The three-star count covers every level but the last.
constexpr int kCountedLevels = 42;
// As a filter it accepts every value; as a time limit in judgeTask it switches the limit off.
constexpr int kAnyValue = -1;

std::string keyOf(const char* pattern, int number) {
  char key[64];
  std::snprintf(key, sizeof key, pattern, number);
  return key;
}

UserManger& profile() { return *UserManger::shareUserManger(); }

bool matches(int filter, int value) { return filter == kAnyValue || filter == value; }

std::unique_ptr<TaskConfig> readTaskRow(int taskId) {
  ConfigRow row = ConfigRow::find(taskConfig, taskId);
  auto config = std::make_unique<TaskConfig>();
  config->taskId = row.intAt(task_field::kId);
  config->kind = row.intAt(task_field::kKind);
  config->paramA = row.intAt(task_field::kParamA);
  config->paramB = row.intAt(task_field::kParamB);
  config->paramC = row.intAt(task_field::kParamC);
  config->rewardDiamonds = row.rowAt(task_field::kReward).intAt(task_field::kRewardDiamonds, 0);
  return config;
}

std::unique_ptr<AchieveInfoConfig> readAchievementRow(const ConfigRow& row) {
  auto config = std::make_unique<AchieveInfoConfig>();
  config->taskId = row.intAt(achievement_field::kId);
  config->nameKey = row.stringAt(achievement_field::kName);
  config->iconFrame = row.stringAt(achievement_field::kIcon);
  config->sequence = row.intAt(achievement_field::kSequence);
  config->kind = row.intAt(achievement_field::kKind);
  config->paramA = row.intAt(achievement_field::kParamA);
  config->paramB = row.intAt(achievement_field::kParamB);
  config->paramC = row.intAt(achievement_field::kParamC);
  config->points = row.intAt(achievement_field::kPoints, 0);
  config->descriptionKey = row.stringAt(achievement_field::kDescription);
  config->pictureName = LanguageManger::getInstance()->getImageString(row.stringAt(achievement_field::kPicture));
  return config;
}

// Kinds without a count get 1 rather than 0, because startCloseTask accepts shown >= target and
// would otherwise pass an untouched task.
int targetOfKind(const TaskConfig& config) {
  switch (config.kind) {
    case kUpgrade:
    case kKill:
    case kCrazy:
      return config.paramB;
    case kGold:
      return config.paramA;
    default:
      return 1;
  }
}

// The counting kinds close with a success once their count reaches the target.
bool countUp(TaskInfo& task, int amount) {
  // Progress may overshoot: with a target of 100, a gain of 30 on top of 80 leaves 110 in both
  // counters.
  task.progress += amount;
  task.shown = task.progress;
  if (task.progress < task.target) return false;
  task.completed = task.closed = true;
  return true;
}

}  // namespace

TaskManger* TaskManger::shareTaskManger() {
  static TaskManger* manager = new TaskManger();
  return manager;
}

TaskManger::TaskManger() { loadAchievement(); }

// ---- level tasks ----

void TaskManger::loadTaskInfo(int level) {
  // This destroys the old TaskInfo objects, so pointers from tasks() or checkLimitClearBarrier()
  // must not be kept across a load.
  levelTasks.clear();
  for (int index = 0; index < kTasksPerLevel; ++index) levelTasks.push_back(loadTaskConfig(level, index));
  currentLevel = level;
}

std::unique_ptr<TaskInfo> TaskManger::loadTaskConfig(int level, int index) {
  int taskId = ConfigRow::find(levelConfig, level).rowAt(level_field::kTaskIds).intAt(index);
  auto task = std::make_unique<TaskInfo>();
  task->config = readTaskRow(taskId);
  task->id = task->config->taskId;
  task->kind = task->config->kind;
  task->target = targetOfKind(*task->config);
  // An earned task starts closed, so a replay neither judges nor reports it. A status of 5, for
  // example, closes tasks 0 and 2.
  if (getLevelTaskStatus(level) & (1 << index)) task->completed = task->closed = true;
  return task;
}

bool TaskManger::judgeTask(TaskInfo& task, int a, int b, int c) {
  const TaskConfig& cfg = *task.config;
  switch (task.kind) {
    case kLivesLost:
      task.progress += a;
      if (task.progress > cfg.paramA) return false;
      task.completed = true;
      return true;
    case kUpgrade:
      // The level is a lower bound: with paramC 3, upgrades to level 3 or 4 count and one to level
      // 2 does not.
      return a == cfg.paramA && c >= cfg.paramC && countUp(task, b);
    case kKill:
      // The time limit is inclusive and is tested before the filter. With paramC 60, a kill at 60
      // can count, while one at 61 closes the task as failed, whatever was killed.
      if (cfg.paramC != kAnyValue && a > cfg.paramC) {
        task.closed = true;
        return false;
      }
      return matches(cfg.paramA, c) && countUp(task, b);
    case kGold:
      if (cfg.paramB != kAnyValue && a > cfg.paramB) {
        task.closed = true;
        return false;
      }
      return countUp(task, b);
    case kBuild:
      // paramB is a ceiling here, not a goal: with paramB 2, the third matching tower closes the
      // task as failed. Until then completed is provisional, so the result is false and the
      // observer hears nothing.
      if (a == cfg.paramA) task.progress += b;
      task.completed = task.progress <= cfg.paramB;
      task.closed = !task.completed;
      return false;
    case kObstacle:
      // This closes the task without completing it. startCloseTask passes it if shown has reached
      // the target; one that timed out below the target fails there.
      if ((cfg.paramC != kAnyValue && a > cfg.paramC) || task.shown >= task.target) task.closed = true;
      return false;
    case kAllCleared:
      // Only the battle's report that the field is clear counts; the empty
      // re-evaluations (a = 0) at the level's end must not complete it.
      if (a != 1) return false;
      task.shown = task.target;
      task.completed = task.closed = true;
      return true;
    case kCrazy:
      return matches(cfg.paramA, a) && countUp(task, b);
    case kWinInTime:
      if (a > cfg.paramA) {
        task.closed = true;
        return false;
      }
      if (b != 1) return false;
      task.completed = true;
      return true;
    default:
      return false;
  }
}

void TaskManger::notifyComplete(int index) {
  if (statusObserver) statusObserver->didTaskComplete(index);
}

void TaskManger::updateTaskCompleteStatus(int kind, int a, int b, int c) {
  for (int index = 0; index < static_cast<int>(levelTasks.size()); ++index) {
    TaskInfo& task = *levelTasks[index];
    // A completed task that is still open must be judged too, or a build limit could not fail
    // later.
    if (task.closed || task.kind != kind) continue;
    if (judgeTask(task, a, b, c)) notifyComplete(index);
  }
}

void TaskManger::updateTaskStatus() {
  for (int index = 0; index < static_cast<int>(levelTasks.size()); ++index) {
    TaskInfo& task = *levelTasks[index];
    if (!task.closed && judgeTask(task, 0, 0, 0)) notifyComplete(index);
  }
}

void TaskManger::startCloseTask() {
  for (int index = 0; index < static_cast<int>(levelTasks.size()); ++index) {
    TaskInfo& task = *levelTasks[index];
    // The empty event has to come before closing. It is what completes a build limit when no tower
    // was built at all, since completed is still false then.
    if (!task.closed && judgeTask(task, 0, 0, 0)) notifyComplete(index);
    task.closed = true;
    // Reaching the target in shown is enough without the completed flag; the obstacle task passes
    // this way.
    if (task.shown < task.target && !task.completed) continue;
    task.completed = true;
    int bit = 1 << index;
    // Read anew for each task, because an earlier turn of the loop may have stored its bit. With 1
    // stored and index 1, the bit is 2: the reward is paid and 3 is stored, so a later win skips
    // the payment.
    int stored = getLevelTaskStatus(currentLevel);
    if (stored & bit) continue;
    int diamonds = task.config->rewardDiamonds;
    profile().updateDiamond(diamonds);
    MobManger::bonus(diamonds, kBonusFromTask);
    setLevelTaskStatus(currentLevel, stored | bit);
  }
}

int TaskManger::getCompleteTaskCount() const {
  int bits = 0;
  for (int index = 0; index < static_cast<int>(levelTasks.size()); ++index) {
    // Both flags are needed, as a build limit counts as completed while it can still fail.
    if (levelTasks[index]->completed && levelTasks[index]->closed) bits |= 1 << index;
  }
  return bits;
}

TaskInfo* TaskManger::checkLimitClearBarrier() {
  for (const auto& task : levelTasks) {
    if (task->kind == kObstacle) return task.get();
  }
  return nullptr;
}

int TaskManger::getTaskIndex(const TaskInfo* task) const {
  for (int index = 0; index < static_cast<int>(levelTasks.size()); ++index) {
    if (levelTasks[index].get() == task) return index;
  }
  return static_cast<int>(levelTasks.size());
}

int TaskManger::getLevelTaskStatus(int level) {
  return profile().getKeyValueInt(keyOf("level_%d_task_progress", level), 0);
}

void TaskManger::setLevelTaskStatus(int level, int bits) {
  profile().setKeyValueInt(keyOf("level_%d_task_progress", level), bits);
}

// ---- achievements ----

void TaskManger::loadAchievement() {
  achievementList.clear();
  for (int n = 0; ConfigRow::has(achievementConfig, n); ++n) {
    auto entry = std::make_unique<TaskInfo>();
    auto config = readAchievementRow(ConfigRow::find(achievementConfig, n));
    entry->id = config->taskId;
    entry->kind = config->kind;
    entry->config = std::move(config);
    // The stored progress must be in place before judging, since the increment of 0 below adds
    // nothing to it.
    entry->progress = getAchievementCompleteValue(entry->id);
    achievementList.push_back(std::move(entry));
    TaskInfo& added = *achievementList.back();
    judgeAchievement(added, 0, kAnyValue, kAnyValue);
    // judgeAchievement has just stamped today's date on the entry; the stored date of the earlier
    // completion replaces it.
    if (added.closed) added.completeTime = getAchievementCompleteTime(added.id);
  }
}

int TaskManger::threeStarLevels() {
  int count = 0;
  for (int level = 0; level < kCountedLevels; ++level) {
    if (profile().getLevelOpenStars(level) == 3) ++count;
  }
  return count;
}

void TaskManger::judgeAchievement(TaskInfo& entry, int increment, int subtype, int level) {
  const AchieveInfoConfig& cfg = *entry.achievement();
  switch (entry.kind) {
    case kThreeStars:
      // Recounted from the profile, so for this kind the increment matters only as zero or
      // non-zero further down.
      entry.progress = threeStarLevels();
      break;
    case kCrazyForms:
    case kBuilt:
    case kSold:
      if (matches(cfg.subtypeFilter(), subtype)) entry.progress += increment;
      break;
    case kKills:
      if (matches(cfg.subtypeFilter(), subtype) && matches(cfg.levelFilter(), level)) entry.progress += increment;
      break;
    default:
      break;  // an unknown kind counts nothing but is still held to its target
  }
  entry.shown = entry.progress;
  entry.target = cfg.target();
  if (entry.progress < entry.target) {
    entry.completed = entry.closed = false;
    return;
  }
  std::string today = Util::getNowTime();
  // Loading judges with an increment of 0. Without this test, each load would overwrite the stored
  // completion date and post the notice again.
  if (increment != 0) {
    setAchievementCompleteInfo(entry.id, entry.progress);
    setAchievementCompleteTime(entry.id, today);
    engine::NotificationCenter::instance().post(kAchievementCompleteNotice,
                                                LanguageManger::getInstance()->getString(cfg.nameKey));
  }
  entry.completeTime = today;
  // Only the displayed value is capped; progress keeps any overshoot.
  entry.shown = entry.target;
  entry.completed = entry.closed = true;
}

void TaskManger::updateAchievementCompleteStatus(int kind, int increment, int subtype, int level) {
  for (const auto& entry : achievementList) {
    if (!entry->closed && entry->kind == kind) judgeAchievement(*entry, increment, subtype, level);
  }
}

void TaskManger::saveALLAchievement() {
  // Below the target, progress lives only in memory until this runs, because judgeAchievement
  // stores it on completion alone.
  for (const auto& entry : achievementList) setAchievementCompleteInfo(entry->id, entry->progress);
}

void TaskManger::setAchievementCompleteInfo(int id, int value) {
  profile().setKeyValueInt(keyOf("achieve_%d_status", id), value);
}

int TaskManger::getAchievementCompleteValue(int id) {
  return profile().getKeyValueInt(keyOf("achieve_%d_status", id), 0);
}

void TaskManger::setAchievementCompleteTime(int id, std::string time) {
  profile().setKeyValue(keyOf("achieve_%d_complete_time", id), std::move(time));
}

std::string TaskManger::getAchievementCompleteTime(int id) {
  return profile().getKeyValueString(keyOf("achieve_%d_complete_time", id), kDefaultCompleteTime);
}

// Lives here because the achievement list does.
int UserManger::getcurAchievementPoint() {
  // Summed from the completed flags on each call, so no total has to be kept in step. A first call
  // also builds the achievement list.
  int points = 0;
  for (const auto& entry : TaskManger::shareTaskManger()->achievements()) {
    if (entry->completed) points += entry->achievement()->points;
  }
  return points;
}
