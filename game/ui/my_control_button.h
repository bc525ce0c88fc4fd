#pragma once
// A push button that lives on a scroll view's content (a level node, a gift
// box). It passes its touches on to the scroll view, so a drag that starts
// on it still scrolls, and it does not fire once the finger has moved more
// than a few points from where it came down: a player who meant to scroll
// never starts a level by accident.
//
// Its scroll view is its grandparent (a node in the container) or, when
// that is not one, its great-grandparent (a button on an animation in the
// container). Elsewhere it behaves as a plain push button.

#include "engine/ui/push_button.h"

class MyScrollView;

class MyControlButton : public engine::PushButton {
 public:
  // Points the finger may stray, on either axis, and still press.
  static constexpr int kTolerance = 4;

  // No background yet; set one with setBackgroundForState.
  static MyControlButton* create() { return create(nullptr); }
  static MyControlButton* create(engine::NineSliceSprite* background) {
    return engine::makeAutoreleased<MyControlButton>(background);
  }

  bool moved() const { return isMoved; }

  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchMoved(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;
  void onTouchCancelled(engine::Touch& touch) override;

 private:
  MyScrollView* scrollView() const;

  bool isMoved = false;
  engine::Vec2 beginPos;  // screen points
};
