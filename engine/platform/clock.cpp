#include "engine/platform/clock.h"

#include <chrono>

namespace engine {

namespace {

int64_t systemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock& Clock::instance() {
  static Clock clock;
  return clock;
}

// The reading is a base plus offset_: the running system time, or the
// system time captured when the clock was frozen.
int64_t Clock::now() const { return (frozen_ ? frozenAt_ : systemSeconds()) + offset_; }

void Clock::setNow(int64_t epochSeconds) {
  offset_ = epochSeconds - (frozen_ ? frozenAt_ : systemSeconds());
}

void Clock::setFrozen(bool frozen) {
  if (frozen == frozen_) return;
  // Keep the reading continuous across the switch.
  int64_t reading = now();
  frozen_ = frozen;
  frozenAt_ = systemSeconds();
  setNow(reading);
}

}  // namespace engine
