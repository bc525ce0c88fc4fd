/*
 * Scrolls and zooms one container node inside a view of fixed size; the container's position is
 * the scroll offset. Drags, flings, wheel turns and zooms go through setContentOffset, which moves
 * the container and tells the delegate, while animated scrolls move it by an action and report
 * from a timer. One tracked finger drags and two pinch. Lifting the finger after a drag starts the
 * fling timer, which slows down and then lets relocateContainer bring the content back into range.
 */
#include "game/ui/my_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "game/ui/my_scroll_view_delegate.h"

namespace {

constexpr size_t kTouchCapacity = 5;
// A third finger and beyond are left to others.
constexpr size_t kMostTouches = 3;
constexpr const char* kFlingTimer = "deaccelerateScrolling";
constexpr const char* kAnimatedScrollTimer = "performedAnimatedScroll";
constexpr const char* kZoomKey = "zoomScale";
constexpr float kSlowestFling = 1;

engine::EventDispatcher& events() { return engine::Director::instance().eventDispatcher(); }

bool within(float value, float low, float high) { return value >= low && value <= high; }

}  // namespace

MyScrollView* MyScrollView::create() { return engine::makeAutoreleased<MyScrollView>(); }

MyScrollView* MyScrollView::create(engine::Size viewSize, engine::Node* container) {
  return engine::makeAutoreleased<MyScrollView>(viewSize, container);
}

bool MyScrollView::init() { return init({200, 200}, nullptr); }

bool MyScrollView::init(engine::Size size, engine::Node* content) {
  if (!Layer::init()) return false;
  if (!content) content = engine::Layer::create();
  container = content;
  container->setAnchorPoint({0, 0});
  setViewSize(size);
  setTouchEnabled(true);
  touches.reserve(kTouchCapacity);
  delegate = nullptr;
  isBounceable = true;
  isClippingToBounds = true;
  direction = BOTH;
  container->setPosition(0, 0);
  touchLength = 0;
  addChild(container.get());
  // Both limits at 1 hold the scale at 1, so zooming has no effect until they are widened.
  minScale = maxScale = 1;

  // Registered apart from the touch listener, so setTouchEnabled(false) does not stop wheel
  // scrolling.
  wheelListener = engine::WheelListener::create();
  wheelListener->onScrolled = [this](const engine::WheelEvent& wheel) { return onWheel(wheel); };
  events().addWheelListener(wheelListener.get(), this);
  return true;
}

void MyScrollView::setContainer(engine::Node* node) {
  if (!node) return;
  // Removes every child of the view, not only the previous container.
  removeAllChildren(true);
  container = node;
  container->setAnchorPoint({0, 0});
  addChild(node);
  setViewSize(viewSize);
}

void MyScrollView::setContentSize(engine::Size size) {
  // The layer's own set-up sizes the view before any container exists.
  if (!container) {
    Layer::setContentSize(size);
    return;
  }
  // From here on the size is that of the content; the view itself is resized with setViewSize.
  container->setContentSize(size);
  updateInset();
}

engine::Size MyScrollView::getContentSize() const { return container->contentSize(); }

void MyScrollView::setViewSize(engine::Size size) {
  viewSize = size;
  // Calls the base version by name, since this class's own setContentSize would resize the
  // container instead.
  Layer::setContentSize(size);
}

engine::Vec2 MyScrollView::getContentOffset() const { return container->position(); }

void MyScrollView::setContentOffset(engine::Vec2 offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kAnimationSeconds);
    return;
  }
  // With bouncing on, the offset is taken as given, even past the edges, so drags and flings can
  // overshoot. With it off, both axes are clamped whatever the direction.
  if (!isBounceable) offset = clampedToRange(offset, true, true);
  container->setPosition(offset);
  didScroll();
}

void MyScrollView::setContentOffsetInDuration(engine::Vec2 offset, float seconds) {
  // The action moves the container without passing through setContentOffset, so the timer below
  // reports the scrolling while it runs, and the closing callback stops that timer.
  container->runAction(engine::Sequence::create(
      {engine::MoveTo::create(seconds, offset), engine::CallFunc::create([this] { stoppedAnimatedScroll(); })}));
  schedule([this](float dt) { performedAnimatedScroll(dt); }, kAnimatedScrollTimer);
}

void MyScrollView::performedAnimatedScroll(float) {
  // A drag reports its own scrolling through setContentOffset, so the timer gives way to it.
  if (isDragging) {
    unschedule(kAnimatedScrollTimer);
    return;
  }
  didScroll();
}

void MyScrollView::stoppedAnimatedScroll() {
  unschedule(kAnimatedScrollTimer);
  // Reports the final position, which the last timer tick may have missed.
  didScroll();
}

void MyScrollView::didScroll() {
  if (delegate) delegate->scrollViewDidScroll(this);
}

engine::Vec2 MyScrollView::maxContainerOffset() const { return {-kLeftMargin, 0}; }

engine::Vec2 MyScrollView::minContainerOffset() const {
  engine::Size content = container->contentSize();
  // The lowest offset puts the content's far end at the view's far end. A view 480 wide over
  // content 1000 wide at scale 1 gives 480 - 1000 = -520, plus kRightMargin; at scale 2 it is
  // -1520 plus the margin.
  return {viewSize.width - content.width * container->scaleX() + kRightMargin,
          viewSize.height - content.height * container->scaleY()};
}

void MyScrollView::updateInset() {
  engine::Vec2 margin{viewSize.width * kInsetShare, viewSize.height * kInsetShare};
  // The insets widen the normal range on all sides by a share of the view; a bouncing fling may
  // travel that far before it is stopped.
  maxInset = maxContainerOffset() + margin;
  minInset = minContainerOffset() - margin;
}

// Each allowed axis clamped into [min, max]; when the content is narrower
// than the range allows, the upper bound wins, as it does in a fling.
engine::Vec2 MyScrollView::clampedToRange(engine::Vec2 offset, bool xAxis, bool yAxis) const {
  engine::Vec2 low = minContainerOffset(), high = maxContainerOffset();
  // Not std::clamp, which requires low <= high. Leaving margins aside, content 200 wide in a view
  // of 480 has low 280 and high 0, and the result is 0.
  if (xAxis) offset.x = std::min(std::max(offset.x, low.x), high.x);
  if (yAxis) offset.y = std::min(std::max(offset.y, low.y), high.y);
  return offset;
}

void MyScrollView::relocateContainer(bool animated) {
  engine::Vec2 old = container->position();
  engine::Vec2 clamped = clampedToRange(old, allowsX(), allowsY());
  // Content already in range is left alone, with no animation and no delegate call.
  if (clamped != old) setContentOffset(clamped, animated);
}

float MyScrollView::getZoomScale() const { return container->scaleX(); }

void MyScrollView::setZoomScale(float scale) {
  if (container->scaleX() == scale) return;
  // A nonzero touchLength selects the pinch's middle point as the centre of the zoom; otherwise it
  // is the middle of the view.
  engine::Vec2 centreInView =
      touchLength != 0 ? touchPoint : engine::Vec2(viewSize.width * 0.5f, viewSize.height * 0.5f);
  engine::Vec2 centreInContainer = container->convertToNodeSpace(convertToWorldSpace(centreInView));
  // The same content point is measured before and after scaling, and the container is shifted by
  // the difference so that the point stays put. With the container at 0 and the centre at 240,
  // going from scale 1 to 2 moves the point to 480, so the offset becomes -240.
  engine::Vec2 before = convertToNodeSpace(container->convertToWorldSpace(centreInContainer));
  container->setScale(std::clamp(scale, minScale, maxScale));
  // The delegate hears of the zoom before the shift below; scrollViewDidScroll follows once the
  // offset is corrected.
  if (delegate) delegate->scrollViewDidZoom(this);
  engine::Vec2 after = convertToNodeSpace(container->convertToWorldSpace(centreInContainer));
  setContentOffset(container->position() + (before - after), false);
}

void MyScrollView::setZoomScale(float scale, bool animated) {
  if (animated) setZoomScaleInDuration(scale, kAnimationSeconds);
  else setZoomScale(scale);
}

void MyScrollView::setZoomScaleInDuration(float scale, float seconds) {
  if (seconds <= 0) {
    setZoomScale(scale);
    return;
  }
  // The tween runs on the view and feeds each value to updateTweenAction under kZoomKey, so every
  // step keeps its centre as setZoomScale does.
  if (getZoomScale() != scale) runAction(engine::ActionTween::create(seconds, kZoomKey, getZoomScale(), scale));
}

void MyScrollView::updateTweenAction(float value, const std::string& key) {
  if (key == kZoomKey) setZoomScale(value);
}

bool MyScrollView::isNodeVisible(const engine::Node* node) const {
  float scale = getZoomScale();
  engine::Vec2 offset = getContentOffset();
  // The view's rectangle in the container's own coordinates: offset -100, scale 2 and width 480
  // show 240 points starting at 50. The node is expected to be a direct child of the container.
  engine::Rect visible((-offset.x) / scale, (-offset.y) / scale, viewSize.width / scale, viewSize.height / scale);
  return visible.intersects(node->boundingBox());
}

engine::Rect MyScrollView::getViewRect() const {
  engine::Vec2 origin = convertToWorldSpace({0, 0});
  float scaleX = 1, scaleY = 1;
  // Multiplies the scales of the view and all its ancestors; rotation is not taken into account.
  for (const engine::Node* node = this; node; node = node->parent()) {
    scaleX *= node->scaleX();
    scaleY *= node->scaleY();
  }
  engine::Rect rect(origin, {viewSize.width * scaleX, viewSize.height * scaleY});
  // A mirrored ancestor makes the size negative. The rectangle is turned round to cover the same
  // area: origin 300 and width -200 become origin 100 and width 200.
  if (rect.size.width < 0) {
    rect.origin.x += rect.size.width;
    rect.size.width = -rect.size.width;
  }
  if (rect.size.height < 0) {
    rect.origin.y += rect.size.height;
    rect.size.height = -rect.size.height;
  }
  return rect;
}

void MyScrollView::setTouchEnabled(bool enabled) {
  // The old listener goes first, so enabling twice never leaves two of them reporting the same
  // finger.
  if (touchListener) {
    events().removeListener(touchListener.get());
    touchListener.reset();
  }
  if (!enabled) {
    // No end of touch will arrive without a listener, so the tracked fingers are dropped now.
    isDragging = false;
    isTouchMoved = false;
    touches.clear();
    return;
  }
  touchListener = engine::TouchListener::create();
  touchListener->onBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
  touchListener->onMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
  touchListener->onEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
  touchListener->onCancelled = [this](engine::Touch& touch) { onTouchCancelled(touch); };
  events().addTouchListener(touchListener.get(), this);
}

MyScrollView::TrackedTouch* MyScrollView::findTouch(int id) {
  auto found = std::find_if(touches.begin(), touches.end(), [id](const TrackedTouch& t) { return t.id == id; });
  return found == touches.end() ? nullptr : &*found;
}

void MyScrollView::forgetTouch(int id) {
  std::erase_if(touches, [id](const TrackedTouch& t) { return t.id == id; });
}

// Needs two tracked touches. The distance is in content points, so the same finger gap measures
// less as the content grows.
float MyScrollView::touchDistanceInContainer() const {
  engine::Vec2 a = container->convertToNodeSpace(touches[0].location);
  engine::Vec2 b = container->convertToNodeSpace(touches[1].location);
  return a.distance(b);
}

bool MyScrollView::onTouchBegan(engine::Touch& touch) {
  // Once a scroll has begun, further fingers are refused, so a drag cannot turn into a pinch
  // halfway.
  if (!isVisible() || touches.size() >= kMostTouches || isTouchMoved || !getViewRect().contains(touch.location)) {
    return false;
  }
  // A finger already tracked is updated, not added again, so it never counts as two.
  if (TrackedTouch* known = findTouch(touch.id)) known->location = touch.location;
  else touches.push_back({touch.id, touch.location});

  if (touches.size() == 1) {
    touchPoint = convertToNodeSpace(touch.location);
    isTouchMoved = false;
    isDragging = true;
    scrollDistance = {0, 0};
    touchLength = 0;
  } else if (touches.size() == 2) {
    // The second finger ends dragging and fixes the pinch: its centre in the view and its starting
    // distance in the content.
    touchPoint = convertToNodeSpace((touches[0].location + touches[1].location) * 0.5f);
    touchLength = touchDistanceInContainer();
    isDragging = false;
  }
  return true;
}

void MyScrollView::onTouchMoved(engine::Touch& touch) {
  if (!isVisible()) return;
  TrackedTouch* tracked = findTouch(touch.id);
  if (!tracked) return;
  tracked->location = touch.location;
  // With three fingers neither branch runs. A single finger left over from a pinch does not scroll
  // either, as isDragging stays false until a new first touch.
  if (touches.size() == 1 && isDragging) dragBy(convertToNodeSpace(touch.location));
  else if (touches.size() == 2 && !isDragging) pinch();
}

void MyScrollView::dragBy(engine::Vec2 touchInView) {
  engine::Vec2 move = touchInView - touchPoint;
  // Distance that counts as scrolling: along the allowed axis only, or in a straight line when
  // both are allowed.
  float dis = direction == VERTICAL ? move.y : direction == HORIZONTAL ? move.x : move.length();

  engine::Vec2 offset = container->position();
  engine::Vec2 low = minContainerOffset(), high = maxContainerOffset();
  // Content already out of range follows the finger at the rate of kEdgeResistance.
  if (allowsX() && !within(offset.x, low.x, high.x)) move.x *= kEdgeResistance;
  if (allowsY() && !within(offset.y, low.y, high.y)) move.y *= kEdgeResistance;

  if (!isTouchMoved) {
    float inches = dis * engine::Director::instance().viewScale() / kDotsPerInch;
    // Returns without moving touchPoint, so small moves add up until together they pass the
    // threshold.
    if (std::fabs(inches) < kMoveThresholdInches) return;
    // The finger has only now shown it means to scroll; the content starts from here.
    move = {0, 0};
  }
  touchPoint = touchInView;
  isTouchMoved = true;
  if (direction == HORIZONTAL) move.y = 0;
  if (direction == VERTICAL) move.x = 0;
  // The latest step is kept as the starting speed of a fling.
  scrollDistance = move;
  setContentOffset(offset + move, false);
}

void MyScrollView::pinch() {
  // Two fingers landing on one spot give a starting distance of 0, which must not be divided by.
  if (touchLength == 0) return;
  // Both distances are in content points, so the scale does not drift. Starting 100 apart at scale
  // 1, a gap of 150 gives 1.5; at a gap of 180 the content distance is 180 / 1.5 = 120, and 1.5 *
  // 120 / 100 gives 1.8, if the limits allow it.
  setZoomScale(getZoomScale() * touchDistanceInContainer() / touchLength);
}

// A touch ends even when the view was hidden meanwhile, so it is never left tracked.
void MyScrollView::onTouchEnded(engine::Touch& touch) {
  if (!findTouch(touch.id)) return;
  // Tested before the touch is forgotten, while the count is still 1. The flags are cleared below,
  // so the first fling tick does not find isDragging set and stop.
  if (touches.size() == 1 && isTouchMoved) {
    schedule([this](float dt) { deaccelerateScrolling(dt); }, kFlingTimer);
  }
  forgetTouch(touch.id);
  if (touches.empty()) {
    isDragging = false;
    isTouchMoved = false;
  }
}

// Unlike an ended touch, a cancelled one starts no fling.
void MyScrollView::onTouchCancelled(engine::Touch& touch) {
  forgetTouch(touch.id);
  if (touches.empty()) {
    isDragging = false;
    isTouchMoved = false;
  }
}

void MyScrollView::deaccelerateScrolling(float) {
  // A new finger on the content catches it and ends the fling.
  if (isDragging) {
    unschedule(kFlingTimer);
    return;
  }
  container->setPosition(container->position() + scrollDistance);
  engine::Vec2 high = isBounceable ? maxInset : maxContainerOffset();
  engine::Vec2 low = isBounceable ? minInset : minContainerOffset();
  scrollDistance = scrollDistance * kFlingDamping;
  setContentOffset(container->position(), false);

  // Read again because setContentOffset may have clamped the position.
  engine::Vec2 at = container->position();
  // Speed of at least one point per tick on either axis keeps the fling going.
  bool fastEnough = std::fabs(scrollDistance.x) >= kSlowestFling || std::fabs(scrollDistance.y) >= kSlowestFling;
  bool inBounds = within(at.x, low.x, high.x) && within(at.y, low.y, high.y);
  if (fastEnough && inBounds) return;
  unschedule(kFlingTimer);
  // Slides content left outside the normal range back to its edge.
  relocateContainer(true);
}

// A wheel scrolls the allowed axis a step per notch and stays in range;
// a horizontal-only view takes the wheel's turn as sideways travel too.
bool MyScrollView::onWheel(const engine::WheelEvent& wheel) {
  if (!isVisible() || isDragging || !getViewRect().contains(wheel.location)) return false;
  engine::Vec2 step = wheel.delta * kWheelStep;
  // A horizontal view subtracts the sideways turn from the vertical one: a delta of (0, -1) moves
  // the content left by kWheelStep.
  engine::Vec2 move = direction == HORIZONTAL ? engine::Vec2(step.y - step.x, 0)
                      : direction == VERTICAL ? engine::Vec2(0, -step.y)
                                              : engine::Vec2(-step.x, -step.y);
  // The wheel takes over from a fling or a spring-back in progress.
  container->stopAllActions();
  unschedule(kAnimatedScrollTimer);
  unschedule(kFlingTimer);
  // Clamped even when bouncing is on, since no finger release follows to bring the content back.
  setContentOffset(clampedToRange(container->position() + move, allowsX(), allowsY()), false);
  return true;
}

void MyScrollView::visitChildren(engine::Renderer& renderer, const engine::Transform& world, uint8_t opacity,
                                 engine::Color3B color, bool drawSelf) {
  if (!isClippingToBounds) {
    Layer::visitChildren(renderer, world, opacity, color, drawSelf);
    return;
  }
  // The view's four corners in world space, so the clip follows any scaling or rotation of the
  // view.
  clipOutline.assign({world.apply({0, 0}), world.apply({viewSize.width, 0}),
                      world.apply({viewSize.width, viewSize.height}), world.apply({0, viewSize.height})});
  renderer.pushClip(clipOutline);
  Layer::visitChildren(renderer, world, opacity, color, drawSelf);
  // Each pushed clip has to be popped, or it would also cut whatever is drawn after this view.
  renderer.popClip();
}
