/*
 * Turns game moments into calls on the Java side. Level, shop and bonus events go straight to a
 * method in the java_methods catalogue, while named events go through MyJniHelper::onEvent().
 * First-time events all pass through firstDoThis(), which uses the settings store to let each name
 * through once.
 */
#include "game/app/mob_manger.h"

#include "engine/platform/settings_store.h"
#include "game/app/my_jni_helper.h"

namespace {

// The level goes out as a string because the three level methods have a String signature: level 12
// is sent as "12".
void sendLevel(const JavaMethod& method, int level) {
  java_methods::call(method, {std::to_string(level)});
}

// The Java side counts whole diamonds: a fractional price is cut to an int.
void sendItem(const JavaMethod& method, std::string item, int amount, double price) {
  // The signature ends in two ints, so the price must be converted: an amount of 2 at 9.9 is sent
  // as 2 and 9.
  java_methods::call(method, {std::move(item), amount, static_cast<int>(price)});
}

// Each number gets its own event and its own flag: "use_item" with 3 becomes "use_item3",
// independent of "use_item4".
void firstDoThisNumbered(const std::string& prefix, int number) {
  MobManger::firstDoThis(prefix + std::to_string(number));
}

}  // namespace

void MobManger::showFeedback() { MyJniHelper::getInstance()->showFeedback(); }

void MobManger::startLevel(int level) { sendLevel(java_methods::kStartLevel, level); }
void MobManger::finishLevel(int level) { sendLevel(java_methods::kFinishLevel, level); }
void MobManger::failLevel(int level) { sendLevel(java_methods::kFailLevel, level); }

void MobManger::buy(std::string item, int amount, double price) {
  sendItem(java_methods::kBuy, std::move(item), amount, price);
}

void MobManger::use(std::string item, int amount, double price) {
  sendItem(java_methods::kUse, std::move(item), amount, price);
}

// Both arguments are ints, so swapping them would go unnoticed by the compiler; the amount comes
// first.
void MobManger::bonus(int amount, int source) { java_methods::call(java_methods::kBonus, {amount, source}); }

void MobManger::firstDoThis(const std::string& eventName) {
  // Plain key and value, unlike the enciphered profile.
  engine::SettingsStore& store = engine::SettingsStore::instance();
  // A name that was never stored reads as true and so counts as not sent yet.
  if (!store.getBool(eventName, true)) return;
  store.setBool(eventName, false);
  // The flag is written out before the event is sent, so an interruption in between loses the
  // event instead of sending it twice.
  store.flush();
  MyJniHelper::onEvent(eventName.c_str());
}

// Each string here is both the event name and the settings key. Changing one makes the event go
// out again on installations that had already sent it.
void MobManger::doFirstEnterBigMap() { firstDoThis("map_first"); }
void MobManger::doFirstPressLevel() { firstDoThis("stageicon_first"); }
void MobManger::doFirstBeginPlayGame() { firstDoThis("start_first"); }
void MobManger::doFirstCreatTower() { firstDoThis("build_first"); }
void MobManger::doFirstCreatTowerSelf() { firstDoThis("buildself_first"); }
void MobManger::doFirstUpgradeTower() { firstDoThis("gradeup_first"); }
void MobManger::doFirstDestroyTower() { firstDoThis("remove_first"); }
void MobManger::doFirstUseCrazyItem() { firstDoThis("boost_first"); }
void MobManger::doFirstUseCrazyItemSelf() { firstDoThis("boostself_first"); }
void MobManger::doFirstWinGame() { firstDoThis("stageclear_first"); }
void MobManger::doFirstDropTower() { firstDoThis("block_first"); }
void MobManger::doFirstAheadMonster() { firstDoThis("early_first"); }
void MobManger::doFirstEnterBossLevel() { firstDoThis("boss_first"); }
void MobManger::doFirstEnterAchievement() { firstDoThis("award_first"); }
// The event name is spelt this way on the analytics side.
void MobManger::doFirstEnterShop() { firstDoThis("shop_fist"); }
void MobManger::doFirstUseSkill(int skill) { firstDoThisNumbered("use_item", skill); }
void MobManger::doFirstGuideUseSkill(int skill) { firstDoThisNumbered("teach_item", skill); }
void MobManger::doOpenBox(int box) { firstDoThisNumbered("prize_box", box); }
void MobManger::doFirstGetDailyReward(int day) { firstDoThisNumbered("prize_day", day); }

// Skips firstDoThis(), so no flag is kept. The temporary string lives until the call returns, and
// onEvent() makes its own copy.
void MobManger::doPressBuyItem(int id) { MyJniHelper::onEvent(("charge" + std::to_string(id)).c_str()); }
