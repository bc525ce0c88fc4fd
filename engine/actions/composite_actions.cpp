/*
 * Drives inner actions from the time of an outer one: in order, side by side, or over and over.
 * Sequence, Spawn and Repeat turn their progress t back into seconds and hand each inner action
 * its own progress from 0 to 1, while RepeatForever has no length and adds up frame times itself.
 * An inner action goes through start, updates, a last update(1) and stop. Flags record which ones
 * are running, so that stopping a composite halfway stops just those. Since an inner action may
 * stop its composite, target_ is checked again after each finishing update.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>

#include "engine/core/scheduler.h"

namespace engine {

namespace {

std::vector<RefPtr<FiniteTimeAction>> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> kept;
  for (FiniteTimeAction* action : actions) {
    if (action) kept.emplace_back(action);
  }
  return kept;
}

std::vector<FiniteTimeAction*> clonesOf(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<FiniteTimeAction*> clones;
  for (const auto& action : actions) clones.push_back(action->clone());
  return clones;
}

// The clamp absorbs rounding, such as a time a hair below the start of a run.
float progress(float time, float duration) { return std::clamp(time / duration, 0.0f, 1.0f); }

}  // namespace

// Sequence ----------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return makeAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  actions_ = withoutNulls(actions);
  float end = 0;
  for (const auto& action : actions_) {
    end += action->duration();
    // Durations 1, 2 and 0.5 give the ends 1, 3 and 3.5.
    ends_.push_back(end);
  }
  return initWithDuration(end);
}

void Sequence::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

// Finishes every action whose time is up, in order, then moves the one now
// running to its own progress. Each action starts only when the previous
// one is done, so it sees the node as that one left it. At t = 1 the time
// is the whole duration, which reaches every end.
void Sequence::update(float t) {
  float now = t * duration_;
  // With durations 1 and 2, a frame at 2 s finishes the first action, starts the second and gives
  // it (2 - 1) / 2 = 0.5.
  while (current_ < actions_.size()) {
    FiniteTimeAction* action = actions_[current_].get();
    if (!currentStarted_) {
      action->startWithTarget(target_);
      currentStarted_ = true;
    }
    if (!timeReached(now, ends_[current_])) {
      float begin = current_ == 0 ? 0 : ends_[current_ - 1];
      action->update(progress(now - begin, action->duration()));
      return;
    }
    // currentStarted_ is still true during this call, so a stop() of the sequence from inside it
    // also stops the inner action.
    action->update(1);
    if (!target_) return;  // the action stopped this sequence
    // Cleared before the inner stop, so a stop() of the sequence made from there cannot stop the
    // same action twice.
    currentStarted_ = false;
    action->stop();
    ++current_;
  }
}

void Sequence::stop() {
  if (currentStarted_) {
    currentStarted_ = false;
    actions_[current_]->stop();
  }
  IntervalAction::stop();
}

Sequence* Sequence::clone() const { return create(clonesOf(actions_)); }

// Spawn -------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return makeAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  actions_ = withoutNulls(actions);
  finished_.assign(actions_.size(), true);  // nothing runs before the start
  float longest = 0;
  for (const auto& action : actions_) longest = std::max(longest, action->duration());
  return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  // All of them start before any is updated, so each sees the node as it was before the spawn
  // changed it.
  for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::update(float t) {
  float now = t * duration_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* action = actions_[i].get();
    // With durations 1 and 2, a frame at 1.5 s gives the first action its update(1) and the second
    // 0.75; later frames skip the first.
    bool finishing = timeReached(now, action->duration());
    action->update(finishing ? 1 : progress(now, action->duration()));
    if (!target_) return;  // the action stopped this spawn
    if (finishing) {
      finished_[i] = true;
      action->stop();
    }
  }
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    // Marked before the call, so a nested stop() passes over this action.
    finished_[i] = true;
    actions_[i]->stop();
  }
  IntervalAction::stop();
}

Spawn* Spawn::clone() const { return create(clonesOf(actions_)); }

// Repeat ------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return makeAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action || times == 0) return false;
  inner_ = action;
  times_ = times;
  return initWithDuration(action->duration() * times);
}

void Repeat::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  completed_ = 0;
  inner_->startWithTarget(target);
  innerRunning_ = true;
}

void Repeat::update(float t) {
  float runLength = inner_->duration();
  float now = t * duration_;
  while (completed_ < times_) {
    // With a run of 0.5 s, a frame at 1.2 s completes the runs ending at 0.5 and 1.0, then gives
    // the third (1.2 - 1.0) / 0.5 = 0.4.
    if (!timeReached(now, (completed_ + 1) * runLength)) {
      inner_->update(progress(now - completed_ * runLength, runLength));
      return;
    }
    inner_->update(1);
    if (!target_) return;  // the inner action stopped this repeat
    innerRunning_ = false;
    inner_->stop();
    // After the last run the inner action stays stopped, so a later stop() of the repeat does not
    // stop it again.
    if (++completed_ < times_) {
      inner_->startWithTarget(target_);
      innerRunning_ = true;
    }
  }
}

void Repeat::stop() {
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  IntervalAction::stop();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

// RepeatForever -----------------------------------------------------------------

RepeatForever* RepeatForever::create(IntervalAction* action) {
  return makeAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(IntervalAction* action) {
  if (!action) return false;
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  inner_->startWithTarget(target);
  innerRunning_ = true;
}

void RepeatForever::step(float dt) {
  float runLength = inner_->duration();
  elapsed_ += dt;
  for (unsigned runs = 0; timeReached(elapsed_, runLength);) {
    inner_->update(1);
    if (!target_) return;  // the inner action stopped this loop
    innerRunning_ = false;
    inner_->stop();
    // The overshoot is kept: with a run of 0.4 s, 0.55 s elapsed leaves 0.15 s, and the new run
    // goes straight to 0.375.
    elapsed_ -= runLength;
    inner_->startWithTarget(target_);
    innerRunning_ = true;
    if (++runs == kMaxRunsPerStep) {
      elapsed_ = 0;
      break;
    }
  }
  // The inner action may stop this loop here too, but nothing after this call uses the target.
  inner_->update(progress(elapsed_, runLength));
}

void RepeatForever::stop() {
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  Action::stop();
}

// The inner action is cloned as well, so the copy shares no running state with this one.
RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

}  // namespace engine
