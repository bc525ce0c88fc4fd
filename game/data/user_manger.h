#pragma once
// The player's profile: diamonds, crazy items, hearts and their regeneration
// clock, stars per level, level flags, opened gift boxes, guides already
// shown, unlocked props, free skill charges, daily-reward bookkeeping, the
// music switch and the two pets bought for good. Everything persistent lives
// in the engine's settings store with every key and every value enciphered
// (RC4 with the game's key, then Base64), and is written through at once.
// Gold and crazy items of the running battle live only in memory.

#include <string>

class UserManger {
 public:
  static constexpr int kMaxHearts = 5;
  static constexpr int kSecondsPerHeart = 1200;
  static constexpr int kMaxCrazyItems = 9;
  // Levels 0 to 42 make up the world map.
  static constexpr int kLevelCount = 43;

  // The singleton, created on first call from the settings store the host
  // has opened.
  static UserManger* shareUserManger();
  virtual ~UserManger() = default;

  // Deciphers the content of a configuration file (RC4 + Base64).
  static std::string InvCipherFile(std::string content);

  // Reads the profile again from the settings store, as at construction
  // (after the host opened another store).
  void loadFromStore();

  // Generic enciphered access. Booleans are stored as the key text followed
  // by "true" or "false", so a value copied from another key reads false.
  void setKeyValue(std::string key, std::string value);
  void setKeyValueInt(std::string key, int value);
  void setKeyValueBool(std::string key, bool value);
  std::string getKeyValueString(std::string key, std::string defaultText);
  int getKeyValueInt(std::string key, int defaultValue);
  bool getKeyValuebool(std::string key, bool defaultValue);

  // Counters. Gold and crazy items of the running battle are never stored;
  // diamonds and crazy items owned are stored at every change.
  void initlocationMoneyAndCrazyItem(int money, int locCrazyItem);
  void updateMoney(int delta);
  void updateLoctaionCrazyItem(int delta);
  void updateDiamond(int delta);
  void updateCrazyItem(int delta);
  int getMoney() const { return money; }
  int getLocCrazyItem() const { return locCrazyItem; }
  // 0: stored diamonds, 1: stored crazy items, any other id 10000.
  int getItemCountByID(int id);
  // True when the in-memory counters no longer match their check values,
  // i.e. something outside the game altered the process memory.
  bool checkGameUserInfoErr();

  // Hearts: at most 5, one back every 1200 s counted from heartTime.
  int getLoveingheartCount();
  void costLovingHeart(int count, bool useNow);
  void setLovingHeartCount(int count);
  void setLovingHearTime(int seconds);
  // Steps the stored hearts the way the live countdowns do: one heart for
  // each full period that has run out before `now`, each moving the heart
  // time on by one period, stopping at five. Returns the seconds left until
  // the next heart.
  int creditElapsedHearts(int now);
  void setInGame(bool inGame);
  bool inGame();

  // Levels: stars are -1 while a level is locked, else the best 0 to 3.
  int getLevelOpenStars(int level);
  void setLevelOpenStars(int level, int stars);
  int getLastOpenLevel();
  int getTotleStars();
  void setPassLevel(int level);
  bool isPassLevelBefore(int level);
  bool is10heartLife(int level);
  void set10heartLeif(int level, int lives);

  // Flags and small records.
  void setBoxOpen(int box, bool open);
  bool boxHaveOpen(int box);
  void setNeedShowGuide(int guide, bool need);
  bool isNeedShowGuide(int guide);
  void setPropOpen(int prop);
  bool getPropOpen(int prop);
  void setFirstUseSkill(int skill, int charges);
  // The free charges left for the skill.
  int isFirstUseSkill(int skill);
  void setDailyRewardTime(int seconds);
  int getDailyRewardTime();
  void setDailyRewardDays(int days);
  int getDailyRewardDays();
  void setShowTwitterToday();
  bool showTwitterToday();
  void setMusicOn(bool on);
  bool ismusicOn();
  void setForeverSkeleton(bool owned);
  bool isForeverSkeleton();
  void setForeverMermaid(bool owned);
  bool isForeverMermaid();

  // Sum of the points of every completed achievement; defined with the
  // achievements, which own that list.
  int getcurAchievementPoint();

  // The hearts as last counted, and the start of the current regeneration
  // period (seconds since the epoch); the world map steps both itself.
  int heartCount = kMaxHearts;
  int heartTime = 0;

 private:
  UserManger();
  bool hasKeyValue(const std::string& key);
  void recomputeChecks();
  int walletCheckOf() const;
  int battleCheckOf() const;

  int money = 0;
  int diamond = 0;
  int crazyItem = 0;
  int locCrazyItem = 0;
  int walletCheck = 0;  // covers diamond with crazyItem
  int battleCheck = 0;  // covers money with locCrazyItem
  unsigned checkSalt = 0;
};
