// The HUD's four skill buttons: locks, free charges and prices, paying for
// a press, and the cool-down mask that uncovers the icon from the bottom up.

#include "engine/platform/log.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"

namespace {

// Row i describes skill i, and the same index picks the sound, the locked notice, the entries of
// the widget arrays and the propConfig row. The button is searched for in the skill panel, the
// other tags under that button.
struct SkillTags {
  int button, icon, badge, label, price;  // price -1: the skill has no price mark
};
constexpr SkillTags kSkillTags[UILevelTitle::kSkillCount] = {
    {708, 711, 3098, 3100, 2389}, {714, 715, 2390, 3101, -1}, {716, 717, 2391, 3102, -1}, {712, 713, 3099, 3103, 2392}};

constexpr const char* kLockPicture = "Items/main_lock.png";
constexpr const char* kMaskPicture = "UI/UI/main/main_mask.png";
constexpr int kLockZ = 5, kMaskZ = 4;
constexpr int kSkillEffects[UILevelTitle::kSkillCount] = {sound_id::kPowerProp, sound_id::kLivesProp,
                                                          sound_id::kRocketProp, sound_id::kThiefProp};
constexpr const char* kLockedNotices[UILevelTitle::kSkillCount] = {"warning_16", "warning_17", "warning_18",
                                                                   "warning_19"};
constexpr int kSkillGuideStep = 90, kAfterSkillGuideStep = 91;
constexpr int kFirstSkillAnalytics = 13;

// A missing prop row or element reads as 0, so a cool-down without a usable entry finishes at the
// next update.
int propElement(int skill, int element) { return ConfigRow::find(propConfig, skill).intAt(element, 0); }

}  // namespace

void UILevelTitle::findSkillParts() {
  for (int i = 0; i < kSkillCount; ++i) {
    const SkillTags& tags = kSkillTags[i];
    // The cast gives null both for a missing widget and for one that is not a button. The skill's
    // other parts are then skipped, which is why the methods below test their pointers before use.
    skillButtons[i] = dynamic_cast<engine::Button*>(skillPanel->findByTag(tags.button));
    if (!skillButtons[i]) {
      engine::logf("UI/main.json: no skill button with tag %d", tags.button);
      continue;
    }
    skillIcons[i] = skillButtons[i]->findByTag(tags.icon);
    chargeBadges[i] = skillButtons[i]->findByTag(tags.badge);
    chargeTexts[i] = dynamic_cast<engine::AtlasLabel*>(skillButtons[i]->findByTag(tags.label));
    if (tags.price != -1) priceMarks[i] = skillButtons[i]->findByTag(tags.price);
  }
}

// A skill whose lock sprite has not been created yet counts as locked, so presses are refused
// until loadOpenSkill has opened it.
bool UILevelTitle::isSkillLocked(int skill) const { return !skillLocks[skill] || skillLocks[skill]->isVisible(); }

bool UILevelTitle::isSkillCoolingDown(int skill) const {
  for (const Cooldown& cooldown : cooldowns) {
    if (cooldown.skill == skill) return true;
  }
  return false;
}

// A free charge settles the question before the price is looked up. Without one the comparison is
// strict: at a price of 20, a player with 20 diamonds is refused and one with 21 can pay.
bool UILevelTitle::canPaySkill(int skill) const {
  UserManger* user = UserManger::shareUserManger();
  if (user->isFirstUseSkill(skill) >= 1) return true;
  // Buying takes fewer diamonds than owned: the last ones are never spent.
  return propElement(skill, prop_field::kPriceDiamonds) < user->getItemCountByID(0);
}

bool UILevelTitle::isSkillAvailable(int skill) const {
  return !isSkillLocked(skill) && !isSkillCoolingDown(skill) && canPaySkill(skill);
}

void UILevelTitle::showSkillCharges(int skill) {
  // Despite its name, isFirstUseSkill gives the number of free charges left, not a yes or no.
  int charges = UserManger::shareUserManger()->isFirstUseSkill(skill);
  bool free = charges >= 1;
  if (chargeBadges[skill]) chargeBadges[skill]->setVisible(free);
  if (chargeTexts[skill]) {
    chargeTexts[skill]->setVisible(free);
    if (free) chargeTexts[skill]->setString(std::to_string(charges));
  }
  if (priceMarks[skill]) priceMarks[skill]->setVisible(!free);
}

// The lock sprite is made on the first call and afterwards only shown or hidden, so repeated calls
// are fine. paySkill relies on that when it calls this again to refresh the badge after spending a
// charge.
void UILevelTitle::loadOpenSkill(int skill, bool open) {
  engine::Button* button = skillButtons[skill];
  if (!button) return;
  if (!skillLocks[skill]) {
    skillLocks[skill] = engine::Sprite::create(kLockPicture);
    engine::Size size = button->contentSize();
    skillLocks[skill]->setPosition(size.width / 2, size.height / 2);
    button->addChild(skillLocks[skill], kLockZ);
  }
  skillLocks[skill]->setVisible(!open);
  if (!open) return;
  button->setEnabled(true);
  showSkillCharges(skill);
}

int UILevelTitle::skillOfButton(const engine::Ref* sender) const {
  for (int i = 0; i < kSkillCount; ++i) {
    // The null test keeps a null sender from matching the slot of a button that was not found.
    if (skillButtons[i] && sender == skillButtons[i]) return i;
  }
  return -1;
}

void UILevelTitle::skillClick(engine::Ref* sender, int type) {
  if (type != kTouchEnded || !runLayer) return;
  // Remembered in a local because guideStep moves on a few lines below, while paySkill still has
  // to know that this press belonged to the guide.
  bool tutorial = runLayer->guideStep == kSkillGuideStep;
  if (tutorial) {
    runLayer->endGuideHighlight();
    // Input has to be unblocked here, or the inputBlocked test after this branch would drop the
    // very press the guide asked for.
    runLayer->inputBlocked = false;
    gamePlay(nullptr, kTouchEnded);
    UserManger::shareUserManger()->setNeedShowGuide(level, false);
    runLayer->guideStep = kAfterSkillGuideStep;
  }
  if (runLayer->inputBlocked) return;
  int skill = skillOfButton(sender);
  if (skill < 0) return;
  if (isSkillLocked(skill)) {
    gamePause(nullptr, kTouchEnded);
    addDialogWithTypeAndContent(LanguageManger::getInstance()->getString(kLockedNotices[skill]));
    return;
  }
  // paySkill comes last because it spends something; the cool-down test before it makes sure a
  // skill that is still cooling is not charged for.
  if (isSkillCoolingDown(skill) || !paySkill(skill, tutorial)) return;
  AudioManger::ShareAudioManger()->playEffect(kSkillEffects[skill]);
  runLayer->propUsePress(skill);
  startSkillCdAimaton(skill);
}

// A guide press costs neither a charge nor diamonds. Otherwise one free charge goes first, and
// diamonds are taken only when none is left; propsUsed grows only for presses paid in diamonds.
// False means nothing was spent.
bool UILevelTitle::paySkill(int skill, bool tutorial) {
  if (tutorial) {
    MobManger::doFirstGuideUseSkill(skill);
    return true;
  }
  if (!canPaySkill(skill)) return false;
  UserManger* user = UserManger::shareUserManger();
  // Skills 0 to 3 are reported as items "13" to "16".
  std::string item = std::to_string(skill + kFirstSkillAnalytics);
  int charges = user->isFirstUseSkill(skill);
  if (charges >= 1) {
    MobManger::use(item, 1, 0);
    user->setFirstUseSkill(skill, charges - 1);
    // Redraws the badge from the stored count, so the new count must be saved first. Going from 1
    // to 0 hides the badge and shows the price mark, if the skill has one.
    loadOpenSkill(skill, true);
  } else {
    int price = propElement(skill, prop_field::kPriceDiamonds);
    MobManger::use(item, 1, price);
    user->updateDiamond(-price);
    runLayer->propsUsed += 1;
  }
  MobManger::doFirstUseSkill(skill);
  return true;
}

void UILevelTitle::startSkillCdAimaton(int skill) {
  engine::Widget* icon = skillIcons[skill];
  // With no icon to cover, no cool-down is recorded and the button stays touchable.
  if (!icon || !icon->parent()) return;
  Cooldown cooldown;
  cooldown.mask = engine::ClippingNode::create();
  engine::Size size = icon->contentSize();
  cooldown.mask->setContentSize(size);
  cooldown.mask->setAnchorPoint({0.5f, 0.5f});
  cooldown.mask->setPosition(icon->position());
  engine::Sprite* shade = engine::Sprite::create(kMaskPicture);
  shade->setPosition(size.width / 2, size.height / 2);
  cooldown.mask->addChild(shade);
  icon->parent()->addChild(cooldown.mask.get(), kMaskZ);
  // The total must be set before setCooldownStencil, which divides by it.
  cooldown.total = propElement(skill, prop_field::kCooldownSeconds);
  cooldown.skill = skill;
  setCooldownStencil(cooldown);
  // No null test is needed: findSkillParts looks for an icon only under a button it has found.
  // Touch comes back through resetSkillBtnStatus when the cool-down ends.
  skillButtons[skill]->setTouchEnabled(false);
  cooldowns.push_back(std::move(cooldown));
}

void UILevelTitle::setCooldownStencil(Cooldown& cooldown) const {
  engine::Size size = cooldown.mask->contentSize();
  // The share of the time that has passed is the share of the icon uncovered from below. With a
  // total of 10, 4 elapsed and a height of 80, done is 0.4 and the shade covers 32 to 80. A total
  // of 0 counts as done, which avoids the division.
  float done = cooldown.total > 0 ? cooldown.elapsed / static_cast<float>(cooldown.total) : 1;
  float bottom = size.height * done;
  cooldown.mask->setStencilRect(engine::Rect(0, bottom, size.width, size.height - bottom));
}

void UILevelTitle::updataSKillCD(float dt) {
  for (size_t i = 0; i < cooldowns.size();) {
    Cooldown& cooldown = cooldowns[i];
    // Cool-downs run on game time: at speedFactor 2, a dt of 0.5 adds 1. Capping at the total
    // keeps the stencil height from going negative on the last step.
    cooldown.elapsed = std::min(cooldown.elapsed + dt * static_cast<float>(speedFactor),
                                static_cast<float>(cooldown.total));
    setCooldownStencil(cooldown);
    if (cooldown.elapsed < static_cast<float>(cooldown.total)) {
      ++i;
      continue;
    }
    // Copied out because the erase below invalidates the cooldown reference. The index is not
    // advanced after an erase, since the next entry has moved into this slot.
    int skill = cooldown.skill;
    cooldown.mask->removeFromParent();
    cooldowns.erase(cooldowns.begin() + static_cast<std::ptrdiff_t>(i));
    resetSkillBtnStatus(skill);
  }
}

void UILevelTitle::resetSkillBtnStatus(int skill) {
  if (skillButtons[skill]) skillButtons[skill]->setTouchEnabled(true);
}
