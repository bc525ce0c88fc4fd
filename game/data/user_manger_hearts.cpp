// Hearts: at most five, one regained every 1200 seconds. The store keeps the
// count at the start of the current period ("heartLeftCount") and when that
// period began ("useHeartTime"); the hearts held now are the stored count
// plus one for every full period since.
#include <algorithm>
#include <cstdint>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "game/data/user_manger.h"

namespace {

int nowSeconds() { return static_cast<int>(engine::Clock::instance().now()); }

}  // namespace

int UserManger::getLoveingheartCount() {
  int now = nowSeconds();
  heartTime = getKeyValueInt("useHeartTime", now);
  if (heartTime > now) {
    // A period that starts in the future (the clock was set back) would hold
    // hearts back for as long; it starts now instead.
    engine::logLine("profile: \"useHeartTime\" lies in the future; restarting it now");
    setLovingHearTime(now);
  }
  int base = getKeyValueInt("heartLeftCount", kMaxHearts);
  int64_t regained = (int64_t{now} - heartTime) / kSecondsPerHeart;
  heartCount = static_cast<int>(std::clamp<int64_t>(regained + base, 0, kMaxHearts));
  if (heartCount == kMaxHearts) {
    if (base != kMaxHearts || !hasKeyValue("heartLeftCount")) setLovingHeartCount(kMaxHearts);
    if (heartTime < now || !hasKeyValue("useHeartTime")) setLovingHearTime(now);
  }
  return heartCount;
}

void UserManger::costLovingHeart(int count, bool useNow) {
  int start = useNow ? nowSeconds() : getKeyValueInt("inGameTime", -1);
  if (start < 0) start = nowSeconds();  // no level start on record
  // Bring the stored count up to date first, so that a full count is charged
  // from five rather than from a stale period.
  int held = getLoveingheartCount();
  int charge = std::clamp(count, 0, held);
  int base = getKeyValueInt("heartLeftCount", kMaxHearts);
  if (held == kMaxHearts && charge > 0) setLovingHearTime(start);
  setLovingHeartCount(base - charge);
  heartCount = held - charge;
}

int UserManger::creditElapsedHearts(int now) {
  // A count stored below zero still needs only five periods to fill up.
  int count = std::clamp(getKeyValueInt("heartLeftCount", kMaxHearts), 0, kMaxHearts);
  int64_t start = getKeyValueInt("useHeartTime", now);
  while (count < kMaxHearts && start + kSecondsPerHeart < now) {
    setLovingHeartCount(++count);
    start += kSecondsPerHeart;
    setLovingHearTime(static_cast<int>(start));
  }
  return static_cast<int>(start + kSecondsPerHeart - now);
}

void UserManger::setLovingHeartCount(int count) {
  heartCount = count;
  setKeyValueInt("heartLeftCount", count);
}

void UserManger::setLovingHearTime(int seconds) {
  heartTime = seconds;
  setKeyValueInt("useHeartTime", seconds);
}

void UserManger::setInGame(bool playing) {
  setKeyValueInt("inGameTime", playing ? nowSeconds() : -1);
}

bool UserManger::inGame() { return getKeyValueInt("inGameTime", -1) != -1; }
