// A tower's temporary states: the crazy form a crazy item buys, the attack
// prop's boost and the charm a fascination monster casts, with the skeletal
// animations that show them.

#include "engine/actions/actions.h"
#include "engine/render/armature.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/task_manger.h"
#include "game/units/j_tower.h"

namespace {

constexpr int kCrazyLevel = 3;
// The whale's chain is rebuilt with the crazy statistics.
constexpr int kWhaleKind = 5;
constexpr int kCrazyTask = 7, kCrazyAchievement = 1;
// Tutorial steps around the crazy button.
constexpr int kGuideUpgradeStep = 3, kGuideCrazyStep = 4;
constexpr int kZUnderTower = -1;

const std::string kCrazyOver = "lvup", kCrazyUnder = "lvup2", kBoost = "attack", kCharm = "sleep";

}  // namespace

void JTower::crazyAction() {
  // At this step of the guide the button does nothing, so no crazy item is spent ahead of its own
  // step.
  if (layer->guideStep == kGuideUpgradeStep) return;
  enterCrazyStatus();
  destoryUpgrade();
  if (layer->guideStep == kGuideCrazyStep) {
    layer->finishFirstTutorial();
  } else {
    MobManger::doFirstUseCrazyItemSelf();
  }
}

void JTower::enterCrazyStatus() {
  // A tower that is already crazy, or a count of zero, ends the call before an item is taken.
  if (isCrazy || layer->levelTitle->crazyShown < 1) return;
  MobManger::doFirstUseCrazyItem();
  // Without a target, doAction has to choose again and calls targetChangedNotication even when it
  // picks the same monster.
  if (kind == kWhaleKind) setTarget(nullptr);
  // The crazy form cures a charm.
  canAttack = true;
  removeFascationAnimation();
  AudioManger::ShareAudioManger()->playEffect(sound_id::kCrazy);
  AudioManger::ShareAudioManger()->playEffect(sound_id::kCrazyVoice);
  layer->levelTitle->updataCrazyItemCount(-1);
  crazyTimer = 0;
  // Set before the record is applied, because setTowerLv reads it: the body takes its frames from
  // row 4 and the menu prices are left alone.
  isCrazy = true;
  setTowerLv(kCrazyLevel, ConfigRow::find(towerConfig, crazyRecordId));
  upgradeEffect->setVisible(true);
  upgradeEffect->runAction(crazySequence.get());
  TaskManger::shareTaskManger()->updateTaskCompleteStatus(kCrazyTask, kind * 100, 1, 0);
  showCrazyAnimatin();
  TaskManger::shareTaskManger()->updateAchievementCompleteStatus(kCrazyAchievement, 1, currentLevel, 0);
}

// The crazy form lasts the same real time at any game speed.
void JTower::checkCrazyStatus(float dt) {
  // doAction calls this before its checks for busy and charmed towers, so the time runs on in
  // those states too.
  if (!isCrazy) return;
  crazyTimer += dt;
  if (crazyTimer >= crazyDuration) levelCrazyStatus();
}

void JTower::levelCrazyStatus() {
  crazyTimer = 0;
  // Cleared before the normal record is applied, so that the body returns to its level's row. Kind
  // 5 at level 2 goes back to record 502. The aims are dropped at the end, and the next doAction
  // chooses with the normal range.
  isCrazy = false;
  // The crazy record carries the level the tower returns to.
  setTowerLv(0, ConfigRow::find(towerConfig, kind * 100 + level));
  removeCrazyAnimation();
  setTarget(nullptr);
  setTargetBarrier(nullptr);
}

void JTower::showCrazyAnimatin() {
  addArmature(kCrazyOver, kCrazyOver, 0);
  addArmature(kCrazyUnder, kCrazyUnder, kZUnderTower);
}

void JTower::removeCrazyAnimation() {
  removeArmaturesNamed(kCrazyOver);
  removeArmaturesNamed(kCrazyUnder);
}

void JTower::propAtkActive(int percent, int seconds) {
  boostPercent = percent;
  boostTime = static_cast<float>(seconds);
  // Worked out from baseDamage, so a second prop replaces the first boost and does not add to it.
  // A percent of 12500 turns 30 into 37.5, cut to 37; 10000 changes nothing. doAction counts
  // boostTime down in unscaled seconds.
  damage = static_cast<int>(static_cast<double>(baseDamage) * percent / 10000);
  showAddAttackAnimationappear();
}

void JTower::showAddAttackAnimationappear() {
  engine::Armature* boost = addArmature(kBoost, "attack_appear", 0);
  boost->animation().setMovementEventCallback(
      [this](engine::Armature* armature, int type, const std::string& movement) {
        showAddAttackAnimationStandby(armature, type, movement);
      });
}

void JTower::showAddAttackAnimationStandby(engine::Armature* armature, int movementType, const std::string& movement) {
  // Events of other movements are ignored, so the standby movement does not start itself again
  // from here.
  if (movementType == engine::kMovementComplete && movement == "attack_appear") {
    armature->animation().play("attack_standby");
  }
}

void JTower::showAddAttackAnimationdisAppear() {
  for (engine::Node* child : std::vector<engine::Node*>(children())) {
    auto* boost = dynamic_cast<engine::Armature*>(child);
    if (!boost || boost->name() != kBoost) continue;
    // This replaces the callback set on appearing, and is in place before the movement starts so
    // that its end is not missed. The loop reaches every boost animation when several props were
    // used.
    boost->animation().setMovementEventCallback(
        [this](engine::Armature* armature, int type, const std::string& movement) {
          showAddAttackAnimationdisAppearFinish(armature, type, movement);
        });
    boost->animation().play("attack_disappear");
  }
}

void JTower::showAddAttackAnimationdisAppearFinish(engine::Armature* armature, int movementType,
                                                   const std::string& movement) {
  if (movementType != engine::kMovementComplete || movement != "attack_disappear") return;
  armature->animation().stop();
  // This comes last, since the armature may be gone once its parent lets go of it.
  armature->removeFromParent();
}

// This only shows the marker; what makes doAction idle is canAttack, which is not touched here.
void JTower::showFascationAnimation() { addArmature(kCharm, kCharm, 0); }

void JTower::removeFascationAnimation() { removeArmaturesNamed(kCharm); }

engine::Armature* JTower::addArmature(const std::string& file, const std::string& movement, int z) {
  engine::Armature* armature = engine::Armature::create(file);
  // Named after its file even when the file is missing, so it can be found
  // and removed again.
  armature->setName(file);
  armature->animation().play(movement);
  addChild(armature, z);
  return armature;
}

void JTower::removeArmaturesNamed(const std::string& armatureName) {
  // The loop runs over a copy because removing a child changes the tower's own list. All armatures
  // of that name go, and other children with the same name stay.
  for (engine::Node* child : std::vector<engine::Node*>(children())) {
    if (child->name() == armatureName && dynamic_cast<engine::Armature*>(child)) {
      static_cast<engine::Armature*>(child)->animation().stop();
      child->removeFromParent();
    }
  }
}
