#pragma once
// Level tasks and achievements. TaskManger holds the three tasks of the
// level being played (or shown on the map) and the whole achievement list,
// judges both from the game events the battle reports, keeps their progress
// in the profile and tells the battle layer when a task completes.
//
// Task kinds (events and their arguments a, b, c):
//   0 level won, a = lives lost          5 obstacle destroyed, a = time
//   1 tower upgraded (code, 1, level)    6 every obstacle cleared
//   2 monster killed (time, 1, code)     7 crazy form (code, 1)
//   3 gold earned (time, gold)           8 level won (time, 1)
//   4 tower built (code, 1)
// Achievement kinds: 0 three-star levels (recounted), 1 crazy forms, 2 kills,
// 3 towers built, 4 towers sold or destroyed.

#include <memory>
#include <string>
#include <vector>

class TaskStatusObserver {
 public:
  virtual ~TaskStatusObserver() = default;
  virtual void didTaskComplete(int taskIndex) = 0;
};

// One row of task.dat.
class TaskConfig {
 public:
  virtual ~TaskConfig() = default;

  int taskId = 0;
  int kind = 0;
  int paramA = 0;
  int paramB = 0;
  int paramC = 0;
  int rewardDiamonds = 0;
};

// One row of achievement.dat. Its target and two filters sit in the base's
// parameters A, B and C.
class AchieveInfoConfig : public TaskConfig {
 public:
  int target() const { return paramA; }
  int subtypeFilter() const { return paramB; }
  int levelFilter() const { return paramC; }

  int sequence = 0;
  std::string nameKey;
  std::string pictureName;  // localised
  std::string iconFrame;
  int points = 0;
  std::string descriptionKey;
};

// The running state of one task or achievement.
class TaskInfo {
 public:
  virtual ~TaskInfo() = default;

  int id = 0;
  int kind = 0;
  int progress = 0;
  int shown = 0;  // what the screens display as done
  int target = 0;
  bool completed = false;
  bool closed = false;  // a closed entry receives no more events
  std::unique_ptr<TaskConfig> config;
  std::string completeTime;  // achievements only

  const AchieveInfoConfig* achievement() const { return dynamic_cast<const AchieveInfoConfig*>(config.get()); }
};

class TaskManger {
 public:
  static constexpr int kTasksPerLevel = 3;
  static constexpr const char* kAchievementCompleteNotice = "com.qarvo.td.achievementComplete";
  // The date an achievement shows until it completes with a stored date.
  static constexpr const char* kDefaultCompleteTime = "2014/07/25";

  // The singleton; building it loads the achievements.
  static TaskManger* shareTaskManger();

  // Replaces the three tasks with those of `level`.
  void loadTaskInfo(int level);
  // One task of a level, as loadTaskInfo builds it.
  std::unique_ptr<TaskInfo> loadTaskConfig(int level, int index);
  // Reports an event to every open task of that kind.
  void updateTaskCompleteStatus(int kind, int a, int b, int c);
  // Re-evaluates every open task with an empty event of its kind.
  void updateTaskStatus();
  // Closes the tasks at the end of a won level and pays first completions.
  void startCloseTask();
  // Bit i set when task i is both completed and closed.
  int getCompleteTaskCount() const;
  // The level's obstacle task (kind 5), or null.
  TaskInfo* checkLimitClearBarrier();
  // The task's position, or the number of tasks when it is not one of them.
  int getTaskIndex(const TaskInfo* task) const;
  // Bit i is set when task i of the level has ever been completed.
  int getLevelTaskStatus(int level);
  void setLevelTaskStatus(int level, int bits);

  void updateAchievementCompleteStatus(int kind, int increment, int subtype, int level);
  // Rebuilds the achievement list from the table and the stored progress.
  void loadAchievement();
  void saveALLAchievement();
  void setAchievementCompleteInfo(int id, int value);
  int getAchievementCompleteValue(int id);
  void setAchievementCompleteTime(int id, std::string time);
  std::string getAchievementCompleteTime(int id);

  const std::vector<std::unique_ptr<TaskInfo>>& tasks() const { return levelTasks; }
  const std::vector<std::unique_ptr<TaskInfo>>& achievements() const { return achievementList; }
  int taskLevel() const { return currentLevel; }

  // Not owned; each new battle layer replaces it.
  void setTaskStatusObserver(TaskStatusObserver* observer) { statusObserver = observer; }
  TaskStatusObserver* taskStatusObserver() const { return statusObserver; }

 private:
  TaskManger();

  // Applies one event to an open task; true when the observer is to hear
  // that the task completed.
  static bool judgeTask(TaskInfo& task, int a, int b, int c);
  void notifyComplete(int index);
  // Levels 0 to 41 holding exactly three stars.
  static int threeStarLevels();
  void judgeAchievement(TaskInfo& entry, int increment, int subtype, int level);

  std::vector<std::unique_ptr<TaskInfo>> levelTasks;
  int currentLevel = -1;
  std::vector<std::unique_ptr<TaskInfo>> achievementList;
  TaskStatusObserver* statusObserver = nullptr;
};
