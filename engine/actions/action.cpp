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
  if (paused) setPaused(target, true);
  uint64_t serial = nextSerial_++;
  entries_.push_back({serial, target, action, target->actionsPaused_});
  target->actionSerials_.push_back(serial);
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
  std::erase(entry.target->actionSerials_, entry.serial);
}

// Releasing the target last may destroy it, which removes its other actions.
void ActionManager::letGo(Entry& entry) {
  Action* action = std::exchange(entry.action, nullptr);
  Node* target = std::exchange(entry.target, nullptr);
  if (action) action->release();
  if (target) target->release();
}

std::vector<uint64_t> ActionManager::takeBuffer() {
  if (spareBuffers_.empty()) return {};
  std::vector<uint64_t> buffer = std::move(spareBuffers_.back());
  spareBuffers_.pop_back();
  return buffer;
}

void ActionManager::giveBack(std::vector<uint64_t> buffer) {
  buffer.clear();
  spareBuffers_.push_back(std::move(buffer));
}

void ActionManager::removeSerials(const std::vector<uint64_t>& serials) {
  std::vector<uint64_t> removing = takeBuffer();
  for (uint64_t serial : serials) {
    Entry* e = find(serial);
    if (!e || e->removed) continue;
    forget(*e);
    removing.push_back(serial);
  }
  // Looked up again each time: a stop() may add or remove actions itself.
  for (uint64_t serial : removing) {
    if (Entry* e = find(serial); e && e->action) e->action->stop();
  }
  if (!updating_) {
    for (uint64_t serial : removing) {
      if (Entry* e = find(serial)) letGo(*e);
    }
  }
  giveBack(std::move(removing));
}

void ActionManager::removeOne(uint64_t serial) {
  std::vector<uint64_t> one = takeBuffer();
  one.push_back(serial);
  removeSerials(one);
  giveBack(std::move(one));
}

// Rare (widgets stopping what they started): a walk of the whole list,
// comparing addresses only.
void ActionManager::removeAction(Action* action) {
  auto live = std::find_if(entries_.begin(), entries_.end(),
                           [action](const Entry& e) { return !e.removed && e.action == action; });
  if (live != entries_.end()) removeOne(live->serial);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (uint64_t serial : target->actionSerials_) {
    if (find(serial)->action->tag() == tag) return removeOne(serial);
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  target->actionsPaused_ = false;
  if (target->actionSerials_.empty()) return;
  // Copied out, so the node keeps its list's room for the actions it runs next.
  std::vector<uint64_t> serials = takeBuffer();
  serials.assign(target->actionSerials_.begin(), target->actionSerials_.end());
  target->actionSerials_.clear();
  removeSerials(serials);
  giveBack(std::move(serials));
}

void ActionManager::removeAll() {
  std::vector<uint64_t> serials = takeBuffer();
  for (const Entry& e : entries_) {
    if (!e.removed) {
      e.target->actionsPaused_ = false;
      serials.push_back(e.serial);
    }
  }
  removeSerials(serials);
  giveBack(std::move(serials));
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
  for (uint64_t serial : target->actionSerials_) {
    Action* action = find(serial)->action;
    if (action->tag() == tag) return action;
  }
  return nullptr;
}

size_t ActionManager::runningActionCount(const Node* target) const { return target->actionSerials_.size(); }

void ActionManager::pauseTarget(Node* target) { setPaused(target, true); }
void ActionManager::resumeTarget(Node* target) { setPaused(target, false); }

// The pause is copied into the target's entries, so the frame's step does not
// have to visit every target to see whether it waits.
void ActionManager::setPaused(Node* target, bool paused) {
  if (target->actionsPaused_ == paused) return;
  target->actionsPaused_ = paused;
  for (uint64_t serial : target->actionSerials_) find(serial)->paused = paused;
}
bool ActionManager::isTargetPaused(const Node* target) const { return target->actionsPaused_; }

void ActionManager::update(float dt) {
  updating_ = true;
  // Actions started during this frame take their first step next frame.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].removed || entries_[i].paused) continue;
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
