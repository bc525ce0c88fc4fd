// What dead monsters and destroyed obstacles leave behind: energy orbs to
// collect, free towers hidden under obstacles, and the obstacle task.

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/render/armature.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/table_fields.h"
#include "game/data/util.h"
#include "game/data/visible_rect.h"
#include "game/data/weighted_choice.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/ui/ui_guide_layer.h"

namespace {

// Decides what a dead monster or a destroyed obstacle leaves behind. Each has two separate chances
// of an energy orb; a tap sends the orb to the corner, where it is counted on arrival. An obstacle
// may also uncover an assembly, which checkBairrerDeadCreatTower looks up in the level's table and
// creatAssemblyConfigTower builds for free through creatTower. dropItems holds the orbs that can
// still be tapped, and guideStep ties the tutorial's orb to its collection.
constexpr int kEnergyDrop = 1;
constexpr float kDropSize = 40;
constexpr float kCollectSeconds = 0.5f;
constexpr int kObstacleTask = 5;
// The first tutorial shows the orb of this wave.
constexpr int kGuideDropStep = 3, kGuideCollectStep = 4, kGuideDropWave = 6;

// A chance of zero or less fails without drawing. Otherwise the draw is cut to a whole number
// first: against a chance of 30, a draw of 29.9 becomes 29 and wins, while 30.2 becomes 30 and
// loses.
bool draws(int chance) { return chance > 0 && static_cast<int>(Util::getRandom()) < chance; }

// Map-cell offsets of the four places an assembly can fill around its cell.
bool placeOffset(int code, engine::Vec2& offset) {
  // Code 4 around cell (3, 2) means cell (4, 3). A code outside 1 to 4 returns false and leaves
  // offset untouched, and the caller builds nothing for that place.
  switch (code) {
    case 1: offset = {0, 0}; return true;
    case 2: offset = {1, 0}; return true;
    case 3: offset = {0, 1}; return true;
    case 4: offset = {1, 1}; return true;
    default: return false;
  }
}

}  // namespace

void GameRunLayer::crateDropItem(int kind, int item, engine::Vec2 where) {
  if (kind != kEnergyDrop) return;
  engine::PushButton* drop = engine::PushButton::create();
  drop->setPreferredSize({kDropSize, kDropSize});
  // Each new orb gets a depth one higher than the last, so where orbs overlap the newest lies on
  // top.
  gameLayer->addChild(drop, kZDropBase + dropCount);
  drop->setPosition(where);
  engine::Armature* orb = engine::Armature::create("energy");
  orb->setPosition(kDropSize / 2, kDropSize / 2);
  drop->addChild(orb);
  orb->animation().play("energy");
  drop->addTarget(engine::PushButton::Event::TouchUpInside, [this](engine::PushButton* sender) { dropItemPress(sender); });
  dropItems.push_back(drop);

  // Moving guideStep on to the collect step keeps the next orb of the same wave from starting this
  // highlight again. The battle clock and input are held until the player deals with the circled
  // orb.
  if (guideStep == kGuideDropStep && currentWave == kGuideDropWave) {
    engine::Rect box = orb->boundingBox();
    guideRect = engine::Rect(where.x - box.size.width / 2, where.y - box.size.height / 2, box.size.width,
                             box.size.height);
    UIGuideLayer::loadCircleGuide(this, guideRect);
    guideActive = true;
    levelTitle->paused = true;
    inputBlocked = true;
    guideStep = kGuideCollectStep;
    doTeachGuide(0);
  }
  dropCount += 1;
}

void GameRunLayer::dropItemPress(engine::PushButton* drop) {
  if (guideStep == kGuideCollectStep) endGuideHighlight();
  // A drop already on its way ignores further taps.
  auto found = std::find(dropItems.begin(), dropItems.end(), drop);
  if (found == dropItems.end()) return;
  dropItems.erase(found);
  drop->setEnabled(false);
  AudioManger::ShareAudioManger()->playEffect(sound_id::kCollect);
  // The orb flies to the bottom-right corner, where the crazy items are counted.
  engine::Vec2 corner = VisibleRect::rightBottom();
  drop->runAction(engine::Sequence::create({engine::MoveTo::create(kCollectSeconds, corner),
                                            engine::CallFunc::create([this, drop] {
                                              // The orb counts only on landing, half a second
                                              // after the tap. If the tutorial is still at the
                                              // collect step by then, its circle moves on to
                                              // guideRectSaved.
                                              drop->removeAllChildren();
                                              drop->removeFromParent();
                                              levelTitle->updataCrazyItemCount(1);
                                              if (guideStep == kGuideCollectStep) {
                                                guideRect = guideRectSaved;
                                                UIGuideLayer::loadCircleGuide(this, guideRect);
                                                guideActive = true;
                                              }
                                            })}));
}

// The two chances are drawn independently, so one monster can leave no orb, one, or two at the
// same spot. The monster's sprite must still exist, since it gives the position.
void GameRunLayer::checkMonsterDeadLoot(JEnity* monster) {
  engine::Vec2 where = monster->sprite->position();
  if (draws(monster->dropChanceA)) crateDropItem(kEnergyDrop, monster->dropItemA, where);
  if (draws(monster->dropChanceB)) crateDropItem(kEnergyDrop, monster->dropItemB, where);
}

void GameRunLayer::checkBairrerDeadDropItem(JBarrier* barrier, engine::Vec2 where) {
  if (draws(barrier->dropChanceA)) crateDropItem(kEnergyDrop, barrier->dropItemA, where);
  if (draws(barrier->dropChanceB)) crateDropItem(kEnergyDrop, barrier->dropItemB, where);
}

// An entry must match the obstacle's type, column and row before its chance is drawn. Returns true
// when a draw was won and the assembly was handed on for building, false when no entry matched or
// won.
bool GameRunLayer::checkBairrerDeadCreatTower(int type, engine::Vec2 cell) {
  ConfigRow hidden = ConfigRow::find(levelConfig, currentLevel).rowAt(level_field::kHiddenTowers);
  int assembly = -1;
  for (int i = 0; i < hidden.size(); ++i) {
    ConfigRow entry = hidden.rowAt(i);
    if (entry.intAt(hidden_tower_field::kObstacleType) != type ||
        entry.intAt(hidden_tower_field::kColumn) != static_cast<int>(cell.x) ||
        entry.intAt(hidden_tower_field::kRow) != static_cast<int>(cell.y)) {
      continue;
    }
    // A later matching entry that wins its draw overrides an earlier one.
    if (Util::getRandom() <= static_cast<float>(entry.intAt(hidden_tower_field::kChance, 0))) {
      assembly = entry.intAt(hidden_tower_field::kAssemblyId);
    }
  }
  if (assembly == -1) return false;
  creatAssemblyConfigTower(assembly, cell);
  return true;
}

int GameRunLayer::pickAssemblyMember(int id) {
  ConfigRow assembly = ConfigRow::find(assemblyConfig, id);
  ConfigRow members = assembly.rowAt(assembly_field::kMembers);
  ConfigRow weights = assembly.rowAt(assembly_field::kWeights);
  // The shorter list sets the limit: with four members and three weights, the fourth member cannot
  // be drawn.
  const int count = std::min(weights.size(), members.size());
  const int chosen = weightedChoice(count, [&weights](int i) { return weights.intAt(i, 0); });
  // Weights that never reach the draw give the first member.
  return members.intAt(chosen == -1 ? 0 : chosen, 0);
}

void GameRunLayer::creatAssemblyConfigTower(int id, engine::Vec2 cell) {
  ConfigRow places = ConfigRow::find(assemblyConfig, id).rowAt(assembly_field::kPlaces);
  for (int i = 0; i < places.size(); ++i) {
    // The draw is repeated for each place, so an assembly with three places can give three
    // different towers or the same one several times. They cost nothing, because creatTower is
    // called with pay false.
    int member = pickAssemblyMember(id);
    engine::Vec2 offset;
    if (placeOffset(places.intAt(i, 0), offset)) creatTower(member, tmapPointToLocPoint(cell + offset), false, false);
    MobManger::doFirstDropTower();
  }
}

// The obstacle task is won by the field itself: it stays completed only
// while no obstacle of either of its two types still stands.
void GameRunLayer::checkBarrierLimitClear() {
  TaskManger* tasks = TaskManger::shareTaskManger();
  tasks->updateTaskCompleteStatus(kObstacleTask, static_cast<int>(elapsed), 0, 0);
  TaskInfo* task = tasks->checkLimitClearBarrier();
  if (!task || task->closed) return;
  // Completion is assumed first and taken back by any standing obstacle that counts. With types 2
  // and 5 in the task, one type 5 obstacle with hp left undoes it, while a type 3 obstacle, or one
  // with hp at zero, does not.
  task->completed = true;
  task->shown = 1;
  for (const auto& barrier : barriers) {
    bool counted = barrier->blockType == task->config->paramA || barrier->blockType == task->config->paramB;
    if (barrier->hp > 0 && counted) {
      task->shown = 0;
      task->target = 1;
      task->completed = false;
    }
  }
  if (!task->completed) return;
  // Closing the task makes later calls return early, so its completion is announced once.
  task->closed = true;
  didTaskComplete(tasks->getTaskIndex(task));
}
