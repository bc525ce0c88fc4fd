// What monster skills do to the battle: the charm that stops towers, the
// timed summon groups, the split of a dead monster into smaller ones, and
// the explosion that hurts the monsters around it.

#include <cstdint>
#include <vector>

#include "engine/actions/actions.h"
#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"
#include "game/data/table_fields.h"
#include "game/data/util.h"
#include "game/data/weighted_choice.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"
#include "game/units/monster_record.h"
#include "game/units/numbered_frames.h"

namespace {

// Carries out monster skills by changing state that the rest of the battle works from. Charm
// clears a flag on the towers it touches and a later call sets it back. Summon and split create no
// monster themselves: they fill the slots summonA and summonB, and loadSkillCallMonster builds one
// monster per call. The blast deals its damage at once, and its picture is a separate effect.
// Hit-point shares are counted out of 10000.
constexpr int kWeightDivisor = 10;
constexpr int kFullHp = 10000;
constexpr float kBoomFrameSeconds = 0.02f;
constexpr int kBombFrames = 6, kHitFrames = 7;

bool isUnset(engine::Vec2 cell) { return cell.x == -1 || cell.y == -1; }

// The row a summon of id -1 draws, by the rows' weights; -1 when none is reached.
int drawSummonRow() {
  // Ids are counted up from 0 to the first missing one, so the rows must be numbered without gaps;
  // a row after a gap would not be drawn.
  int rows = 0;
  while (ConfigRow::has(callMonsterConfig, rows)) ++rows;
  // The division is in whole numbers: a weight of 25 counts as 2, and one below 10 counts as 0.
  return weightedChoice(rows, [](int id) {
    return ConfigRow::find(callMonsterConfig, id).intAt(call_monster_field::kWeight, 0) / kWeightDivisor;
  });
}

}  // namespace

void GameRunLayer::dofascinatorSkill(engine::Vec2 centre, int radius) {
  for (const auto& tower : towers) {
    const engine::Size size = tower->contentSize();
    const engine::Vec2 p = tower->position();
    // The box is centred on the tower's position, and a tower is charmed as soon as the circle
    // touches it.
    const engine::Rect box(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height);
    if (!JTower::intersectsRect(box, centre, radius)) continue;
    // A tower charmed twice keeps one marker.
    if (tower->canAttack) tower->showFascationAnimation();
    // Cleared after the marker test above, which uses this flag to tell whether the tower is
    // already charmed.
    tower->canAttack = false;
    tower->setTarget(nullptr);
    tower->setTargetBarrier(nullptr);
  }
}

// Frees every tower, whichever charm stopped it, so overlapping charms end together.
void GameRunLayer::doCancelfascinatorSkill() {
  for (const auto& tower : towers) {
    tower->canAttack = true;
    tower->removeFascationAnimation();
  }
}

void GameRunLayer::doCallSkill(engine::Vec2 position, JEnity* caller, int summonId, engine::Vec2 cell) {
  const int rowId = summonId == -1 ? drawSummonRow() : summonId;
  // These defaults stand when no row was drawn: one monster of id 1 with full hit points, at the
  // caller's place and in its direction.
  summonA = SummonGroup{1, caller->moveDirection, kFullHp, 1, 1, 0, position};
  if (rowId != -1) {
    ConfigRow row = ConfigRow::find(callMonsterConfig, rowId);
    ConfigRow entry = row.rowAt(call_monster_field::kGroups).rowAt(0);
    summonA.monsterId = entry.intAt(summon_field::kMonsterId, 1);
    summonA.remaining = entry.intAt(summon_field::kCount, 1);
    summonA.interval = entry.intAt(summon_field::kInterval, 1);
    summonA.hpPercent = row.intAt(call_monster_field::kHpPercent, kFullHp);
  }
  if (!isUnset(cell)) {
    summonA.position = cell * cellSize() + mapOrigin;
    // The path table's key is column * 100 + row, so cell (3, 5) is looked up as 305.
    auto turn = pathTable.find(static_cast<int>(cell.x) * 100 + static_cast<int>(cell.y));
    summonA.direction = turn == pathTable.end() ? kNoTurn : turn->second;
  }
  // The timer starts at the interval read from the row, so it is set after the row has been
  // applied.
  summonA.timer = static_cast<float>(summonA.interval);
}

void GameRunLayer::doSplitSkill(engine::Vec2 position, int direction, int monsterId, int percent, int count) {
  summonB = SummonGroup{monsterId, direction, percent, count, 1, 1.0f, position};
}

void GameRunLayer::loadSkillCallMonster(engine::Vec2 position, int direction, int percent, int id) {
  ConfigRow row = ConfigRow::find(monsterConfig, id);
  JEnity* monster = JEnity::create(row.stringAt(monster_field::kFrames, ""));
  applyMonsterRecord(*monster, row);
  // Whole-number percent of the base, as the table's numbers are.
  const int64_t hp = static_cast<int64_t>(percent) * row.intAt(monster_field::kHitPoints, 0) / kFullHp;
  monster->initHp(static_cast<int>(hp));
  monster->setMoveDirection(direction);
  monster->sprite->setPosition(position);
  monster->doActive();
  enterMonster(monster);
}

void GameRunLayer::doBoomSkill(engine::Vec2 centre, int radius, int damage, JEnity* self) {
  // A blast can set off another monster's, which reads the list again.
  const std::vector<engine::RefPtr<JEnity>> around = monsters;
  for (const auto& monster : around) {
    if (monster.get() != self && Util::intersectsRect(monster->sprite->boundingBox(), centre, radius)) {
      monster->costHp(static_cast<float>(damage), this, -1);
    }
  }
}

void GameRunLayer::addBallBoomAnimation(engine::Vec2 position) {
  std::vector<std::string> frames = numberedFrameNames("naughtybomb_", kBombFrames);
  // The copy is needed because a vector may not insert a range of itself. The fuse plays twice
  // before the hit: 6 + 6 + 7 = 19 frames, or 0.38 seconds.
  const std::vector<std::string> bomb = frames;
  frames.insert(frames.end(), bomb.begin(), bomb.end());
  const std::vector<std::string> hit = numberedFrameNames("shellbullethit", kHitFrames);
  frames.insert(frames.end(), hit.begin(), hit.end());
  engine::Sprite* blast = engine::Sprite::create();
  blast->setPosition(position);
  gameLayer->addChild(blast, kZDepthBase);
  blast->runAction(engine::Sequence::create(
      {engine::Animate::create(engine::Animation::createWithFrameNames(frames, kBoomFrameSeconds)),
       engine::RemoveSelf::create()}));
}
