#pragma once
// A control button drawn over a nine-slice background per state (normal,
// highlighted while pressed, disabled; a state without its own background
// shows the normal one). It reports touch-up-inside and touch-up-outside
// to handlers added with addTarget.
//
// Size: with background adjustment on (the default) the button is at least
// its preferred size and at least the normal background's own size; with
// it off the button is exactly its preferred size (the normal background's
// own size until one is set). Children added to the button never change
// it. Every background is stretched to the button's size.
//
// Touch: while it is in the running scene and enabled, it claims touches
// that begin inside it and swallows them. Subclasses may wrap the four
// touch operations (call the base version for the standard handling).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/nine_slice_sprite.h"

namespace engine {

class PushButton : public Node {
 public:
  enum class State { Normal, Highlighted, Disabled };
  enum class Event { TouchUpInside, TouchUpOutside };
  using Handler = std::function<void(PushButton*)>;

  // No background yet.
  static PushButton* create() { return create(nullptr); }
  static PushButton* create(NineSliceSprite* background);
  static PushButton* createWithSpriteFrameName(const std::string& frameName);
  bool init(NineSliceSprite* background);

  // Null removes that state's background.
  void setBackgroundForState(NineSliceSprite* background, State state);
  NineSliceSprite* backgroundForState(State state) const;
  void setPreferredSize(Size size);
  Size preferredSize() const { return preferred_; }
  void setAdjustBackgroundImage(bool adjust);
  bool adjustsBackgroundImage() const { return adjust_; }

  void addTarget(Event event, Handler handler) { handlers_[event].push_back(std::move(handler)); }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }
  // Whether a touch this button claimed is still down.
  bool isPushed() const { return pushed_; }
  bool isTouchInside(const Touch& touch) const;

  void onEnter() override;
  void onExit() override;

  virtual bool onTouchBegan(Touch& touch);
  virtual void onTouchMoved(Touch& touch);
  virtual void onTouchEnded(Touch& touch);
  virtual void onTouchCancelled(Touch& touch);

 protected:
  void sendEvent(Event event);
  // Ends the current press without sending anything.
  void releasePress();

 private:
  // Sizes the button and its backgrounds, and shows the current state's.
  void refresh();

  std::map<State, RefPtr<NineSliceSprite>> backgrounds_;
  std::map<Event, std::vector<Handler>> handlers_;
  RefPtr<TouchListener> listener_;
  Size preferred_;
  bool adjust_ = true;
  bool enabled_ = true;
  bool highlighted_ = false;
  bool pushed_ = false;
};

}  // namespace engine
