#pragma once
// The base of every widget built from a layout file: a node that can take
// touches, be found by tag or name anywhere below a layout's root, and tell
// its owner about taps.
//
// Touch: a widget with touch on claims a touch that begins inside its
// content rectangle while it is enabled and it and its ancestors are visible,
// and swallows it; a tap is a touch that also ends inside. A widget with
// touch off claims nothing, so touches pass on to whatever is behind it
// (its own touchable children still take theirs).
//
// Opacity and colour cascade: fading a panel fades everything in it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/layout_data.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/press_listener.h"

namespace engine {

class Renderer;

class Widget : public Node, protected PressTarget {
 public:
  using TapCallback = std::function<void(Widget*)>;

  static Widget* create() { return makeAutoreleased<Widget>(); }
  Widget();
  bool init() override;

  // The first widget among the descendants (depth first, children in
  // drawing order) with this tag or name; null when there is none.
  Widget* findByTag(int tag);
  Widget* findByName(const std::string& name);

  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  // A disabled widget takes no touches; buttons also show their disabled look.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Whether a touch is held over the widget right now.
  bool isHighlighted() const { return highlighted_; }
  // Called once for each tap, in the order added.
  void addTouchUpInside(TapCallback callback) { tapCallbacks_.push_back(std::move(callback)); }

  // Keeps every picture child at the centre.
  void setContentSize(Size size) override;
  void onEnter() override;
  void onExit() override;

 protected:
  // A picture for a widget; null for an empty name. A missing picture gives
  // an empty sprite and one log line, not a failure.
  static Sprite* makePicture(const std::string& name, ImageSource source);
  // Replaces a picture child (null removes it), centred in the widget.
  void replacePicture(RefPtr<Sprite>& slot, Sprite* picture, int z = 0);
  // Takes the picture's size as the widget's when the picture has one.
  void adoptSizeOf(const Sprite* picture);
  // Restricts drawing to a rectangle of this widget's own space.
  static void pushLocalClip(Renderer& renderer, const Transform& world, const Rect& local);

  // Hooks for the widgets whose look follows their state.
  virtual void lookChanged() {}

  bool acceptsPress() const override { return touchEnabled_ && enabled_; }
  void pressHighlightChanged(bool highlighted) override;
  void pressReleased(bool inside) override;

 private:
  std::vector<RefPtr<Sprite>> pictures_;  // children kept at the centre
  PressListener press_;
  std::vector<TapCallback> tapCallbacks_;
  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool highlighted_ = false;

  friend class WidgetHandle;
  std::shared_ptr<const bool> lifeToken_ = std::make_shared<const bool>(true);
};

// A non-owning reference to a widget that reads null once the widget is gone.
class WidgetHandle {
 public:
  WidgetHandle() = default;
  explicit WidgetHandle(Widget* widget);
  Widget* get() const { return token_.expired() ? nullptr : widget_; }

 private:
  Widget* widget_ = nullptr;
  std::weak_ptr<const bool> token_;
};

}  // namespace engine
