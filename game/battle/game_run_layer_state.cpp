// The battle's summary for the host's snapshots.

#include <algorithm>

#include "game/battle/game_run_layer.h"
#include "game/battle/monster_born.h"
#include "game/battle/ui_level_title.h"
#include "game/data/task_manger.h"
#include "game/ui/ui_game_task_layer.h"
#include "game/ui/ui_teach_layer.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"
#include "game/units/ufo_entity.h"

namespace {

// Turns the running battle into JSON without changing it. writeState writes keys straight away, so
// its caller must already have opened the object and must close it afterwards. The helpers above
// it follow one contract: the key is already written, and they add exactly one value, with null
// standing for something absent. Most figures come from the layer itself, while pause, speed and
// the HUD come from levelTitle and the tasks from a shared manager.
const char* phaseName(GameRunLayer::UfoPhase phase) {
  switch (phase) {
    case GameRunLayer::UfoPhase::Rising: return "rising";
    case GameRunLayer::UfoPhase::Flying: return "flying";
    case GameRunLayer::UfoPhase::Falling: return "falling";
    default: return "resting";
  }
}

// A dead UFO still gets an object, and "dead" overrides the stored phase, since a UFO can die
// halfway through a move. The door changes at take-off, so during a flight it is already the
// destination.
void writeUfo(engine::JsonWriter& out, const GameRunLayer& layer) {
  if (!layer.ufo) {
    out.Null();
    return;
  }
  out.StartObject();
  out.Key("hp"); out.Double(layer.ufo->hp);
  out.Key("phase"); out.String(layer.ufo->isDead ? "dead" : phaseName(layer.ufoPhase));
  out.Key("door"); out.Int(layer.ufoDoor);
  out.EndObject();
}

// Counts by canAttack, the flag dofascinatorSkill clears, and not by the marker drawn on the
// tower.
int charmedTowers(const GameRunLayer& layer) {
  return static_cast<int>(std::count_if(layer.towers.begin(), layer.towers.end(),
                                        [](const auto& tower) { return !tower->canAttack; }));
}

// Needs no layer because the tasks live in the shared manager. An empty list gives an empty array,
// not null.
void writeTasks(engine::JsonWriter& out) {
  out.StartArray();
  for (const auto& task : TaskManger::shareTaskManger()->tasks()) {
    out.StartObject();
    out.Key("kind"); out.Int(task->kind);
    out.Key("progress"); out.Int(task->progress);
    out.Key("shown"); out.Int(task->shown);
    out.Key("target"); out.Int(task->target);
    out.Key("completed"); out.Bool(task->completed);
    out.Key("closed"); out.Bool(task->closed);
    out.EndObject();
  }
  out.EndArray();
}

void writeTaskPanel(engine::JsonWriter& out, const GameRunLayer& layer) {
  if (const UIGameTaskLayer* panel = layer.openTaskPanel()) {
    // The panel must write one complete value here, as it follows the "taskPanel" key.
    panel->writeTaskTexts(out);
  } else {
    out.Null();
  }
}

// The step is reported only while there is a target to point at; without one the whole guide is
// null, whatever guideStep holds.
void writeGuide(engine::JsonWriter& out, const GameRunLayer& layer) {
  std::optional<engine::Rect> target = layer.guideTarget();
  if (!target) {
    out.Null();
    return;
  }
  out.StartObject();
  out.Key("step"); out.Int(layer.guideStep);
  out.Key("rect");
  out.StartArray();
  // The order is x, y, width, height: a 30 by 40 area at (10, 20) becomes [10, 20, 30, 40].
  for (float v : {target->origin.x, target->origin.y, target->size.width, target->size.height}) out.Double(v);
  out.EndArray();
  out.EndObject();
}

// The teaching card open over the battle, if any (not one sliding away).
void writeTeach(engine::JsonWriter& out, const GameRunLayer& layer) {
  // The cast gives null both when no card is open and when the open card is of another type, so
  // both cases are written as null.
  if (auto* card = dynamic_cast<const UITeachLayer*>(layer.openGuideCard())) {
    out.Int(card->cardNumber());
  } else {
    out.Null();
  }
}

// wonLevel means nothing until gameOver is set, so it is read only then; a battle in progress
// gives null and not "lost".
void writeResult(engine::JsonWriter& out, const GameRunLayer& layer) {
  if (!layer.gameOver) {
    out.Null();
  } else {
    out.String(layer.wonLevel ? "won" : "lost");
  }
}

}  // namespace

using engine::writePoint;

void GameRunLayer::writeState(engine::JsonWriter& out) const {
  out.Key("level"); out.Int(currentLevel);
  out.Key("gold"); out.Int(levelGold);
  out.Key("lives"); out.Int(lives);
  out.Key("wave"); out.Int(currentWave);
  out.Key("totalWaves"); out.Int(totalWaves);
  out.Key("paused"); out.Bool(levelTitle->paused);
  out.Key("speedFactor"); out.Int(levelTitle->speedFactor);
  out.Key("gameOver"); out.Bool(gameOver);
  out.Key("wonLevel"); out.Bool(wonLevel);
  out.Key("elapsed"); out.Double(elapsed);
  out.Key("inputBlocked"); out.Bool(inputBlocked);
  out.Key("queued"); out.Int(static_cast<int>(spawnQueue.size()));
  out.Key("drops"); out.Int(static_cast<int>(dropItems.size()));
  out.Key("crazyItems"); out.Int(levelTitle->crazyShown);
  out.Key("hud");
  out.StartObject();
  // writeHudState adds its keys to the object opened here, so it must neither open nor close one
  // of its own.
  levelTitle->writeHudState(out);
  out.EndObject();
  out.Key("tasks"); writeTasks(out);
  out.Key("menu"); out.Bool(gameMenuOpen());
  out.Key("taskPanel"); writeTaskPanel(out, *this);
  out.Key("result"); writeResult(out, *this);
  // The cursor may not exist yet, so it is tested before its visibility is asked.
  out.Key("buildMenuOpen"); out.Bool(buildCursor && buildCursor->isVisible());
  out.Key("ufo"); writeUfo(out, *this);
  out.Key("thieves"); out.Int(thievesAlive);
  out.Key("charmed"); out.Int(charmedTowers(*this));
  out.Key("guide"); writeGuide(out, *this);
  out.Key("teach"); writeTeach(out, *this);
  out.Key("giftBalls"); out.Int(static_cast<int>(slickballs.size()));

  out.Key("monsters");
  out.StartArray();
  // Dead monsters that are still in the list are written too; the "dead" key tells them apart.
  for (const auto& monster : monsters) {
    out.StartObject();
    out.Key("id"); out.Int(monster->serial);
    out.Key("kind"); out.Int(monster->kind);
    out.Key("hp"); out.Double(monster->hp);
    out.Key("position"); writePoint(out, monster->sprite->position());
    out.Key("direction"); out.Int(monster->moveDirection);
    out.Key("dead"); out.Bool(monster->isDead);
    out.EndObject();
  }
  out.EndArray();

  out.Key("towers");
  out.StartArray();
  for (const auto& tower : towers) {
    out.StartObject();
    // The kind is written times 100, so a reader sees 300 for a tower of kind 3.
    out.Key("kind"); out.Int(tower->kind * 100);
    out.Key("level"); out.Int(tower->level);
    out.Key("position"); writePoint(out, tower->position());
    out.Key("crazy"); out.Bool(tower->isCrazy);
    out.Key("upgradeHint"); out.Bool(tower->upgradeHintShown);
    out.EndObject();
  }
  out.EndArray();

  out.Key("bullets"); out.Int(static_cast<int>(bullets.size()));

  out.Key("barriers");
  out.StartArray();
  // A barrier over several cells is one entry, placed by its first column and row. mapRow runs
  // opposite to the y of a touched cell, as isBarrier shows.
  for (const auto& barrier : barriers) {
    out.StartObject();
    out.Key("type"); out.Int(barrier->blockType);
    out.Key("hp"); out.Double(barrier->hp);
    out.Key("column"); out.Int(barrier->column);
    out.Key("mapRow"); out.Int(barrier->mapRow);
    out.EndObject();
  }
  out.EndArray();
}
