/*
 * Runs per-frame updates, then timers, handing them frame time multiplied by the time scale.
 * Removal only sets a flag; compact erases flagged entries and sorts updates, at once when idle or
 * after the loops when a frame is in progress, so list indexes hold while callbacks schedule or
 * cancel. Targets are only compared by address, so an entry can outlive its target until it is
 * unscheduled.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback) {
  unscheduleUpdate(target);
  updates_.push_back(std::make_shared<UpdateEntry>(
      UpdateEntry{target, priority, nextOrder_++, std::move(callback)}));
  needsCompact_ = true;  // re-sorts by priority
  if (!updating_) compact();
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto& e : updates_) {
    if (e->target == target && !e->removed) {
      e->removed = true;
      needsCompact_ = true;
    }
  }
  if (!updating_) compact();
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback,
                         float interval, unsigned repeat, float delay) {
  // During a frame the replaced timer stays listed beside the new one, so lookups must test
  // removed as well as the key.
  unschedule(target, key);
  timers_.push_back(std::make_shared<Timer>(
      Timer{target, key, std::move(callback), interval, delay, repeat}));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
  for (auto& t : timers_) {
    if (!t->removed && t->target == target && t->key == key) {
      t->removed = true;
      needsCompact_ = true;
    }
  }
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
    return !t->removed && t->target == target && t->key == key;
  });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  auto mark = [this, target](auto& entries) {
    for (auto& e : entries) {
      if (e->target == target && !e->removed) e->removed = needsCompact_ = true;
    }
  };
  mark(timers_);
  mark(updates_);
  // The pause is forgotten too, so entries scheduled later for this address start unpaused.
  paused_.erase(target);
  if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
  for (auto& t : timers_) t->removed = true;
  for (auto& e : updates_) e->removed = true;
  paused_.clear();
  needsCompact_ = true;
  if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) { paused_.insert(target); }
void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return paused_.count(target) != 0; }

// Advances a timer by dt. Returns the time to hand its callback when it is
// due this frame, or a negative number when it is not.
float Scheduler::advance(Timer& timer, float dt) {
  timer.elapsed += dt;
  bool first = timer.timesFired == 0;
  float due = first && timer.delay > 0 ? timer.delay : timer.interval;
  if (!timeReached(timer.elapsed, due)) return -1;
  // With interval 0, time left over from the delay would inflate the second call: delay 1 and
  // steps of 0.4 fire at 1.2 and leave 0.2, yet the next call gets 0.4, not 0.6.
  float handed = timer.interval == 0 && !first ? dt : timer.elapsed;
  timer.elapsed = due > 0 ? timer.elapsed - due : 0;
  // A timer that fell far behind fires once and drops the backlog.
  if (timer.interval > 0 && timer.elapsed > timer.interval) timer.elapsed = 0;
  ++timer.timesFired;
  // Repeat 2 gives three firings. The flag is set before the last callback runs, so that callback
  // can schedule the same key afresh.
  if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) timer.removed = true;
  return handed;
}

void Scheduler::update(float dt) {
  // Scaled once, so a callback that changes the time scale affects the next frame.
  dt *= timeScale_;
  updating_ = true;
  // Entries added during this frame, by updates or timers, start next frame.
  size_t updateCount = updates_.size();
  size_t timerCount = timers_.size();
  for (size_t i = 0; i < updateCount; ++i) {
    // A local copy, since a callback that adds an entry may reallocate the vector.
    std::shared_ptr<UpdateEntry> entry = updates_[i];
    if (entry->removed || paused_.count(entry->target)) continue;
    entry->callback(dt);
  }
  for (size_t i = 0; i < timerCount; ++i) {
    std::shared_ptr<Timer> timer = timers_[i];
    // Skipped before advance, so a paused timer gathers no time.
    if (timer->removed || paused_.count(timer->target)) continue;
    float handed = advance(*timer, dt);
    if (timer->removed) needsCompact_ = true;
    if (handed >= 0) timer->callback(handed);
  }
  updating_ = false;
  compact();
}

void Scheduler::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(updates_, [](const auto& e) { return e->removed; });
  // Registration numbers are unique: the order is total, a plain sort needs no buffer.
  std::sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
  // Erasing keeps the timers in scheduling order, which is their firing order within a frame.
  std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

}  // namespace engine
