#include "engine/actions/action.h"

#include <algorithm>

#include "engine/core/node.h"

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
  firstTick_ = true;
}

void IntervalAction::step(float dt) {
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  float t = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
  update(t);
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
  entries_.push_back({target, action, paused});
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  for (auto& e : entries_) {
    if (e.action == action && !e.removed) e.removed = true;
  }
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  for (auto& e : entries_) {
    if (!e.removed && e.target == target && e.action->tag() == tag) {
      e.removed = true;
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  for (auto& e : entries_) {
    if (e.target == target) e.removed = true;
  }
  if (!updating_) compact();
}

void ActionManager::removeAll() {
  for (auto& e : entries_) e.removed = true;
  if (!updating_) compact();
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

void ActionManager::pauseTarget(const Node* target) {
  for (auto& e : entries_) {
    if (e.target == target) e.paused = true;
  }
}

void ActionManager::resumeTarget(const Node* target) {
  for (auto& e : entries_) {
    if (e.target == target) e.paused = false;
  }
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Actions started during this frame take their first step next frame.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].removed || entries_[i].paused) continue;
    Action* action = entries_[i].action;
    action->step(dt);
    // The step may have added entries (reallocating) or removed this one.
    if (!entries_[i].removed && action->isDone()) entries_[i].removed = true;
  }
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  std::vector<Entry> finished;
  auto live = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !e.removed; });
  finished.assign(live, entries_.end());
  entries_.erase(live, entries_.end());
  // Stop and release after the list is consistent: stop() and the release of
  // the target may start or remove other actions.
  for (auto& e : finished) {
    e.action->stop();
    e.action->release();
    e.target->release();
  }
}

}  // namespace engine
