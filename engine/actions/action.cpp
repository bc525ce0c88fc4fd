#include "engine/actions/action.h"

#include <algorithm>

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
  entries_.push_back({target, action});
  action->startWithTarget(target);
}

void ActionManager::removeWhere(const std::function<bool(const Entry&)>& matches, bool firstOnly) {
  // Collect first: a stop() may add or remove actions itself.
  std::vector<RefPtr<Action>> stopping;
  for (auto& e : entries_) {
    if (e.removed || !matches(e)) continue;
    e.removed = true;
    stopping.emplace_back(e.action);
    if (firstOnly) break;
  }
  for (auto& action : stopping) action->stop();
  if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
  removeWhere([action](const Entry& e) { return e.action == action; }, true);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  removeWhere([&](const Entry& e) { return e.target == target && e.action->tag() == tag; }, true);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  paused_.erase(target);
  removeWhere([target](const Entry& e) { return e.target == target; }, false);
}

void ActionManager::removeAll() {
  paused_.clear();
  removeWhere([](const Entry&) { return true; }, false);
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
  for (auto& e : entries_) {
    if (!e.removed && e.target == target && e.action->tag() == tag) return e.action;
  }
  return nullptr;
}

size_t ActionManager::runningActionCount(const Node* target) const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.removed && e.target == target; });
}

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
      entries_[i].removed = true;
      action->stop();
    }
  }
  updating_ = false;
  compact();
}

// Drops removed entries. Their actions were stopped when they were removed;
// releasing the target last may destroy it, which removes its other actions.
void ActionManager::compact() {
  std::vector<Entry> finished;
  auto live = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !e.removed; });
  finished.assign(live, entries_.end());
  entries_.erase(live, entries_.end());
  for (auto& e : finished) {
    e.action->release();
    e.target->release();
  }
}

}  // namespace engine
