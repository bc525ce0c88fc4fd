// The HUD's counters that change during play: the crazy items, the economy
// bar that brings a thief, the task stars, the refresh after the shop, and
// the HUD's part of the battle's snapshot.

#include "engine/assets/armature_data.h"
#include "engine/ui/ui_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/task_manger.h"
#include "game/data/user_manger.h"

namespace {

constexpr const char* kEconomyActions = "economy.json";
// The bar fills to its target in half a second.
constexpr float kFillsPerSecond = 2;
constexpr int kMaxCrazyShown = 9;
constexpr int kCrazyItem = 1;
constexpr int kFirstStarTag = 9;
constexpr int kStars = 3;

UserManger& profile() { return *UserManger::shareUserManger(); }

}  // namespace

// ---- crazy items ----

void UILevelTitle::updataCrazyItemCount(int delta) {
  int owned = profile().getItemCountByID(kCrazyItem);
  if (delta >= 1) {
    crazyLocal += delta;
    if (owned + crazyLocal > kMaxCrazyShown) {
      crazyShown = kMaxCrazyShown;
      crazyLocal = kMaxCrazyShown - owned;
    } else {
      crazyShown = owned + crazyLocal;
    }
    profile().updateLoctaionCrazyItem(delta);
  } else if (delta < 0) {
    crazyLocal += delta;
    if (crazyLocal < 0) {
      // Items used beyond the ones collected here come out of the profile.
      profile().updateCrazyItem(crazyLocal);
      MobManger::use("2", -crazyLocal, 40);
      crazyShown = owned + crazyLocal;
      crazyLocal = 0;
    } else {
      MobManger::use("21", 1, 0);
      profile().updateLoctaionCrazyItem(delta);
      crazyShown = owned + crazyLocal;
    }
    if (delta == -1 && runLayer) runLayer->crazyItemsUsed += 1;
  } else {
    // A refresh only: nothing was used, so nothing is reported or stored.
    crazyShown = owned + crazyLocal;
  }
  showCrazyCount();
}

void UILevelTitle::showCrazyCount() {
  if (crazyPlusMark) crazyPlusMark->setVisible(crazyLocal < 1);
  if (crazyPendingText) crazyPendingText->setVisible(crazyLocal > 0);
  if (crazyCountText) crazyCountText->setString(std::to_string(crazyShown));
}

void UILevelTitle::updateNotification(engine::Ref* sender) {
  crazyShown = crazyLocal + profile().getItemCountByID(kCrazyItem);
  updataCrazyItemCount(0);
  for (int skill = 0; skill < kSkillCount; ++skill) {
    if (!isSkillLocked(skill)) showSkillCharges(skill);
  }
}

// ---- the economy bar ----

void UILevelTitle::setEconomyPercent(float seconds) {
  if (economyBar) economyBar->setPercent(seconds * 100 / static_cast<float>(economyThreshold));
}

void UILevelTitle::economyClickUpdate(float seconds) {
  if (seconds <= 0) return;
  setEconomyPercent(economyShown);
  // Negative while the bar's appear animation plays; a second call meanwhile adds to it.
  economyTarget = -(seconds + economyTarget);
  engine::UiActions::instance().play(kEconomyActions, "appear", [this] { onEconomyAppeared(); });
  AudioManger::ShareAudioManger()->playEffect(sound_id::kEconomyAppear);
}

void UILevelTitle::onEconomyAppeared() {
  engine::UiActions::instance().stop(kEconomyActions, "appear");
  economyTarget = std::min(-economyTarget, static_cast<float>(economyThreshold));
  economySpeed = kFillsPerSecond * (economyTarget - economyShown);
  AudioManger::ShareAudioManger()->playEffect(sound_id::kEconomyFill);
}

void UILevelTitle::update(float dt) {
  if (economyTarget <= economyShown || economyTarget <= 0) return;
  economyShown += dt * economySpeed;
  if (economyShown >= economyTarget) {
    economyShown = economyTarget;
    engine::UiActions::instance().play(kEconomyActions, "disappear", [this] { onEconomyDisappeared(); });
  }
  setEconomyPercent(economyShown);
}

void UILevelTitle::onEconomyDisappeared() {
  engine::UiActions::instance().stop(kEconomyActions, "disappear");
  if (economyTarget != static_cast<float>(economyThreshold)) return;
  thiefRequest = true;
  economyTarget = 0;
  economyShown = 0;
  setEconomyPercent(0);
}

// ---- task stars ----

void UILevelTitle::loadTaskStars(int level_) {
  starFlags = TaskManger::shareTaskManger()->getLevelTaskStatus(level_);
  showStars();
}

void UILevelTitle::showStars() {
  if (!taskButton) return;
  for (int j = 0; j < kStars; ++j) {
    if (engine::Widget* star = taskButton->findByTag(kFirstStarTag + j)) star->setVisible((starFlags & (1 << j)) != 0);
  }
}

void UILevelTitle::updateCompleteStars(int index) {
  // A bit set: a task told complete again lights nothing twice.
  starFlags |= 1 << index;
  engine::Widget* star = taskButton ? taskButton->findByTag(kFirstStarTag + index) : nullptr;
  if (!star) return;
  if (!cornerStarFileAdded) {
    engine::ArmatureDataManager::instance().addArmatureFile(kCornerStarFile);
    cornerStarFileAdded = true;
  }
  star->setVisible(false);
  // The star's armature belongs to the task button and removes itself.
  engine::Armature* lighting = engine::Armature::create("corner_star");
  lighting->setPosition(star->position());
  taskButton->addChild(lighting, 2);
  lighting->animation().setMovementEventCallback([this](engine::Armature* armature, int type, const std::string&) {
    if (type != engine::kMovementComplete) return;
    armature->removeFromParent();
    showStars();
  });
  lighting->animation().play("corner_star_appear");
}

// ---- snapshot ----

void UILevelTitle::writeHudState(engine::JsonWriter& out) const {
  out.Key("paused"); out.Bool(paused);
  out.Key("speedFactor"); out.Int(speedFactor);
  out.Key("bossClock");
  if (bossTime > 0) {
    out.Int(bossSecondsShown());
  } else {
    out.Null();
  }
  out.Key("economy"); out.Double(economyShown);
  out.Key("crazyShown"); out.Int(crazyShown);
  out.Key("starFlags"); out.Int(starFlags);
  out.Key("skills");
  out.StartArray();
  for (int skill = 0; skill < kSkillCount; ++skill) {
    out.StartObject();
    out.Key("locked"); out.Bool(isSkillLocked(skill));
    out.Key("charges"); out.Int(profile().isFirstUseSkill(skill));
    out.Key("coolingDown"); out.Bool(isSkillCoolingDown(skill));
    out.Key("available"); out.Bool(isSkillAvailable(skill));
    out.EndObject();
  }
  out.EndArray();
}
