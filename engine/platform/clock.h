#pragma once
// Wall-clock time in whole seconds since the Unix epoch. The host may pin
// the clock to a chosen start and move it forward (tests, --now).

#include <cstdint>

namespace engine {

class Clock {
 public:
  static Clock& instance();
  int64_t now() const;
  // From now on the clock reads `epochSeconds` plus the real time since.
  void setNow(int64_t epochSeconds);
  void advance(int64_t seconds) { offset_ += seconds; }
  // Frozen clocks only move through advance() (headless runs are repeatable).
  void setFrozen(bool frozen);

 private:
  int64_t offset_ = 0;
  bool frozen_ = false;
  int64_t frozenAt_ = 0;
};

}  // namespace engine
