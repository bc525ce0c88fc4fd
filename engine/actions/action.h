#pragma once
// Actions change a node over time. The action manager steps every running
// action once per frame; an action is done when isDone() turns true, after
// which the manager stops and drops it.

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kNoTag = -1;

  // Binds the action to its node and resets its progress.
  virtual void startWithTarget(Node* target);
  // Called once when the action finishes or is stopped.
  virtual void stop();
  // Advances by dt seconds of real time.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // A fresh, unstarted copy: actions are not shared between nodes.
  virtual Action* clone() const = 0;

  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

 protected:
  Node* target_ = nullptr;
  int tag_ = kNoTag;
};

// An action with a known length (instant actions have length 0).
class FiniteTimeAction : public Action {
 public:
  float duration() const { return duration_; }
  // Applies the state at progress t in [0, 1].
  virtual void update(float t) {}
  FiniteTimeAction* clone() const override = 0;

 protected:
  float duration_ = 0;
};

// Base of every timed action: converts elapsed time to progress and calls
// update(t). Game-specific actions derive from this and override update().
class IntervalAction : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return elapsed_ >= duration_; }
  float elapsed() const { return elapsed_; }
  IntervalAction* clone() const override = 0;

 protected:
  bool initWithDuration(float duration);

  float elapsed_ = 0;
  bool firstTick_ = true;
};

// Happens at once, on its first step.
class InstantAction : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  InstantAction* clone() const override = 0;

 protected:
  bool done_ = false;
};

// Steps the actions of every node, in the order they were started.
class ActionManager {
 public:
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAll();
  Action* actionByTag(int tag, const Node* target) const;
  size_t runningActionCount(const Node* target) const;
  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);

  void update(float dt);

 private:
  struct Entry {
    Node* target;
    Action* action;  // retained while listed
    bool paused;
    bool removed = false;
  };
  void compact();

  std::vector<Entry> entries_;
  bool updating_ = false;
};

}  // namespace engine
