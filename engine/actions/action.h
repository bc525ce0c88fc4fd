#pragma once
// Actions change a node over time. The action manager steps every running
// action once per frame; an action is done when isDone() turns true, after
// which the manager stops and drops it.

#include <cstddef>
#include <cstdint>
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
// update(t). The game's own timed actions derive from this and override
// update().
//
// Timing: an action started before a frame is stepped in that frame with the
// frame's whole dt, so its first update is already past 0. The step whose
// elapsed time reaches the duration calls update(1) and finishes the action:
// a 1 s action run at 60 frames a second finishes on its 60th frame.
// Composite actions drive their inner actions through update(t) alone.
class IntervalAction : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // True once a step has applied update(1).
  bool isDone() const override { return done_; }
  float elapsed() const { return elapsed_; }
  IntervalAction* clone() const override = 0;

 protected:
  bool initWithDuration(float duration);

  float elapsed_ = 0;
  bool done_ = false;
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
// Removing an action stops it at once (its stop() runs before the remove
// call returns), so a call-back that stops its own sequence fires nothing
// after it. Pausing is per node, as with timers: actions added to a paused
// node wait too, and removing all of a node's actions forgets its pause.
//
// A node keeps its own list of live actions and its pause (the manager's
// bookkeeping on the node), so starting, finding and removing a node's
// actions looks at nobody else's and, once the node's list has grown,
// allocates nothing.
class ActionManager {
 public:
  // With `paused`, the target is paused (a node that is not in a running
  // scene starts its actions when it enters one).
  void addAction(Action* action, Node* target, bool paused);
  // Looked up by its address alone: a caller may hand in an action that has
  // already finished and gone.
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAll();
  Action* actionByTag(int tag, const Node* target) const;
  size_t runningActionCount(const Node* target) const;
  // Every node's live actions together: a scene that has gone should leave
  // none of its own behind.
  size_t actionCount() const { return entries_.size() - removedCount_; }
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  // One running action, listed in the order of starting. A removed entry
  // keeps its place until the list is next compacted; its retains go at
  // once, or at the end of the frame's step when it was removed during it.
  struct Entry {
    uint64_t serial;  // increases along the list: entries are found by binary search
    Node* target;     // retained while listed, null once let go
    Action* action;   // retained while listed, null once let go
    bool paused;      // the target's pause, kept here while listed
    bool removed = false;
  };

  Entry* find(uint64_t serial);
  const Entry* find(uint64_t serial) const;
  // Removes the listed serials: marks them, stops their actions, then lets
  // go of them unless a step is running.
  void removeSerials(const std::vector<uint64_t>& serials);
  void removeOne(uint64_t serial);
  void setPaused(Node* target, bool paused);
  void forget(Entry& entry);
  static void letGo(Entry& entry);
  void compact();
  // Buffers for the serials being removed; a stop() may remove more while
  // one is in use, so each removal takes its own and gives it back.
  std::vector<uint64_t> takeBuffer();
  void giveBack(std::vector<uint64_t> buffer);

  std::vector<Entry> entries_;
  uint64_t nextSerial_ = 1;
  size_t removedCount_ = 0;  // removed entries still in the list
  std::vector<Entry> leaving_;  // reused by compact()
  std::vector<std::vector<uint64_t>> spareBuffers_;
  bool updating_ = false;
};

}  // namespace engine
