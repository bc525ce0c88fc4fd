#pragma once
// A clipped window onto a larger container: dragged with one finger, flung
// with inertia, pulled past an edge with resistance and sprung back, moved
// to an offset with or without animation, zoomed with two fingers within
// its scale limits, and scrolled by a mouse wheel. The container's position
// is the content offset.
//
// The scroll range leaves out 170 points at the left edge of the content
// and 145 at the right: the world map's painted margins never scroll into
// view, however far it is flung (it may be pulled there and springs back).
//
// Touches are the view's own (a listener that does not swallow) and those
// its buttons pass on (MyControlButton), so a drag that starts on a button
// still scrolls.

#include <vector>

#include "engine/actions/interval_actions.h"
#include "engine/core/scene.h"
#include "engine/input/event_dispatcher.h"

class MyScrollViewDelegate;

class MyScrollView : public engine::Layer, public engine::TweenDelegate {
 public:
  enum Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

  // The margins of the content that stay out of the scroll range.
  static constexpr float kLeftMargin = 170;
  static constexpr float kRightMargin = 145;
  // How far a fling may carry the content past the range, as a share of the view.
  static constexpr float kInsetShare = 0.2f;
  // Below this a drag is a wobble of the finger, not a scroll.
  static constexpr float kMoveThresholdInches = 7.0f / 160;
  // The density the threshold is measured at: the baseline phone screen, so
  // the threshold is the same share of the design area on every device.
  static constexpr float kDotsPerInch = 160;
  // While pulled past an edge the content follows the finger this much.
  static constexpr float kEdgeResistance = 0.35f;
  // A fling loses this share of its speed every frame.
  static constexpr float kFlingDamping = 0.95f;
  // Seconds of an animated offset or zoom.
  static constexpr float kAnimationSeconds = 0.15f;
  // Points moved per notch of a mouse wheel.
  static constexpr float kWheelStep = 40;

  // A 200 x 200 view over an empty container.
  static MyScrollView* create();
  // A null container gets an empty one.
  static MyScrollView* create(engine::Size viewSize, engine::Node* container);
  bool init() override;
  bool init(engine::Size viewSize, engine::Node* container);

  void setDelegate(MyScrollViewDelegate* delegate) { this->delegate = delegate; }
  MyScrollViewDelegate* getDelegate() const { return delegate; }
  virtual void setDirection(Direction direction) { this->direction = direction; }
  Direction getDirection() const { return direction; }
  void setBounceable(bool bounceable) { isBounceable = bounceable; }
  bool bounceable() const { return isBounceable; }
  void setClippingToBounds(bool clipping) { isClippingToBounds = clipping; }
  bool clippingToBounds() const { return isClippingToBounds; }
  bool dragging() const { return isDragging; }
  bool touchMoved() const { return isTouchMoved; }

  // Null is ignored; otherwise the old content goes and `node` (positioned
  // by its corner) becomes the container.
  void setContainer(engine::Node* node);
  engine::Node* getContainer() const { return container.get(); }

  // The container's size; setting it also recomputes the fling insets.
  void setContentSize(engine::Size size) override;
  engine::Size getContentSize() const;
  // The visible window, which is also the view's own content size.
  void setViewSize(engine::Size size);
  engine::Size getViewSize() const { return viewSize; }

  engine::Vec2 getContentOffset() const;
  void setContentOffset(engine::Vec2 offset, bool animated);
  void setContentOffsetInDuration(engine::Vec2 offset, float seconds);
  engine::Vec2 minContainerOffset() const;
  engine::Vec2 maxContainerOffset() const;

  float getZoomScale() const;
  void setZoomScale(float scale);
  void setZoomScale(float scale, bool animated);
  void setZoomScaleInDuration(float scale, float seconds);
  void setMinScale(float scale) { minScale = scale; }
  void setMaxScale(float scale) { maxScale = scale; }
  void updateTweenAction(float value, const std::string& key) override;

  // Brings the offset back into the scroll range on the allowed axes.
  void relocateContainer(bool animated);
  bool isNodeVisible(const engine::Node* node) const;
  // The view's rectangle on screen.
  engine::Rect getViewRect() const;

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return static_cast<bool>(touchListener); }

  virtual bool onTouchBegan(engine::Touch& touch);
  virtual void onTouchMoved(engine::Touch& touch);
  virtual void onTouchEnded(engine::Touch& touch);
  virtual void onTouchCancelled(engine::Touch& touch);

 protected:
  void visitChildren(engine::Renderer& renderer, const engine::Transform& world, uint8_t opacity,
                     engine::Color3B color, bool drawSelf) override;

 private:
  struct TrackedTouch {
    int id;
    engine::Vec2 location;
  };

  void updateInset();
  bool allowsX() const { return direction == HORIZONTAL || direction == BOTH; }
  bool allowsY() const { return direction == VERTICAL || direction == BOTH; }
  engine::Vec2 clampedToRange(engine::Vec2 offset, bool xAxis, bool yAxis) const;
  TrackedTouch* findTouch(int id);
  void forgetTouch(int id);
  void dragBy(engine::Vec2 touchInView);
  void pinch();
  float touchDistanceInContainer() const;
  void deaccelerateScrolling(float dt);
  void performedAnimatedScroll(float dt);
  void stoppedAnimatedScroll();
  void didScroll();
  bool onWheel(const engine::WheelEvent& wheel);

  MyScrollViewDelegate* delegate = nullptr;  // not owned
  Direction direction = BOTH;
  bool isDragging = false;
  engine::RefPtr<engine::Node> container;
  bool isTouchMoved = false;
  engine::Vec2 maxInset, minInset;
  bool isBounceable = true;
  bool isClippingToBounds = true;
  engine::Vec2 scrollDistance;
  engine::Vec2 touchPoint;
  float touchLength = 0;
  std::vector<TrackedTouch> touches;
  engine::Size viewSize;
  float minScale = 1, maxScale = 1;
  engine::RefPtr<engine::TouchListener> touchListener;
  engine::RefPtr<engine::WheelListener> wheelListener;
  // Reused every frame for the clip outline.
  std::vector<engine::Vec2> clipOutline;
};
