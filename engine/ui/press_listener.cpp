/*
 * Follows one press from began to ended or cancelled and reports it to the target. The pressed
 * flag marks a claimed touch that hasn't finished, and the highlighted flag remembers the last
 * inside or outside state reported. Both are updated before the target is called, so a callback
 * that detaches the listener finds no press left to cancel once the touch has ended.
 */
#include "engine/ui/press_listener.h"

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/input/event_dispatcher.h"

namespace engine {

PressListener::PressListener(Node& node, PressTarget& target)
    : node_(node), target_(target), listener_(TouchListener::create()) {
  listener_->swallowTouches = true;
  listener_->onBegan = [this](Touch& t) { return began(t.location); };
  listener_->onMoved = [this](Touch& t) { moved(t.location); };
  listener_->onEnded = [this](Touch& t) { ended(t.location); };
  listener_->onCancelled = [this](Touch&) { cancelled(); };
}

// Only unregisters: the owner is being destroyed and must hear nothing more.
PressListener::~PressListener() { Director::instance().eventDispatcher().removeListener(listener_.get()); }

void PressListener::attach() { Director::instance().eventDispatcher().addTouchListener(listener_.get(), &node_); }

void PressListener::detach() {
  Director::instance().eventDispatcher().removeListener(listener_.get());
  // A press cut short by leaving the scene is reported as cancelled, so the target doesn't stay
  // highlighted.
  if (pressed_) cancelled();
}

bool PressListener::containsPoint(const Node& node, Vec2 screenPoint) {
  // Testing in the node's own space takes its position, scale and rotation into account.
  Vec2 local = node.convertToNodeSpace(screenPoint);
  const Size& size = node.contentSize();
  return Rect(0, 0, size.width, size.height).contains(local);
}

bool PressListener::began(Vec2 location) {
  if (!target_.acceptsPress() || !containsPoint(node_, location)) return false;
  pressed_ = true;
  highlighted_ = true;
  target_.pressHighlightChanged(true);
  return true;
}

void PressListener::moved(Vec2 location) {
  if (!pressed_) return;
  bool inside = containsPoint(node_, location);
  // Reports only crossings of the edge, not every movement.
  if (inside == highlighted_) return;
  highlighted_ = inside;
  target_.pressHighlightChanged(inside);
}

void PressListener::ended(Vec2 location) {
  if (!pressed_) return;
  pressed_ = false;
  highlighted_ = false;
  // The highlight goes off before the release is reported, even if the touch had already left the
  // node.
  target_.pressHighlightChanged(false);
  target_.pressReleased(containsPoint(node_, location));
}

void PressListener::cancelled() {
  if (!pressed_) return;
  pressed_ = false;
  highlighted_ = false;
  target_.pressCancelled();
}

}  // namespace engine
