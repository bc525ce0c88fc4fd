#include "game/ui/my_control_button.h"

#include <cstdlib>

#include "engine/platform/log.h"
#include "game/ui/my_scroll_view.h"

MyScrollView* MyControlButton::scrollView() const {
  engine::Node* holder = parent() ? parent()->parent() : nullptr;
  if (auto* view = dynamic_cast<MyScrollView*>(holder)) return view;
  return holder ? dynamic_cast<MyScrollView*>(holder->parent()) : nullptr;
}

bool MyControlButton::onTouchBegan(engine::Touch& touch) {
  isMoved = false;
  beginPos = touch.location;
  if (MyScrollView* view = scrollView()) view->onTouchBegan(touch);
  return PushButton::onTouchBegan(touch);
}

void MyControlButton::onTouchMoved(engine::Touch& touch) {
  engine::logLine("MyControlButton::onTouchMoved");
  int dx = static_cast<int>(touch.location.x - beginPos.x);
  int dy = static_cast<int>(touch.location.y - beginPos.y);
  if (std::abs(dx) > kTolerance || std::abs(dy) > kTolerance) {
    engine::logf("move, beginPos.x = %d, beginPos.y = %d, movePos.x = %d, movePos.y = %d",
                 static_cast<int>(beginPos.x), static_cast<int>(beginPos.y), static_cast<int>(touch.location.x),
                 static_cast<int>(touch.location.y));
    isMoved = true;
  }
  PushButton::onTouchMoved(touch);
  if (MyScrollView* view = scrollView()) view->onTouchMoved(touch);
}

void MyControlButton::onTouchEnded(engine::Touch& touch) {
  // A press may replace the screen or remove this button; both must live
  // until the scroll view has heard the end of the touch.
  engine::RefPtr<MyControlButton> keepAlive(this);
  engine::RefPtr<MyScrollView> view(scrollView());
  if (!view) {
    PushButton::onTouchEnded(touch);
    isMoved = false;
    return;
  }
  bool wasPushed = isPushed();
  releasePress();
  if (wasPushed && !isMoved) sendEvent(isTouchInside(touch) ? Event::TouchUpInside : Event::TouchUpOutside);
  view->onTouchEnded(touch);
  isMoved = false;
}

// The scroll view forgets the touch too: it would otherwise count a finger
// that is gone and take the next one for the second finger of a pinch.
void MyControlButton::onTouchCancelled(engine::Touch& touch) {
  PushButton::onTouchCancelled(touch);
  if (MyScrollView* view = scrollView()) view->onTouchCancelled(touch);
  isMoved = false;
}
