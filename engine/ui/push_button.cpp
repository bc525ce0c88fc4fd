/*
 * Runs a button from two flags, enabled and highlighted, plus a pushed flag that marks a claimed
 * touch. Setters and touch handlers change the flags and call refresh, which recomputes the size
 * and picks the visible background. A touch that ends while still pushed sends an up-inside or
 * up-outside event to the registered handlers. The listener is registered only between onEnter and
 * onExit.
 */
#include "engine/ui/push_button.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/ui/press_listener.h"

namespace engine {

PushButton* PushButton::create(NineSliceSprite* background) { return makeAutoreleased<PushButton>(background); }

PushButton* PushButton::createWithSpriteFrameName(const std::string& frameName) {
  return create(NineSliceSprite::createWithSpriteFrameName(frameName));
}

bool PushButton::init(NineSliceSprite* background) {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  listener_ = TouchListener::create();
  listener_->swallowTouches = true;
  listener_->onBegan = [this](Touch& t) { return onTouchBegan(t); };
  listener_->onMoved = [this](Touch& t) { onTouchMoved(t); };
  listener_->onEnded = [this](Touch& t) { onTouchEnded(t); };
  listener_->onCancelled = [this](Touch& t) { onTouchCancelled(t); };
  // Comes last because it ends in refresh, which gives the button its first size. A null
  // background leaves that size at zero until a preferred one is set.
  setBackgroundForState(background, State::Normal);
  return true;
}

void PushButton::setBackgroundForState(NineSliceSprite* background, State state) {
  auto old = backgrounds_.find(state);
  if (old != backgrounds_.end()) {
    // The old background leaves the node tree before the map drops its reference, so one state
    // never has two backgrounds showing.
    old->second->removeFromParent();
    backgrounds_.erase(old);
  }
  if (background) {
    backgrounds_[state] = background;
    background->setAnchorPoint({0.5f, 0.5f});
    // Behind anything the game adds (titles, prices).
    addChild(background, -1);
  }
  refresh();
}

NineSliceSprite* PushButton::backgroundForState(State state) const {
  auto found = backgrounds_.find(state);
  return found == backgrounds_.end() ? nullptr : found->second.get();
}

void PushButton::setPreferredSize(Size size) {
  preferred_ = size;
  refresh();
}

void PushButton::setAdjustBackgroundImage(bool adjust) {
  adjust_ = adjust;
  refresh();
}

void PushButton::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Ends a held touch silently: with the pushed flag cleared, lifting the finger later sends no
  // event, even if the button has been enabled again by then.
  if (!enabled) releasePress();
  refresh();
}

void PushButton::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  refresh();
}

void PushButton::refresh() {
  NineSliceSprite* normal = backgroundForState(State::Normal);
  Size own = normal ? normal->originalSize() : Size();
  // One positive side is enough for the preferred size to replace the background's own size
  // entirely.
  bool hasPreferred = preferred_.width > 0 || preferred_.height > 0;
  Size size = hasPreferred ? preferred_ : own;
  // Adjusting makes the background's own size a minimum on each side: preferred 60x50 with an own
  // size of 80x40 gives 80x50.
  if (adjust_) size = Size(std::max(size.width, own.width), std::max(size.height, own.height));
  setContentSize(size);

  State shown = !enabled_ ? State::Disabled : highlighted_ ? State::Highlighted : State::Normal;
  // A state without a background falls back to the normal one; if that is absent too, no
  // background is visible.
  if (!backgroundForState(shown)) shown = State::Normal;
  for (auto& [state, background] : backgrounds_) {
    background->setPreferredSize(size);
    background->setPosition(size.width * 0.5f, size.height * 0.5f);
    background->setVisible(state == shown);
  }
}

bool PushButton::isTouchInside(const Touch& touch) const { return PressListener::containsPoint(*this, touch.location); }

void PushButton::onEnter() {
  Node::onEnter();
  Director::instance().eventDispatcher().addTouchListener(listener_.get(), this);
}

void PushButton::onExit() {
  Director::instance().eventDispatcher().removeListener(listener_.get());
  // Without this, a button removed while held would come back still pushed and refuse every new
  // touch.
  releasePress();
  Node::onExit();
}

bool PushButton::onTouchBegan(Touch& touch) {
  // A second finger is refused while the first is held, so a press belongs to one touch.
  if (!enabled_ || pushed_ || !isTouchInside(touch)) return false;
  pushed_ = true;
  setHighlighted(true);
  return true;
}

void PushButton::onTouchMoved(Touch& touch) {
  if (!pushed_) return;
  bool inside = isTouchInside(touch);
  // Skips the refresh unless the touch has crossed the edge.
  if (inside != highlighted_) setHighlighted(inside);
}

void PushButton::onTouchEnded(Touch& touch) {
  if (!pushed_) return;
  // Released before the event goes out, so handlers see the button at rest and may disable or
  // remove it without ending the press twice.
  releasePress();
  sendEvent(isTouchInside(touch) ? Event::TouchUpInside : Event::TouchUpOutside);
}

void PushButton::onTouchCancelled(Touch&) { releasePress(); }

void PushButton::releasePress() {
  pushed_ = false;
  if (highlighted_) setHighlighted(false);
}

void PushButton::sendEvent(Event event) {
  auto found = handlers_.find(event);
  if (found == handlers_.end()) return;
  // A handler may remove the button; keep it alive until all have run.
  RefPtr<PushButton> keepAlive(this);
  // Iterates over a copy, because a handler may add or remove handlers; such changes take effect
  // from the next event.
  std::vector<Handler> handlers = found->second;
  for (auto& handler : handlers) handler(this);
}

}  // namespace engine
