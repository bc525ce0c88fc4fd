#include "game/data/task_manger.h"

#include <string>

#include "game/data/user_manger.h"

namespace {

std::string taskProgressKey(int level) { return "level_" + std::to_string(level) + "_task_progress"; }

}  // namespace

TaskManger* TaskManger::shareTaskManger() {
  static TaskManger* manager = new TaskManger();
  return manager;
}

int TaskManger::getLevelTaskStatus(int level) {
  return UserManger::shareUserManger()->getKeyValueInt(taskProgressKey(level), 0);
}

void TaskManger::setLevelTaskStatus(int level, int bits) {
  UserManger::shareUserManger()->setKeyValueInt(taskProgressKey(level), bits);
}
