#include "engine/core/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/actions/action.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
uint64_t nextArrival = 0;

Scheduler& scheduler() { return Director::instance().scheduler(); }
ActionManager& actions() { return Director::instance().actionManager(); }
}  // namespace

Node::~Node() {
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  if (hasTimers_) scheduler().unscheduleAllForTarget(this);
  if (hasListeners_) Director::instance().eventDispatcher().removeListenersForNode(this);
}

std::string Node::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  constexpr std::string_view prefix = "engine::";
  if (name.starts_with(prefix)) name.erase(0, prefix.size());
  return name;
}

// Transform -----------------------------------------------------------------

void Node::setPosition(Vec2 p) {
  position_ = p;
  transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  transformDirty_ = true;
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  transformDirty_ = true;
}

void Node::setContentSize(Size s) {
  contentSize_ = s;
  transformDirty_ = true;
}

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  transformDirty_ = true;
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
}

const Transform& Node::nodeToParentTransform() const {
  if (transformDirty_) {
    Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Transform t = Transform::translation(position_.x, position_.y);
    if (ignoreAnchor_) t = t * Transform::translation(anchorPoints.x, anchorPoints.y);
    if (rotation_ != 0) t = t * Transform::rotation(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * Transform::scaling(scaleX_, scaleY_);
    transform_ = t * Transform::translation(-anchorPoints.x, -anchorPoints.y);
    transformDirty_ = false;
  }
  return transform_;
}

Transform Node::nodeToWorldTransform() const {
  Transform t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
  return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// Hierarchy -----------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ) { addChild(child, localZ, child ? child->tag_ : kNoTag); }

void Node::addChild(Node* child, int localZ, int tag) {
  if (!child || child->parent_ || child == this) return;
  child->retain();
  child->parent_ = this;
  child->localZ_ = localZ;
  child->tag_ = tag;
  child->arrival_ = nextArrival++;
  placeChild(child);
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
  if (!child) return;
  child->setName(name);
  addChild(child, localZ, child->tag_);
}

void Node::detachChild(Node* child, bool cleanup) {
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  child->zMoved_ = false;
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  children_.erase(findChild(child));
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<Node*> old;
  old.swap(children_);
  for (Node* child : old) detachChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

namespace {
// Arrival numbers are unique, so this order is total: children of equal z
// stay in the order they were added.
bool drawsBefore(const Node* a, const Node* b) {
  return a->localZOrder() != b->localZOrder() ? a->localZOrder() < b->localZOrder()
                                              : a->arrivalOrder() < b->arrivalOrder();
}

// The moved children of the list being sorted; sorting never nests, so one
// buffer serves every node.
std::vector<Node*>& movedChildren() {
  static std::vector<Node*> moved;
  return moved;
}
}  // namespace

// Only children whose z changed since the last sort can be out of place
// (a newcomer joins at its place, or as moved while a sort is pending), so
// those are taken out, sorted among themselves and merged back into the
// rest, which is still in order: the cost follows the list and the few
// that moved, not a full sort of the list.
void Node::sortChildren() {
  if (!childrenDirty_) return;
  std::vector<Node*>& moved = movedChildren();
  size_t kept = 0;
  for (Node* child : children_) {
    if (child->zMoved_) {
      child->zMoved_ = false;
      moved.push_back(child);
    } else {
      children_[kept++] = child;
    }
  }
  std::sort(moved.begin(), moved.end(), drawsBefore);
  // Merged from the back, into the room the moved children left there.
  size_t from = kept, out = children_.size();
  while (!moved.empty()) {
    if (from > 0 && drawsBefore(moved.back(), children_[from - 1])) {
      children_[--out] = children_[--from];
    } else {
      children_[--out] = moved.back();
      moved.pop_back();
    }
  }
  childrenDirty_ = false;
}

void Node::placeChild(Node* child) {
  child->zMoved_ = childrenDirty_;
  if (childrenDirty_) {
    children_.push_back(child);
    return;
  }
  // The newcomer arrived last, so it goes after every child of no greater z.
  auto place = std::upper_bound(children_.begin(), children_.end(), child->localZ_,
                                [](int z, const Node* c) { return z < c->localZ_; });
  children_.insert(place, child);
}

// A binary search reads the children it passes, each a likely cache miss,
// where a scan reads only the list: it pays only on long lists.
std::vector<Node*>::iterator Node::findChild(Node* child) {
  constexpr size_t kScannedLength = 256;
  if (childrenDirty_ || children_.size() <= kScannedLength) {
    return std::find(children_.begin(), children_.end(), child);
  }
  return std::lower_bound(children_.begin(), children_.end(), child, drawsBefore);
}

const std::vector<Node*>& Node::children() {
  sortChildren();
  return children_;
}

Node* Node::childByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::childByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (z == localZ_) return;
  localZ_ = z;
  if (!parent_) return;
  zMoved_ = true;
  parent_->childrenDirty_ = true;
}

Scene* Node::scene() {
  Node* top = this;
  while (top->parent_) top = top->parent_;
  return dynamic_cast<Scene*>(top);
}

// Lifecycle -----------------------------------------------------------------

namespace {
// The children an onEnter or onExit walks, one stretch per call: a child's
// call may add or remove siblings, so each walks a copy, and the copies
// share one buffer instead of each making its own.
std::vector<RefPtr<Node>>& walkedChildren() {
  static std::vector<RefPtr<Node>> stretches;
  return stretches;
}

template <typename Visit>
void walkCopyOf(const std::vector<Node*>& children, Visit visit) {
  auto& stretches = walkedChildren();
  const size_t from = stretches.size();
  for (Node* child : children) stretches.emplace_back(child);
  const size_t to = stretches.size();
  for (size_t i = from; i < to; ++i) visit(stretches[i].get());
  stretches.resize(from);
}
}  // namespace

void Node::onEnter() {
  running_ = true;
  resume();
  walkCopyOf(children_, [this](Node* child) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  });
}

void Node::onExit() {
  walkCopyOf(children_, [](Node* child) {
    if (child->running_) child->onExit();
  });
  pause();
  running_ = false;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  if (hasListeners_) Director::instance().eventDispatcher().removeListenersForNode(this);
  for (Node* child : children_) child->cleanup();
}

// Actions -------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  actions().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::actionByTag(int tag) const { return actions().actionByTag(tag, this); }
size_t Node::runningActionCount() const { return actions().runningActionCount(this); }

// Timers --------------------------------------------------------------------

void Node::noteTimers() {
  if (hasTimers_) return;
  hasTimers_ = true;
  if (timersPaused_) scheduler().pauseTarget(this);
}

void Node::scheduleUpdate(int priority) {
  noteTimers();
  scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
  if (!running_) scheduler().pauseTarget(this);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
  noteTimers();
  scheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
  if (!running_) scheduler().pauseTarget(this);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }
// Removing every timer forgets the pause, as the scheduler does.
void Node::unscheduleAll() {
  if (hasTimers_) scheduler().unscheduleAllForTarget(this);
  timersPaused_ = false;
}

void Node::pause() {
  timersPaused_ = true;
  if (hasTimers_) scheduler().pauseTarget(this);
  actions().pauseTarget(this);
}

void Node::resume() {
  timersPaused_ = false;
  if (hasTimers_) scheduler().resumeTarget(this);
  actions().resumeTarget(this);
}

// Drawing -------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Transform& parentToWorld, uint8_t parentOpacity,
                 Color3B parentColor) {
  if (!visible_) return;
  Transform world = parentToWorld * nodeToParentTransform();
  uint8_t opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
  Color3B color{static_cast<uint8_t>(color_.r * parentColor.r / 255),
                static_cast<uint8_t>(color_.g * parentColor.g / 255),
                static_cast<uint8_t>(color_.b * parentColor.b / 255)};
  visitChildren(renderer, world, opacity, color, true);
}

void Node::visitChildren(Renderer& renderer, const Transform& world, uint8_t opacity,
                         Color3B color, bool drawSelf) {
  sortChildren();
  uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
  Color3B childColor = cascadeColor_ ? color : Color3B{};
  size_t i = 0;
  // Children below zero draw behind this node, the rest in front.
  for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
    children_[i]->visit(renderer, world, childOpacity, childColor);
  }
  if (drawSelf) draw(renderer, world, opacity, color);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, childOpacity, childColor);
}

}  // namespace engine
