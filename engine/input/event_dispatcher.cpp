#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"

namespace engine {

TouchListener* TouchListener::create() { return makeAutoreleased<TouchListener>(); }
KeyListener* KeyListener::create() { return makeAutoreleased<KeyListener>(); }
WheelListener* WheelListener::create() { return makeAutoreleased<WheelListener>(); }

namespace {

// One registration. Entries are shared so that a dispatch in progress keeps
// the ones it is walking alive; removal only marks them, and a marked entry
// is never called again.
template <typename Listener>
struct Entry {
  RefPtr<Listener> listener;
  const Node* node = nullptr;  // scene-graph priority when set; not owned
  int fixedPriority = 0;
  uint64_t arrival = 0;
  bool removed = false;

  bool callable() const { return !removed && listener->enabled; }
};

template <typename Listener>
using EntryPtr = std::shared_ptr<Entry<Listener>>;

template <typename Listener>
using EntryList = std::vector<EntryPtr<Listener>>;

// Position of every node a listener may hear through, in drawing order:
// children below zero, the node, then the rest. Hidden subtrees and nodes
// outside the running scene are left out.
using DrawOrder = std::unordered_map<const Node*, size_t>;

void collectDrawOrder(Node* node, DrawOrder& order) {
  if (!node->isVisible() || !node->isRunning()) return;
  const std::vector<Node*>& kids = node->children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collectDrawOrder(kids[i], order);
  order.emplace(node, order.size());
  for (; i < kids.size(); ++i) collectDrawOrder(kids[i], order);
}

DrawOrder runningSceneDrawOrder() {
  DrawOrder order;
  if (Scene* scene = Director::instance().runningScene()) collectDrawOrder(scene, order);
  return order;
}

// The entries that hear the next event, in the order they hear it: fixed
// priorities below zero, scene-graph ones from front to back, then fixed
// priorities above zero. Ties go to the one added first.
template <typename Listener>
EntryList<Listener> dispatchOrder(const EntryList<Listener>& entries) {
  bool anySceneGraph = std::any_of(entries.begin(), entries.end(),
                                   [](const auto& e) { return e->node != nullptr; });
  DrawOrder draw = anySceneGraph ? runningSceneDrawOrder() : DrawOrder{};

  struct Ranked {
    int band;        // 0 below zero, 1 scene graph, 2 above zero
    long long rank;  // within the band, lower first
    uint64_t arrival;
    EntryPtr<Listener> entry;
  };
  std::vector<Ranked> ranked;
  for (const auto& e : entries) {
    if (!e->callable()) continue;
    if (e->node) {
      auto it = draw.find(e->node);
      if (it == draw.end()) continue;
      ranked.push_back({1, -static_cast<long long>(it->second), e->arrival, e});
    } else {
      ranked.push_back({e->fixedPriority < 0 ? 0 : 2, e->fixedPriority, e->arrival, e});
    }
  }
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.arrival < b.arrival;
  });
  EntryList<Listener> order;
  order.reserve(ranked.size());
  for (auto& r : ranked) order.push_back(std::move(r.entry));
  return order;
}

// Calls a listener's handler through a copy: a handler may replace or clear
// itself (listener->onEnded = nullptr), which would otherwise destroy the
// function while it runs.
template <typename Handler, typename Arg>
auto callHandler(const Handler& handler, Arg& arg) {
  Handler running = handler;
  return running(arg);
}

// Zero is where the scene-graph listeners sit between the two fixed bands.
bool isUsableFixedPriority(int priority) {
  if (priority != 0) return true;
  logLine("event dispatcher: fixed priority 0 is kept for scene-graph listeners; listener not added");
  return false;
}

template <typename Listener>
bool isRegistered(const EntryList<Listener>& entries, const Ref* listener) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const auto& e) { return e->listener.get() == listener; });
}

// Marks and drops every entry the predicate picks.
template <typename Listener, typename Pred>
void removeWhere(EntryList<Listener>& entries, Pred pred) {
  std::erase_if(entries, [&](const EntryPtr<Listener>& e) {
    if (!pred(*e)) return false;
    e->removed = true;
    return true;
  });
}

}  // namespace

struct EventDispatcher::State {
  EntryList<TouchListener> touchListeners;
  EntryList<KeyListener> keyListeners;
  EntryList<WheelListener> wheelListeners;
  uint64_t nextArrival = 0;

  // A touch between began and ended, with the listeners that claimed it in
  // the order they claimed it.
  struct ActiveTouch {
    Touch touch;
    EntryList<TouchListener> claimers;
  };
  std::map<int, ActiveTouch> activeTouches;

  template <typename Listener>
  void add(EntryList<Listener>& list, Listener* listener, const Node* node, int fixedPriority) {
    if (isRegistered(list, listener)) return;
    auto entry = std::make_shared<Entry<Listener>>();
    entry->listener = listener;
    entry->node = node;
    entry->fixedPriority = fixedPriority;
    entry->arrival = nextArrival++;
    list.push_back(std::move(entry));
  }

  // Sends a moved, ended or cancelled phase to the claimers of a touch.
  void deliverToClaimers(int id, Vec2 location, std::function<void(Touch&)> TouchListener::*phase,
                         bool finishes) {
    auto it = activeTouches.find(id);
    if (it == activeTouches.end()) return;
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = location;
    // Copies: a callback may start or end other touches.
    Touch touch = it->second.touch;
    EntryList<TouchListener> claimers = it->second.claimers;
    if (finishes) activeTouches.erase(it);
    for (const auto& e : claimers) {
      if (e->callable() && e->listener.get()->*phase) callHandler(e->listener.get()->*phase, touch);
    }
  }

  void deliverKey(KeyCode key, std::function<void(KeyCode)> KeyListener::*phase) {
    for (const auto& e : dispatchOrder(keyListeners)) {
      if (e->callable() && e->listener.get()->*phase) callHandler(e->listener.get()->*phase, key);
    }
  }
};

EventDispatcher::EventDispatcher() : state_(std::make_unique<State>()) {}
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
  if (!listener || !node) return;
  node->hasListeners_ = true;
  state_->add(state_->touchListeners, listener, node, 0);
}

void EventDispatcher::addTouchListener(TouchListener* listener, int fixedPriority) {
  if (!listener || !isUsableFixedPriority(fixedPriority)) return;
  state_->add(state_->touchListeners, listener, nullptr, fixedPriority);
}

void EventDispatcher::addKeyListener(KeyListener* listener, Node* node) {
  if (!listener || !node) return;
  node->hasListeners_ = true;
  state_->add(state_->keyListeners, listener, node, 0);
}

void EventDispatcher::addKeyListener(KeyListener* listener, int fixedPriority) {
  if (!listener || !isUsableFixedPriority(fixedPriority)) return;
  state_->add(state_->keyListeners, listener, nullptr, fixedPriority);
}

void EventDispatcher::addWheelListener(WheelListener* listener, Node* node) {
  if (!listener || !node) return;
  node->hasListeners_ = true;
  state_->add(state_->wheelListeners, listener, node, 0);
}

void EventDispatcher::removeListener(Ref* listener) {
  if (!listener) return;
  auto same = [listener](const auto& e) { return e.listener.get() == listener; };
  removeWhere(state_->touchListeners, same);
  removeWhere(state_->keyListeners, same);
  removeWhere(state_->wheelListeners, same);
}

void EventDispatcher::removeListenersForNode(const Node* node) {
  if (!node) return;
  auto ofNode = [node](const auto& e) { return e.node == node; };
  removeWhere(state_->touchListeners, ofNode);
  removeWhere(state_->keyListeners, ofNode);
  removeWhere(state_->wheelListeners, ofNode);
}

void EventDispatcher::removeAll() {
  auto all = [](const auto&) { return true; };
  removeWhere(state_->touchListeners, all);
  removeWhere(state_->keyListeners, all);
  removeWhere(state_->wheelListeners, all);
  state_->activeTouches.clear();
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
  // A second began for a touch still down means its end was lost: finish
  // the old one first so its claimers are not left waiting.
  if (state_->activeTouches.count(id)) touchCancelled(id, location);

  Touch touch{id, location, location, location};
  EntryList<TouchListener> claimers;
  for (const auto& e : dispatchOrder(state_->touchListeners)) {
    if (!e->callable() || !e->listener->onBegan) continue;
    if (!callHandler(e->listener->onBegan, touch)) continue;
    claimers.push_back(e);
    if (e->listener->swallowTouches) break;
  }
  if (!claimers.empty()) state_->activeTouches[id] = {touch, std::move(claimers)};
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
  state_->deliverToClaimers(id, location, &TouchListener::onMoved, false);
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
  state_->deliverToClaimers(id, location, &TouchListener::onEnded, true);
}

void EventDispatcher::touchCancelled(int id, Vec2 location) {
  state_->deliverToClaimers(id, location, &TouchListener::onCancelled, true);
}

void EventDispatcher::keyPressed(KeyCode key) { state_->deliverKey(key, &KeyListener::onPressed); }

void EventDispatcher::keyReleased(KeyCode key) { state_->deliverKey(key, &KeyListener::onReleased); }

void EventDispatcher::wheelScrolled(Vec2 location, Vec2 delta) {
  const WheelEvent event{location, delta};
  for (const auto& e : dispatchOrder(state_->wheelListeners)) {
    if (e->callable() && e->listener->onScrolled && callHandler(e->listener->onScrolled, event)) break;
  }
}

}  // namespace engine
