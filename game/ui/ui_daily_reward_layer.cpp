/*
 * Builds the seven-day reward panel, marks the streak on it and pays the day's reward when the
 * collect button is pressed. The profile's last claim time and stored streak decide everything:
 * the gap in days between that time and now tells whether the streak goes on, stands or restarts.
 * Setup fills the slots and belts first and then paints the streak on them. Collecting updates the
 * streak and time in the profile before paying from the same reward table that supplied the
 * pictures.
 */
#include "game/ui/ui_daily_reward_layer.h"

#include <algorithm>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "game/app/mob_manger.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kLayout = "UI/day.json";
constexpr int kPanelTag = 3436;
// Equal to kSlotTagBase without a clash: days count from 1, so the first slot's tag is 3444.
constexpr int kCollectTag = 3443;
constexpr int kTitleTag = 3440;
// Day k (1 to 7): its slot, the belt and the label inside the slot.
constexpr int kSlotTagBase = 3443;
// Slots end at 3450 and belts begin at 3451, because k is at least 1.
constexpr int kBeltTagBase = 3450;
constexpr int kLabelTagBase = 3502;
// Above each slot: the picture of what the day pays and its amount.
constexpr int kPrizeTagBase = 3509;
constexpr int kAmountTagBase = 3516;
constexpr float kPrizeSize = 22;

constexpr const char* kCollectPicture = "UI/UI/day/day_get.png";
constexpr const char* kTitlePicture = "UI/UI/day/day_title.png";
constexpr const char* kCollectedBelt = "UI/UI/day/day_belt_green.png";
constexpr const char* kTodaySlot = "UI/UI/day/day_hole_y.png";
// The seventh belt never turns green.
constexpr int kLastGreenBelt = 5;

constexpr int kSecondsPerDay = 86400;
constexpr int kDiamondBonusSource = 4;

const PanelActions& actions() {
  static const PanelActions panel = PanelActions::ofLayout(kLayout, "day_appear", "day_standby", "day_disappear");
  return panel;
}

int now() { return static_cast<int>(engine::Clock::instance().now()); }

std::string dayLabelPicture(int day) { return "UI/UI/day/day_hole0" + std::to_string(day) + ".png"; }

std::string skillPicture(int skill) { return "UI/UI/main/main_skill" + std::to_string(skill) + ".png"; }

// Fills day k's prize picture and amount from the reward table; a day
// without a row shows neither.
void showPrize(engine::Widget* slot, int k) {
  auto* picture = layoutWidget<engine::ImageView>(slot, kPrizeTagBase + k, kLayout);
  auto* amount = layoutWidget<engine::AtlasLabel>(slot, kAmountTagBase + k, kLayout);
  ConfigRow reward = ConfigRow::find(dailyRewardConfig, k - 1);
  // Table rows count from 0, so day 1 reads row 0.
  if (!picture || !amount || !reward.exists()) return;
  int which = reward.intAt(daily_reward_field::kWhich, 0);
  if (reward.intAt(daily_reward_field::kIsProp, 0) != 0) {
    picture->loadTexture(skillPicture(which));
  } else {
    picture->loadTexture(which != 0 ? panel_parts::kCrazyPrizeFrame : panel_parts::kDiamondPrizeFrame,
                         engine::ImageSource::Frame);
  }
  // Measured after the texture is loaded, so that the longer side comes out at 22 whatever the
  // picture: 44 by 30 gets scale 0.5 and shows as 22 by 15. An empty picture keeps its scale,
  // which avoids dividing by zero.
  const engine::Size& size = picture->contentSize();
  if (float longest = std::max(size.width, size.height); longest > 0) picture->setScale(kPrizeSize / longest);
  amount->setString(std::to_string(reward.intAt(daily_reward_field::kAmount, 0)));
}

}  // namespace

bool UIDailyRewardLayer::init() {
  engine::logLine("enter UIDailyRewardLayer init");
  if (!BaseMaskLayer::init()) return false;
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (rootWidget) {
    if (engine::Button* collect =
            panel_parts::wireButton(rootWidget, kCollectTag, kLayout, [this] { getBtnClick(nullptr); })) {
      std::string picture = LanguageManger::getInstance()->getImageString(kCollectPicture);
      collect->loadTextures(picture, picture, "");
    }
    panel_parts::showLocalisedImage(rootWidget, kTitleTag, kLayout, kTitlePicture);
    loadBelt();
    // Needs the belts and slots that loadBelt() has just stored.
    markStreak();
  }
  isClosing = false;
  swallowTouchesBehind(rootWidget);
  engine::logLine("exit UIDailyRewardLayer init");
  return true;
}

void UIDailyRewardLayer::loadBelt() {
  panel_parts::loadPrizePictures();
  engine::Widget* panel = layoutWidget<engine::Widget>(rootWidget, kPanelTag, kLayout);
  LanguageManger* language = LanguageManger::getInstance();
  for (int k = 1; k <= kDays; ++k) {
    auto* slot = layoutWidget<engine::ImageView>(panel, kSlotTagBase + k, kLayout);
    slots[k - 1] = slot;
    belts[k - 1] = layoutWidget<engine::ImageView>(slot, kBeltTagBase + k, kLayout);
    if (auto* label = layoutWidget<engine::ImageView>(slot, kLabelTagBase + k, kLayout)) {
      label->loadTexture(language->getImageStringForEn(dayLabelPicture(k)));
    }
    showPrize(slot, k);
  }
}

void UIDailyRewardLayer::markStreak() {
  int shown = shownStreak();
  std::string green = LanguageManger::getInstance()->getImageString(kCollectedBelt);
  // With a shown streak of 2, belts 0 and 1 turn green and slot 2, the third day, gets today's
  // picture.
  for (int i = 0; i < kDays; ++i) {
    if (i < shown && i <= kLastGreenBelt && belts[i]) belts[i]->loadTexture(green);
    if (i == shown && slots[i]) slots[i]->loadTexture(kTodaySlot);
  }
}

int UIDailyRewardLayer::daysSinceLastClaim() {
  // Each time is cut to a whole day before subtracting, so day boundaries count and not elapsed
  // hours: a claim at second 86399 is one day old at 86400. A clock set back can make the result
  // negative.
  return now() / kSecondsPerDay - UserManger::shareUserManger()->getDailyRewardTime() / kSecondsPerDay;
}

int UIDailyRewardLayer::shownStreak() {
  int diff = daysSinceLastClaim();
  int streak = UserManger::shareUserManger()->getDailyRewardDays();
  // The stored streak is the zero-based index of the last day claimed. With 2 stored yesterday, 3
  // is shown today; claiming stores 3 and the gap becomes 0, so the panel still shows 3.
  if (diff == 1) return streak + 1;
  if (diff <= 0) return streak;
  return 0;
}

void UIDailyRewardLayer::getBtnClick(engine::Widget* sender) {
  panel_parts::closeOnce(*this, isClosing, [this] {
    // Removing the panel from its parent may drop the last reference to it, so this one holds it
    // until the steps are done.
    engine::RefPtr<UIDailyRewardLayer> keepAlive(this);
    stopAllRunAnimation();
    saveGetRwardInfo();
    removeMaskLayer();
    removeFromParent(true);
  });
}

void UIDailyRewardLayer::saveGetRwardInfo() {
  // Read before the claim time is overwritten, since afterwards the gap would be 0.
  int diff = daysSinceLastClaim();
  if (diff <= 0) return;  // today's reward is already in the profile
  UserManger* user = UserManger::shareUserManger();
  int day = 0;
  if (diff == 1) {
    user->setDailyRewardDays(user->getDailyRewardDays() + 1);
    user->setDailyRewardTime(now());
    // Row 6 is the last, so a streak that grows to 7 or more goes on paying the seventh day's
    // reward.
    day = std::min(user->getDailyRewardDays(), kDays - 1);
  } else {
    // A new run starts at 0, not 1, matching row 0, which is paid below.
    user->setDailyRewardDays(0);
    user->setDailyRewardTime(now());
  }
  pay(day);
  // Passes the day counted from 1, so the value runs from 1 to 7.
  MobManger::doFirstGetDailyReward(day + 1);
}

void UIDailyRewardLayer::pay(int day) {
  ConfigRow reward = ConfigRow::find(dailyRewardConfig, day);
  if (!reward.exists()) return;
  UserManger* user = UserManger::shareUserManger();
  int which = reward.intAt(daily_reward_field::kWhich, 0);
  int amount = reward.intAt(daily_reward_field::kAmount, 0);
  if (reward.intAt(daily_reward_field::kIsProp, 0) != 0) {
    // Adds to what the profile holds for this skill, so an earlier grant is not overwritten.
    user->setFirstUseSkill(which, user->isFirstUseSkill(which) + amount);
  } else if (which != 0) {
    user->updateCrazyItem(amount);
  } else {
    user->updateDiamond(amount);
    MobManger::bonus(amount, kDiamondBonusSource);
  }
}

const PanelActions* UIDailyRewardLayer::layoutActions() const { return &actions(); }

void UIDailyRewardLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("dailyReward");
  out.Key("day");
  out.Int(shownStreak() + 1);
  out.Key("streak");
  out.Int(UserManger::shareUserManger()->getDailyRewardDays());
  out.Key("collected");
  // The same test that makes saveGetRwardInfo() return without paying.
  out.Bool(daysSinceLastClaim() <= 0);
}
