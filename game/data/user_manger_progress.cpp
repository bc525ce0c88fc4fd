// Progress on the world map (stars, won levels, the ten-lives record) and the
// profile's small flags and records.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "game/data/user_manger.h"

namespace {

constexpr int kLockedStars = -1;
constexpr int kMaxStars = 3;
constexpr int kSecondsPerDay = 86400;

// The plain key text: the pattern with the number in place of "%d".
std::string keyOf(const char* pattern, int number) {
  char key[64];
  std::snprintf(key, sizeof key, pattern, number);
  return key;
}

int today() { return static_cast<int>(engine::Clock::instance().now() / kSecondsPerDay); }

// These guides are shown on every visit, whatever the profile says.
bool isAlwaysShownGuide(int guide) {
  return guide == 2 || guide == 4 || guide == 7 || guide == 13;
}

}  // namespace

int UserManger::getLevelOpenStars(int level) {
  std::string key = keyOf("level_%d_open_stars", level);
  int stored = getKeyValueInt(key, kLockedStars);
  int stars = std::clamp(stored, kLockedStars, kMaxStars);
  if (stars != stored) {
    engine::logf("profile: \"%s\" holds %d stars; reading %d", key.c_str(), stored, stars);
  }
  // The first level is always open.
  if (level == 0 && stars < 0) {
    setLevelOpenStars(0, 0);
    stars = 0;
  }
  return stars;
}

void UserManger::setLevelOpenStars(int level, int stars) {
  setKeyValueInt(keyOf("level_%d_open_stars", level), stars);
}

int UserManger::getLastOpenLevel() {
  for (int level = 0; level < kLevelCount; ++level) {
    if (getLevelOpenStars(level) == kLockedStars) return level - 1;
  }
  return kLevelCount - 1;
}

// The stars-needed thresholds of level.dat are set against this sum, in
// which every level not open yet counts -1 (a fresh profile totals -41). The
// last level never gates another, so it is left out.
int UserManger::getTotleStars() {
  int total = 0;
  for (int level = 0; level < kLevelCount - 1; ++level) total += getLevelOpenStars(level);
  return total;
}

void UserManger::setPassLevel(int level) { setKeyValueBool(keyOf("pass_level_%d", level), true); }

bool UserManger::isPassLevelBefore(int level) {
  return getKeyValuebool(keyOf("pass_level_%d", level), false);
}

bool UserManger::is10heartLife(int level) {
  return getKeyValuebool(keyOf("heart_num_level_%d", level), false);
}

// Once a level has been won with ten lives left, the record stays.
void UserManger::set10heartLeif(int level, int lives) {
  if (is10heartLife(level)) return;
  setKeyValueBool(keyOf("heart_num_level_%d", level), lives >= 10);
}

void UserManger::setBoxOpen(int box, bool open) {
  setKeyValueBool(keyOf("box_%d_open", box), open);
}

bool UserManger::boxHaveOpen(int box) { return getKeyValuebool(keyOf("box_%d_open", box), false); }

void UserManger::setNeedShowGuide(int guide, bool need) {
  setKeyValueBool(keyOf("guide_%d_need", guide), need);
}

bool UserManger::isNeedShowGuide(int guide) {
  if (isAlwaysShownGuide(guide)) return true;
  return getKeyValuebool(keyOf("guide_%d_need", guide), true);
}

void UserManger::setPropOpen(int prop) { setKeyValueBool(keyOf("prop_%d_open", prop), true); }

bool UserManger::getPropOpen(int prop) {
  return getKeyValuebool(keyOf("prop_%d_open", prop), false);
}

void UserManger::setFirstUseSkill(int skill, int charges) {
  setKeyValueInt(keyOf("first_use_skill_%d", skill), charges);
}

int UserManger::isFirstUseSkill(int skill) {
  return getKeyValueInt(keyOf("first_use_skill_%d", skill), 1);
}

void UserManger::setDailyRewardTime(int seconds) { setKeyValueInt("daily_reward_get", seconds); }

int UserManger::getDailyRewardTime() { return getKeyValueInt("daily_reward_get", 0); }

void UserManger::setDailyRewardDays(int days) { setKeyValueInt("daily_reward_day", days); }

int UserManger::getDailyRewardDays() { return getKeyValueInt("daily_reward_day", 0); }

void UserManger::setShowTwitterToday() { setKeyValueInt("ShowTwitterToday", today()); }

bool UserManger::showTwitterToday() { return getKeyValueInt("ShowTwitterToday", 0) != today(); }

void UserManger::setMusicOn(bool on) { setKeyValueBool("music_on", on); }

bool UserManger::ismusicOn() { return getKeyValuebool("music_on", true); }

void UserManger::setForeverSkeleton(bool owned) { setKeyValueBool("foreverSkeleton", owned); }

bool UserManger::isForeverSkeleton() { return getKeyValuebool("foreverSkeleton", false); }

void UserManger::setForeverMermaid(bool owned) { setKeyValueBool("foreverMermaid", owned); }

bool UserManger::isForeverMermaid() { return getKeyValuebool("foreverMermaid", false); }
