#pragma once
// The touch handling shared by the pressable layout widgets (the push button
// keeps its own, as touch operations subclasses may wrap): a
// scene-graph-priority listener that claims a touch which begins inside the
// node's content rectangle, swallows it, follows it in and out of the
// rectangle and reports how it ended.
//
// The node registers the listener while it is in the running scene
// (attach in onEnter, detach in onExit); the dispatcher already skips nodes
// that are hidden themselves or through an ancestor.

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Node;
class TouchListener;

// What a pressable node tells the listener and hears back from it.
class PressTarget {
 public:
  virtual ~PressTarget() = default;
  // Whether a touch beginning now may be claimed (touch on, enabled...).
  virtual bool acceptsPress() const = 0;
  // The touch is held and is (or is no longer) over the node.
  virtual void pressHighlightChanged(bool highlighted) = 0;
  // The touch ended inside or outside the node.
  virtual void pressReleased(bool inside) = 0;
  // The touch was taken away (cancelled); no release follows.
  virtual void pressCancelled() { pressHighlightChanged(false); }
};

class PressListener {
 public:
  PressListener(Node& node, PressTarget& target);
  ~PressListener();
  PressListener(const PressListener&) = delete;
  PressListener& operator=(const PressListener&) = delete;

  void attach();
  void detach();

  // Whether a screen point lies inside the node's content rectangle.
  static bool containsPoint(const Node& node, Vec2 screenPoint);

 private:
  bool began(Vec2 location);
  void moved(Vec2 location);
  void ended(Vec2 location);
  void cancelled();

  Node& node_;
  PressTarget& target_;
  RefPtr<TouchListener> listener_;
  bool pressed_ = false;
  bool highlighted_ = false;
};

}  // namespace engine
