#include "engine/actions/action.h"

#include <algorithm>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/scheduler.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }
void Action::stop() { target_ = nullptr; }

bool IntervalAction::initWithDuration(float duration) {
  // A zero length would divide by zero; a tiny one finishes on the first step.
  duration_ = duration > 0 ? duration : 1e-6f;
  return true;
}

void IntervalAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

void IntervalAction::step(float dt) {
  elapsed_ += dt;
  // Marked before the last update, so the action reads as done from inside
  // a call-back it fires on its way out.
  done_ = timeReached(elapsed_, duration_);
  update(done_ ? 1 : std::clamp(elapsed_ / duration_, 0.0f, 1.0f));
}

void InstantAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void InstantAction::step(float) {
  done_ = true;
  update(1);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  action->retain();
  target->retain();
  if (paused) paused_.insert(target);
  uint64_t serial = nextSerial_++;
  entries_.push_back({serial, target, action});
  byTarget_[target].push_back(serial);
  ++byAction_.try_emplace(action, Started{serial, 0}).first->second.live;
  action->startWithTarget(target);
}

ActionManager::Entry* ActionManager::find(uint64_t serial) {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), serial,
                             [](const Entry& e, uint64_t s) { return e.serial < s; });
  return at != entries_.end() && at->serial == serial ? &*at : nullptr;
}

const ActionManager::Entry* ActionManager::find(uint64_t serial) const {
  return const_cast<ActionManager*>(this)->find(serial);
}

// Takes the entry off its target's list; the entry itself stays until compacted.
void ActionManager::forget(Entry& entry) {
  entry.removed = true;
  ++removedCount_;
  forgetStart(entry);
  auto listed = byTarget_.find(entry.target);
  if (listed == byTarget_.end()) return;
  std::erase(listed->second, entry.serial);
  if (listed->second.empty()) byTarget_.erase(listed);
}

// An action added more than once (rare) passes its lookup on to its next live entry.
void ActionManager::forgetStart(const Entry& entry) {
  auto started = byAction_.find(entry.action);
  if (started == byAction_.end()) return;
  if (--started->second.live == 0) {
    byAction_.erase(started);
    return;
  }
  if (started->second.serial != entry.serial) return;
  auto next = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.serial > entry.serial && !e.removed && e.action == entry.action;
  });
  if (next != entries_.end()) started->second.serial = next->serial;
}

// Releasing the target last may destroy it, which removes its other actions.
void ActionManager::letGo(Entry& entry) {
  Action* action = std::exchange(entry.action, nullptr);
  Node* target = std::exchange(entry.target, nullptr);
  if (action) action->release();
  if (target) target->release();
}

void ActionManager::removeSerials(std::vector<uint64_t> serials) {
  std::erase_if(serials, [this](uint64_t serial) {
    Entry* e = find(serial);
    if (!e || e->removed) return true;
    forget(*e);
    return false;
  });
  // Looked up again each time: a stop() may add or remove actions itself.
  for (uint64_t serial : serials) {
    if (Entry* e = find(serial); e && e->action) e->action->stop();
  }
  if (updating_) return;
  for (uint64_t serial : serials) {
    if (Entry* e = find(serial)) letGo(*e);
  }
}

// Looked up by its address alone: a caller may hand in an action that has
// already finished and gone.
void ActionManager::removeAction(Action* action) {
  auto started = byAction_.find(action);
  if (started != byAction_.end()) removeSerials({started->second.serial});
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  auto listed = byTarget_.find(target);
  if (listed == byTarget_.end()) return;
  for (uint64_t serial : listed->second) {
    if (find(serial)->action->tag() == tag) return removeSerials({serial});
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  paused_.erase(target);
  auto listed = byTarget_.find(target);
  if (listed == byTarget_.end()) return;
  std::vector<uint64_t> serials = std::move(listed->second);
  byTarget_.erase(listed);
  removeSerials(std::move(serials));
}

void ActionManager::removeAll() {
  paused_.clear();
  std::vector<uint64_t> serials;
  for (const Entry& e : entries_) {
    if (!e.removed) serials.push_back(e.serial);
  }
  removeSerials(std::move(serials));
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
  auto listed = byTarget_.find(target);
  if (listed == byTarget_.end()) return nullptr;
  for (uint64_t serial : listed->second) {
    Action* action = find(serial)->action;
    if (action->tag() == tag) return action;
  }
  return nullptr;
}

size_t ActionManager::runningActionCount(const Node* target) const {
  auto listed = byTarget_.find(target);
  return listed == byTarget_.end() ? 0 : listed->second.size();
}

void ActionManager::forgetTarget(const Node* target) { paused_.erase(target); }

void ActionManager::pauseTarget(const Node* target) { paused_.insert(target); }
void ActionManager::resumeTarget(const Node* target) { paused_.erase(target); }
bool ActionManager::isTargetPaused(const Node* target) const { return paused_.count(target) != 0; }

void ActionManager::update(float dt) {
  updating_ = true;
  // Actions started during this frame take their first step next frame.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].removed || paused_.count(entries_[i].target)) continue;
    Action* action = entries_[i].action;
    action->step(dt);
    // The step may have added entries (reallocating) or removed this one.
    if (!entries_[i].removed && action->isDone()) {
      forget(entries_[i]);
      action->stop();
    }
  }
  updating_ = false;
  if (removedCount_ > 0) compact();
}

// Drops removed entries and lets go of those still held, in the order they
// were started, once the list is consistent again.
void ActionManager::compact() {
  std::vector<Entry> leaving;
  leaving.swap(leaving_);  // a release may come back here
  for (const Entry& e : entries_) {
    if (e.removed && e.action) leaving.push_back(e);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  removedCount_ = 0;
  for (Entry& e : leaving) letGo(e);
  leaving.clear();
  if (leaving_.capacity() < leaving.capacity()) leaving_.swap(leaving);
}

}  // namespace engine
