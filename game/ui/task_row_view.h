#pragma once
// One row of a panel that lists a level's three tasks (the result panel and
// the level task panel): the task's first picture, its optional second
// picture and badge, its description and its diamond reward, all from its
// task.dat row.

#include <string>

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/widget.h"
#include "game/data/config_row.h"

namespace task_row {

// Where a panel's layout keeps one row's parts.
struct Tags {
  int row;            // the row's container
  int firstPicture;   // in the row
  int secondPicture;  // in the first picture
  int reward;         // number label in the row
};

// What the row made and owns through its parent widgets.
struct Made {
  engine::Label* description = nullptr;
  engine::Sprite* badge = nullptr;  // null without one
};

// The task.dat row of task `index` (0 to 2) of a level.
ConfigRow taskRowOf(int level, int index);
// The sheet of the task pictures, loaded when it is not yet.
void loadTaskPictures();
// Fills the row of task `index` inside `root`. Missing widgets log one line
// naming the layout and the tag, and that part is left out.
Made fill(engine::Widget& root, const std::string& layout, const Tags& tags, int index, const ConfigRow& task);

}  // namespace task_row
