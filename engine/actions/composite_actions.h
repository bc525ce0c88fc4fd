#pragma once
// Actions made of other actions: one after another (Sequence), together
// (Spawn), n times (Repeat) and forever (RepeatForever).
//
// Boundaries are exact whatever the frame length: every inner action gets
// update(1) exactly once, when its time is up, before the next one starts,
// even when one frame jumps over several of them (instant ones included).
// A composite stopped from inside one of its inner actions (a call-back that
// stops the node's actions or removes the node) goes no further, so nothing
// after that point fires. Inner actions are retained, not copied: a composite
// may be kept and run again once it has finished or been stopped.

#include <vector>

#include "engine/actions/action.h"

namespace engine {

// Runs its actions one after another; lasts the sum of their durations.
// Null entries are left out. Takes a vector or a braced list:
// Sequence::create({MoveTo::create(1, p), CallFunc::create(f)}).
class Sequence : public IntervalAction {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Sequence* clone() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<float> ends_;  // when each action is done, from the sequence's start
  size_t current_ = 0;       // the first action not yet done
  bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest. The shorter ones
// finish at their own time and leave the node alone afterwards.
// Null entries are left out.
class Spawn : public IntervalAction {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Spawn* clone() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

// Runs an action `times` times, each run to completion before the next
// starts from the node's state at that moment. create() gives null for a
// null action or zero times.
class Repeat : public IntervalAction {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Repeat* clone() const override;

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned completed_ = 0;
  bool innerRunning_ = false;
};

// Runs an interval action over and over until stopped; never done. The time
// a frame overshoots the end of one run counts towards the next. A frame
// completes at most kMaxRunsPerStep runs and drops the rest of its time, so
// a loop of near-zero length cannot hang a frame. create() gives null for a
// null action.
class RepeatForever : public Action {
 public:
  static constexpr unsigned kMaxRunsPerStep = 1000;

  static RepeatForever* create(IntervalAction* action);
  bool init(IntervalAction* action);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;
  RepeatForever* clone() const override;

 private:
  RefPtr<IntervalAction> inner_;
  float elapsed_ = 0;  // into the current run
  bool innerRunning_ = false;
};

}  // namespace engine
