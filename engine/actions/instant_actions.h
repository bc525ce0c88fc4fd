#pragma once
// Actions that happen at once: a call-back, showing, hiding and removing the
// node. Run alone they act on their first step; inside a Sequence they act
// when the sequence reaches them, exactly once per run.

#include <functional>

#include "engine/actions/action.h"

namespace engine {

class CallFunc : public InstantAction {
 public:
  static CallFunc* create(std::function<void()> function);
  bool init(std::function<void()> function);
  void update(float t) override;
  CallFunc* clone() const override;

 private:
  std::function<void()> function_;
};

class Show : public InstantAction {
 public:
  static Show* create() { return makeAutoreleased<Show>(); }
  bool init() { return true; }
  void update(float t) override;
  Show* clone() const override { return create(); }
};

class Hide : public InstantAction {
 public:
  static Hide* create() { return makeAutoreleased<Hide>(); }
  bool init() { return true; }
  void update(float t) override;
  Hide* clone() const override { return create(); }
};

// Takes the node out of its parent; with cleanup (the default) its actions
// and timers stop, including the sequence this action sits in.
class RemoveSelf : public InstantAction {
 public:
  static RemoveSelf* create(bool cleanup = true) { return makeAutoreleased<RemoveSelf>(cleanup); }
  bool init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
  }
  void update(float t) override;
  RemoveSelf* clone() const override { return create(cleanup_); }

 private:
  bool cleanup_ = true;
};

}  // namespace engine
