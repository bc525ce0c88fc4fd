#pragma once
// Level tasks and achievements. For now this holds only what a battle needs
// to start and report: the task status of a level from the profile, the
// observer the battle registers, and event entry points that do not yet
// evaluate any task.

class TaskStatusObserver {
 public:
  virtual ~TaskStatusObserver() = default;
  virtual void didTaskComplete(int taskIndex) = 0;
};

class TaskManger {
 public:
  static TaskManger* shareTaskManger();

  void loadTaskInfo(int level) { currentLevel = level; }
  void updateTaskCompleteStatus(int kind, int a, int b, int c) {}
  void updateAchievementCompleteStatus(int kind, int increment, int subtype, int level) {}
  // Bit i is set when task i of the level has ever been completed.
  int getLevelTaskStatus(int level);
  void setLevelTaskStatus(int level, int bits);

  // Not owned; each new battle layer replaces it.
  void setTaskStatusObserver(TaskStatusObserver* observer) { statusObserver = observer; }
  TaskStatusObserver* taskStatusObserver() const { return statusObserver; }

 private:
  TaskManger() = default;

  int currentLevel = -1;
  TaskStatusObserver* statusObserver = nullptr;
};
