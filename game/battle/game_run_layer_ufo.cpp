// The UFO of a UFO level: it hovers over a door, and at some wave
// boundaries it rises, flies to the other door, lands with a shake and
// charms the towers around it; from then on monsters enter under it.
// Once the UFO is dead the steps of a move still under way do nothing:
// its death has already won the level.

#include "engine/actions/actions.h"
#include "engine/platform/log.h"
#include "engine/render/armature.h"
#include "game/battle/cc_fall_off_shake.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/monster_born.h"
#include "game/data/config_documents.h"
#include "game/data/table_fields.h"
#include "game/data/util.h"
#include "game/units/monster_record.h"
#include "game/units/ufo_entity.h"

namespace {

// monster.dat elements that also set the UFO's cycle.
constexpr int kSkillGap = monster_field::kSkillParam1, kSkillChance = monster_field::kSkillParam2,
              kCharmRadius = monster_field::kSkillParam3, kCharmDuration = monster_field::kSkillParam4,
              kDropChance = monster_field::kSkillParam5;
constexpr float kHoverHeight = 40;
// Two tilts and the flight add up to 0.9 seconds between take-off and landUFO.
constexpr float kTiltDegrees = 8, kTiltSeconds = 0.2f, kFlightSeconds = 0.5f;
constexpr float kShakeDelay = 0.3f, kShakeSeconds = 0.4f, kShakeStrength = 10;
constexpr float kStandbyDelay = 0.01f;
constexpr int kEnergyDrop = 1;

}  // namespace

void GameRunLayer::lodaUFO(int kind) {
  ConfigRow row = ConfigRow::find(monsterConfig, kind);
  ufoDoor = 1;
  lastUfoSkillWave = 0;
  ufo = UFOEntity::create(row.stringAt(monster_field::kFrames, ""));
  applyMonsterRecord(*ufo, row);
  ufo->kind = kind;
  ufo->initHp(row.intAt(monster_field::kHitPoints, 0));
  ufo->distance = 0;
  // Table numbers lose their fraction here, so a gap of 2.5 waves acts as 2.
  ufoSkillGap = static_cast<int>(row.numberAt(kSkillGap));
  ufoSkillChance = static_cast<int>(row.numberAt(kSkillChance));
  ufoCharmRadius = static_cast<int>(row.numberAt(kCharmRadius));
  ufoCharmDuration = static_cast<int>(row.numberAt(kCharmDuration));
  ufoDropChance = static_cast<int>(row.numberAt(kDropChance));

  // Reads the head of the spawn queue, so the queue should be filled first; with an empty one the
  // UFO hovers over door 1.
  const int firstDoor = spawnQueue.empty() ? 1 : spawnQueue.front()->door;
  ufo->sprite->setPosition(doorCentre(firstDoor) + engine::Vec2(0, kHoverHeight));
  ufo->doActive();
  enterMonster(ufo.get());
  // Set after enterMonster so that the UFO's own depth is the last one given to the sprite.
  ufo->sprite->setLocalZOrder(kZUfo);
}

bool GameRunLayer::checkUFOSkill(int waveIndex) {
  // With a gap of 3 and the last move at wave index 0, indexes 1 and 2 are refused and 3 is the
  // first that may pass.
  if (waveIndex - ufoSkillGap < lastUfoSkillWave) return false;
  // The roll is cut to a whole number, so 50.9 still passes a chance of 50. A failed roll leaves
  // lastUfoSkillWave as it was, and the next wave boundary may try again.
  if (static_cast<int>(Util::getRandom()) > ufoSkillChance) return false;
  lastUfoSkillWave = waveIndex;
  return true;
}

// Starts a chain in which each step launches the next: rise, UFOskillOpen, flight, landUFO, fall,
// ufoSkillOpenFinish and doUFOfailComplete. A missing animation skips its wait, not the steps
// after it.
void GameRunLayer::moveUFO() {
  if (!ufo || ufo->isDead) return;
  // This roll keeps its fraction, unlike the one in checkUFOSkill: 50.9 fails a chance of 50.
  if (Util::getRandom() <= static_cast<float>(ufoDropChance)) crateDropItem(kEnergyDrop, 1, ufo->sprite->position());
  doUFOriseAndFall(true);
}

void GameRunLayer::doUFOriseAndFall(bool) {
  ufoPhase = UfoPhase::Rising;
  engine::Armature* flying = ufo->swapAnimation("ufo", "ufo_rise");
  // The same callback serves the fall, since landUFO plays that clip without setting another;
  // ufoccsSAnimaton tells them apart by name.
  flying->animation().setMovementEventCallback(
      [this](engine::Armature* armature, int type, const std::string& movement) {
        ufoccsSAnimaton(armature, type, movement);
      });
  // Without its animation the UFO takes off at once.
  if (flying->isEmpty()) UFOskillOpen();
}

void GameRunLayer::ufoccsSAnimaton(engine::Armature*, int movementType, const std::string& movement) {
  if (movementType != engine::kMovementComplete) return;
  if (movement == "ufo_rise") {
    UFOskillOpen();
  } else if (movement == "ufo_fall") {
    engine::logLine("enter ufo_fall complete");
    ufoSkillOpenFinish();
  }
}

void GameRunLayer::UFOskillOpen() {
  if (ufo->isDead) return;
  ufoPhase = UfoPhase::Flying;
  // Switched before the flight, so monsters spawned while the UFO is in the air already use the
  // new door.
  ufoDoor = ufoDoor == 1 ? 2 : 1;
  const engine::Vec2 target = doorCentre(ufoDoor) + engine::Vec2(0, kHoverHeight);
  // Leans towards the side it flies to; a target with the same x gets the positive tilt.
  const float tilt = target.x < ufo->sprite->position().x ? -kTiltDegrees : kTiltDegrees;
  ufo->sprite->runAction(engine::Sequence::create(
      {engine::RotateTo::create(kTiltSeconds, tilt), engine::MoveTo::create(kFlightSeconds, target),
       engine::RotateTo::create(kTiltSeconds, 0), engine::CallFunc::create([this] { landUFO(); })}));
}

void GameRunLayer::landUFO() {
  ufoPhase = UfoPhase::Falling;
  scheduleOnce([this](float t) { doUFOshakeScreen(t); }, kShakeDelay, "doUFOshakeScreen");
  // When the clip plays, its completion event calls ufoSkillOpenFinish; otherwise the call is made
  // here, so the charm is not lost.
  if (!ufo->ufoAnimation->animation().play("ufo_fall")) ufoSkillOpenFinish();
}

void GameRunLayer::doUFOshakeScreen(float) {
  if (ufo->isDead) return;
  gameLayer->runAction(CCFallOffShake::create(kShakeSeconds, kShakeStrength));
}

void GameRunLayer::ufoSkillOpenFinish() {
  if (ufo->isDead) return;
  charmTimer = 0;
  charmActive = true;
  // The circle is centred on the hovering sprite, 40 units above the door's centre.
  dofascinatorSkill(ufo->sprite->position(), ufoCharmRadius);
  // loadSpirte left the button out when it sent the UFO off. Showing it now also sets spawnTimer
  // to 0, so the next wave's wait is counted from the landing.
  showCallWaveButtonForNextWave();
  ufo->ufoAnimation->animation().stop();
  // This can run inside the armature's own movement callback, so replacing that armature is put
  // off until the callback has returned.
  scheduleOnce([this](float t) { doUFOfailComplete(t); }, kStandbyDelay, "doUFOfailComplete");
}

void GameRunLayer::doUFOfailComplete(float) {
  if (ufo->isDead) return;
  ufoPhase = UfoPhase::Resting;
  ufo->swapAnimation("ufo_standby", "standby");
  engine::logLine("level ufo_fall complete");
}
