#pragma once
// Analytics events and advertising hooks. Level, shop and reward events go to
// the Java analytics class; first-time events are sent once per installation,
// remembered in the settings store under the event name itself as a plain
// boolean (true, the default, means "not sent yet"). The advertising and
// sharing hooks here have nothing behind them on the Java side and return
// at once; callers still call them at the moments their names say.

#include <string>

class MobManger {
 public:
  MobManger() = delete;

  static void showFeedback();

  // Level numbers travel as decimal text; prices are whole diamonds.
  static void startLevel(int level);
  static void finishLevel(int level);
  static void failLevel(int level);
  static void buy(std::string item, int amount, double price);
  static void use(std::string item, int amount, double price);
  static void bonus(int amount, int source);

  // Sends onEvent(eventName) unless it was sent before on this installation.
  static void firstDoThis(const std::string& eventName);

  static void doFirstEnterBigMap();
  static void doFirstPressLevel();
  static void doFirstBeginPlayGame();
  static void doFirstCreatTower();
  static void doFirstCreatTowerSelf();
  static void doFirstUpgradeTower();
  static void doFirstDestroyTower();
  static void doFirstUseCrazyItem();
  static void doFirstUseCrazyItemSelf();
  static void doFirstWinGame();
  static void doFirstDropTower();
  static void doFirstAheadMonster();
  static void doFirstEnterBossLevel();
  static void doFirstEnterAchievement();
  static void doFirstEnterShop();
  static void doFirstUseSkill(int skill);
  static void doFirstGuideUseSkill(int skill);
  static void doOpenBox(int box);
  static void doFirstGetDailyReward(int day);
  // Sent at every press, not only the first.
  static void doPressBuyItem(int id);

  static void showLoginIconAds() {}
  static void hideLoginIconAds() {}
  static void showMenuIconAds() {}
  static void hideMenuIconAds() {}
  static void showBannerAds() {}
  static void showHourAds() {}
  static void hideHourAds() {}
  static void showAppliPromo() {}
  static void hideAppliPromo() {}
  static void showDialogAds() {}
  static void showRestultAds() {}
  static void hideRestultAds() {}
  static void showTweetSheet() {}
  static void showAppirater() {}
  static void saveTwitterGameScreenshot() {}
  static void shareTwitterGameScreenshot() {}
  static void beginLogPageView(const std::string& page) {}
  static void endLogPageView(const std::string& page) {}
  static void doWinGameStatus(int level, int crazyItemsUsed, int propsUsed, int earlyCalls) {}
};
