#pragma once
// Per-frame updates and timers, keyed by target. Targets are opaque
// pointers; pausing a target freezes all of its updates and timers.
// Entries may be added or removed from inside callbacks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// Frame times are sums of float steps, so 60 steps of 1/60 s can come to a
// hair under 1 s. A deadline counts as reached within this margin: a 1 s
// timer or action at 60 frames a second ends on frame 60, not 61. Only a
// deadline within a tenth of a millisecond after a frame moves to that frame.
inline constexpr float kTimeTolerance = 1e-4f;
inline bool timeReached(float elapsed, float deadline) {
  return elapsed >= deadline - kTimeTolerance;
}

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = 0xffffffffu;

  // Runs callback(dt) once per frame; lower priorities run first, equal
  // priorities in order of registration. One update per target.
  void scheduleUpdate(const void* target, int priority, Callback callback);
  void unscheduleUpdate(const void* target);

  // A timer that first fires after `delay` (or `interval` when delay is 0),
  // then every `interval` seconds, `repeat` more times. interval 0 fires
  // every frame. Scheduling an existing key again replaces that timer.
  // A timer fires at most once per frame: one that fell more than an
  // interval behind fires once and drops the backlog.
  void schedule(const void* target, const std::string& key, Callback callback, float interval,
                unsigned repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(const void* target, const std::string& key, Callback callback, float delay) {
    schedule(target, key, std::move(callback), 0, 0, delay);
  }
  void unschedule(const void* target, const std::string& key);
  bool isScheduled(const void* target, const std::string& key) const;
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  // Scales every dt handed to callbacks (1 = real time).
  void setTimeScale(float s) { timeScale_ = s; }
  float timeScale() const { return timeScale_; }

  void update(float dt);

 private:
  struct UpdateEntry {
    const void* target;
    int priority;
    uint64_t order;
    Callback callback;
    bool removed = false;
  };
  struct Timer {
    const void* target;
    std::string key;
    Callback callback;
    float interval, delay;
    unsigned repeat;
    float elapsed = 0;
    unsigned timesFired = 0;
    bool removed = false;
  };

  void compact();
  static float advance(Timer& timer, float dt);

  // Held by shared pointer so that callbacks may schedule and unschedule
  // freely: a removed entry stays alive until the frame's iteration is over.
  std::vector<std::shared_ptr<UpdateEntry>> updates_;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::unordered_set<const void*> paused_;
  uint64_t nextOrder_ = 0;
  bool updating_ = false;
  bool needsCompact_ = false;
  float timeScale_ = 1;
};

}  // namespace engine
