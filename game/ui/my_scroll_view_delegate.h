#pragma once
// What a scroll view tells the screen that holds it.

class MyScrollView;

class MyScrollViewDelegate {
 public:
  virtual ~MyScrollViewDelegate() = default;
  // The content offset changed (a drag, a fling step, an animated move).
  virtual void scrollViewDidScroll(MyScrollView* view) = 0;
  // The zoom scale changed.
  virtual void scrollViewDidZoom(MyScrollView* view) = 0;
};
