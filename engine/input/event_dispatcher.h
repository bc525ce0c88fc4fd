#pragma once
// Touch and key dispatch.
//
// Touch listeners are one-by-one: each gets began / moved / ended /
// cancelled for the touches it claimed by returning true from onBegan. A
// swallowing listener that claims a touch hides it from every listener after
// it. Order: fixed priorities below zero (lowest first), then scene-graph
// listeners from the front-most node to the back-most, then fixed
// priorities above zero (lowest first); equal priorities (or listeners of
// the same node) in the order they were added. A node's place is its
// drawing order in the running scene: the node drawn last is front-most.
// Listeners of nodes that are not in the running scene, or are hidden
// (themselves or an ancestor invisible), are skipped at began; a touch once
// claimed reaches its claimers until it ends. A listener whose `enabled` is
// false hears nothing.
//
// Key listeners follow the same order; every one that qualifies hears the
// key, nothing is claimed.
//
// Wheel listeners (a mouse wheel or a two-finger trackpad swipe) also follow
// that order, with the point under the pointer; the first one that takes the
// turn of the wheel (returns true) ends its delivery.
//
// The dispatcher keeps a reference to each listener and only the address of
// its node: a node drops its listeners when it is cleaned up or destroyed.
// Listeners may be added or removed from inside a callback: a removed one
// hears nothing more, an added one hears the next touch or key.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;          // screen points, origin bottom-left
  Vec2 previousLocation;
  Vec2 startLocation;
};

class TouchListener : public Ref {
 public:
  static TouchListener* create();
  bool init() { return true; }

  std::function<bool(Touch&)> onBegan;
  std::function<void(Touch&)> onMoved;
  std::function<void(Touch&)> onEnded;
  std::function<void(Touch&)> onCancelled;
  bool swallowTouches = false;
  bool enabled = true;
};

enum class KeyCode { Back, Menu, Other };

class KeyListener : public Ref {
 public:
  static KeyListener* create();
  bool init() { return true; }

  std::function<void(KeyCode)> onPressed;
  std::function<void(KeyCode)> onReleased;
  bool enabled = true;
};

// One turn of a wheel: the point under the pointer in screen points and the
// distance turned in notches (x to the right, y away from the user).
struct WheelEvent {
  Vec2 location;
  Vec2 delta;
};

class WheelListener : public Ref {
 public:
  static WheelListener* create();
  bool init() { return true; }

  std::function<bool(const WheelEvent&)> onScrolled;
  bool enabled = true;
};

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  void addTouchListener(TouchListener* listener, Node* node);       // scene-graph priority
  void addTouchListener(TouchListener* listener, int fixedPriority);  // fixed priority, not 0
  // Adding a listener that is already registered is ignored.
  void addKeyListener(KeyListener* listener, Node* node);
  void addKeyListener(KeyListener* listener, int fixedPriority);
  void addWheelListener(WheelListener* listener, Node* node);
  void removeListener(Ref* listener);
  void removeListenersForNode(const Node* node);
  void removeAll();

  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);
  void wheelScrolled(Vec2 location, Vec2 delta);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
