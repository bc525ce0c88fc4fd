// A monster's special skills and the damage it takes: charm towers around
// it, summon monsters, split on death, explode at low health, or hide in a
// shell that turns every hit into a fixed one.

#include "game/app/audio_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/task_manger.h"
#include "game/data/util.h"
#include "game/units/j_enity.h"

namespace {

constexpr int kKillTask = 2;
constexpr int kKillAchievement = 2;
// Gold rises from a little above the monster's feet.
constexpr float kGoldLift = 20;

int roll() { return static_cast<int>(Util::getRandom()); }

}  // namespace

void JEnity::updateSkillStatus(float scaledDt, GameRunLayer* layer) {
  switch (skillType) {
    case kFascinationSkill: updateFascination(scaledDt, layer); break;
    case kCallSkill: updateCall(scaledDt, layer); break;
    case kBoomSkill: updateBoom(layer); break;
    case kShellSkill: updateShell(scaledDt); break;
    default: break;  // the split acts only on death
  }
}

// P1 how long the charm lasts, P2 its radius, P3 the pause before a try,
// P4 the chance of each try.
void JEnity::updateFascination(float scaledDt, GameRunLayer* layer) {
  skillTimer += scaledDt;
  if (!skillActive) {
    if (skillTimer < skillParam3 || roll() > skillParam4) return;
    skillTimer = 0;
    skillActive = true;
    layer->dofascinatorSkill(sprite->position(), static_cast<int>(skillParam2));
    doSkillOpenAniamtion();
    DoFascinationAnimation();
    AudioManger::ShareAudioManger()->playEffect(sound_id::kCharm);
  } else if (skillTimer >= skillParam1) {
    skillTimer = 0;
    skillActive = false;
    layer->doCancelfascinatorSkill();
  }
}

// P1 the summon row (-1 any), P2 and P3 the cell they come from (-1 here),
// P4 the pause between summons, P5 the chance of each try.
void JEnity::updateCall(float scaledDt, GameRunLayer* layer) {
  skillTimer += scaledDt;
  if (skillTimer < skillParam4 || roll() > skillParam5) return;
  skillTimer = 0;
  layer->doCallSkill(sprite->position(), this, static_cast<int>(skillParam1),
                     engine::Vec2(static_cast<float>(skillParam2), static_cast<float>(skillParam3)));
  doSkillOpenAniamtion();
  DoCallSkillAnimation();
  AudioManger::ShareAudioManger()->playEffect(sound_id::kSummon);
}

// P1 the health ratio that sets it off, P2 the damage, P3 the radius, P4 the
// speed afterwards. It goes off once.
void JEnity::updateBoom(GameRunLayer* layer) {
  if (hpRatio() > skillParam1 || skillActive) return;
  skillActive = true;
  skillType = kNoSkill;
  moveSpeed = static_cast<int>(skillParam4);
  doSpecialMoveAnimation(kBoomSkill);
  layer->addBallBoomAnimation(sprite->position());
  layer->doBoomSkill(sprite->position(), static_cast<int>(skillParam3), static_cast<int>(skillParam2), this);
}

// P1 the health ratio that closes the shell, P2 the damage of every hit
// meanwhile, P3 how long it stays closed. It closes once.
void JEnity::updateShell(float scaledDt) {
  if (hpRatio() > skillParam1) {
    skillTimer = 0;
    return;
  }
  if (!skillActive) doSpecialMoveAnimation(kShellSkill);
  skillActive = true;
  skillTimer += scaledDt;
  moveSpeed = 0;
  if (skillTimer < skillParam3) return;
  skillActive = false;
  skillType = kNoSkill;
  moveSpeed = baseMoveSpeed;
  doMoveAniamtion();
}

bool JEnity::costHp(float damage, GameRunLayer* layer, int attackerKind) {
  if (hp <= 0) return true;
  if (isShelled()) damage = static_cast<float>(skillParam2);
  hp -= damage;
  if (hp <= 0) {
    die(layer, attackerKind);
    return true;
  }
  setHpBarVisible(true);
  const float percent = hp / maxHp * 100;
  hpBar->setPercentage(percent);
  reportHpToHud(layer, static_cast<int>(percent));
  sinceHit = 0;
  return false;
}

void JEnity::reportHpToHud(GameRunLayer* layer, int percent) const {
  if (isBoss()) layer->levelTitle->updateBossBloodProgress(percent);
  if (isUfo()) layer->levelTitle->updateUFOBloodProgress(percent);
}

void JEnity::die(GameRunLayer* layer, int attackerKind) {
  TaskManger::shareTaskManger()->updateTaskCompleteStatus(kKillTask, static_cast<int>(layer->elapsed), 1,
                                                          attackerKind);
  TaskManger::shareTaskManger()->updateAchievementCompleteStatus(kKillAchievement, 1, kind, currentLevel);
  reportHpToHud(layer, 0);
  if (isUfo()) layer->noticationGameRunFinshed(true);
  removeAllBuffs();
  const engine::Vec2 where = sprite->position();
  if (skillType == kSplitSkill) {
    layer->doSplitSkill(where, moveDirection, static_cast<int>(skillParam2), static_cast<int>(skillParam3),
                        static_cast<int>(skillParam1));
  }
  layer->addMoney(goldReward, where + engine::Vec2(0, kGoldLift));
  setHpBarVisible(false);
  if (aimMark) aimMark->setVisible(false);
  sprite->removeAllChildren(true);
  hpBar = hpBarBack = nullptr;
  aimMark = hitEffect = nullptr;
  hitPictures = nullptr;
  updateStatus(0, 1, layer);
  AudioManger::ShareAudioManger()->playEffect(sound_id::kMonsterDeath);
  if (skillType == kFascinationSkill) layer->doCancelfascinatorSkill();
  isDead = true;
}
