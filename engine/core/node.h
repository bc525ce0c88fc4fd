#pragma once
// The scene-graph node: a transform, a colour, children in z order, actions
// and timers. Everything drawn or updated by the director is a node.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
 public:
  static constexpr int kNoTag = -1;

  static Node* create() { return makeAutoreleased<Node>(); }
  Node() = default;
  virtual bool init() { return true; }
  ~Node() override;

  // The class name used by diagnostics and snapshots: the most derived
  // class, without the engine's namespace.
  std::string typeName() const;

  // Transform ---------------------------------------------------------------
  const Vec2& position() const { return position_; }
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition({x, y}); }
  const Vec2& anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a);
  // When set (layers and scenes), the anchor does not move the content:
  // position is the node's bottom-left corner.
  void setIgnoreAnchorForPosition(bool ignore);
  const Size& contentSize() const { return contentSize_; }
  virtual void setContentSize(Size s);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  float scale() const { return scaleX_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy);
  void setScaleX(float s) { setScale(s, scaleY_); }
  void setScaleY(float s) { setScale(scaleX_, s); }
  // Degrees, clockwise.
  float rotation() const { return rotation_; }
  void setRotation(float degrees);

  // Node space <-> parent and world space.
  const Transform& nodeToParentTransform() const;
  Transform nodeToWorldTransform() const;
  Transform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // The content rectangle in the parent's space.
  Rect boundingBox() const;
  // The content rectangle in world (screen) space.
  Rect worldBoundingBox() const;

  // Appearance --------------------------------------------------------------
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  uint8_t opacity() const { return opacity_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  const Color3B& color() const { return color_; }
  virtual void setColor(Color3B c) { color_ = c; }
  // With cascading on, children multiply their own opacity or colour by
  // the one this node is drawn with.
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // Hierarchy ---------------------------------------------------------------
  void addChild(Node* child);
  void addChild(Node* child, int localZ);
  void addChild(Node* child, int localZ, int tag);
  void addChild(Node* child, int localZ, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* parent() const { return parent_; }
  const std::vector<Node*>& children();  // sorted by z, then order of insertion
  size_t childCount() const { return children_.size(); }
  Node* childByTag(int tag) const;
  Node* childByName(const std::string& name) const;
  int localZOrder() const { return localZ_; }
  // Increases with every addChild: the tie-break among children of one z.
  uint64_t arrivalOrder() const { return arrival_; }
  void setLocalZOrder(int z);
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // The scene this node is in, or null.
  Scene* scene();

  // Lifecycle ---------------------------------------------------------------
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  // Stops actions and timers of this node and its children.
  virtual void cleanup();

  // Actions -----------------------------------------------------------------
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* actionByTag(int tag) const;
  size_t runningActionCount() const;

  // Timers ------------------------------------------------------------------
  // Calls update(dt) every frame; lower priorities run first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt) {}
  // interval 0 = every frame; repeat = extra runs after the first
  // (kRepeatForever runs until unscheduled).
  void schedule(std::function<void(float)> callback, const std::string& key,
                float interval = 0, unsigned repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAll();
  // Pauses or resumes this node's timers and actions.
  void pause();
  void resume();
  static constexpr unsigned kRepeatForever = 0xffffffffu;

  // Drawing -----------------------------------------------------------------
  void visit(Renderer& renderer, const Transform& parentToWorld, uint8_t parentOpacity,
             Color3B parentColor);
  // Draws this node alone; children are drawn by visit.
  virtual void draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity,
                    Color3B color) {}

 protected:
  // Hook for nodes whose drawing wraps their children (clipping).
  virtual void visitChildren(Renderer& renderer, const Transform& world, uint8_t opacity,
                             Color3B color, bool drawSelf);

 private:
  friend class ActionManager;
  friend class EventDispatcher;

  void sortChildren();
  // Puts a newcomer (given its z and arrival) among the children.
  void placeChild(Node* child);
  // The place of one of the children in the list.
  std::vector<Node*>::iterator findChild(Node* child);
  void detachChild(Node* child, bool cleanup);
  // The scheduler is told of this node's pause only once it has timers: a
  // node that never schedules anything costs it nothing.
  void noteTimers();

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  bool ignoreAnchor_ = false;
  mutable Transform transform_;
  mutable bool transformDirty_ = true;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false, cascadeColor_ = false;

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  bool childrenDirty_ = false;
  int localZ_ = 0;
  // The z changed since the parent last sorted its children.
  bool zMoved_ = false;
  uint64_t arrival_ = 0;
  int tag_ = kNoTag;
  std::string name_;
  bool running_ = false;

  // The action manager's bookkeeping: live actions in the order they
  // started, and whether they wait.
  std::vector<uint64_t> actionSerials_;
  bool actionsPaused_ = false;
  bool hasTimers_ = false;
  bool hasListeners_ = false;  // set by the event dispatcher, for ever
  // Whether the timers are paused, kept here until the scheduler has any.
  bool timersPaused_ = false;
};

}  // namespace engine
