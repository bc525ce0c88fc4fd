#pragma once
// What panels and small dialogs have in common: they dim everything behind
// them with a translucent black mask (a sibling under the layer, added to
// the host), swallow every touch their own buttons do not take, play a
// sound when created, and run the named appear / standby / disappear
// actions of their layout's action file.
//
// ModalLayer<Base> adds this to a layer class: BaseMaskLayer builds on
// BaseLayer, DialogMaskLayer on the engine's plain layer.

#include <functional>
#include <string>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/color_layer.h"
#include "engine/ui/widget.h"
#include "game/app/sound_ids.h"

// Where a screen puts a panel or dialog among its children: above the rest.
constexpr int kDialogZOrder = 99;

// The named actions of one layout: its action file and the names played
// to appear, to idle after appearing and to disappear (empty: none).
struct PanelActions {
  std::string file;
  std::string appear;
  std::string standby;
  std::string disappear;

  // "UI/general.json" with its three names; the file becomes "general.json".
  static PanelActions ofLayout(const std::string& layoutPath, std::string appear, std::string standby,
                               std::string disappear);
  void stopAll() const;
};

namespace modal {

// The offset that centres the 480 x 320 design area in the visible area.
engine::Vec2 designAreaOffset();
// The dimming mask for a layer of this size: black at 60 %, larger than the
// layer by 100 points on every side so it still covers the screen when its
// host is itself offset.
engine::ColorLayer* makeMask(engine::Size layerSize);
void playEffect(int id);
// Forgets the old bindings of the layout's actions (so this copy's widgets
// are the ones animated), loads the layout and adds its root to `owner`
// with touch off on the root (the buttons in it stay touchable). Null when
// the layout does not load.
engine::Widget* loadLayoutInto(engine::Node& owner, const std::string& layoutPath);
// Plays the appear action; when it ends, `stopAll` runs and the standby
// action starts. `owner` names the layer in the log line.
void appearThenStandby(const engine::Node& owner, const PanelActions& actions, std::function<void()> stopAll);
// Plays the close effect and the disappear action; when the action ends,
// `done` runs (on the frame it ends, from the action system), or at once
// when the action cannot play.
void disappearThen(const PanelActions& actions, std::function<void()> done);

}  // namespace modal

template <typename Base>
class ModalLayer : public Base {
 public:
  ~ModalLayer() override {
    if (touchListener) engine::Director::instance().eventDispatcher().removeListener(touchListener.get());
    if (wheelListener) engine::Director::instance().eventDispatcher().removeListener(wheelListener.get());
  }

  bool init() override {
    if (!Base::init()) return false;
    modal::playEffect(sound_id::kPanelOpen);
    maskLayer = modal::makeMask(this->contentSize());
    touchListener = engine::TouchListener::create();
    touchListener->onBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener->onEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    touchListener->swallowTouches = true;
    // A wheel turned over a panel must not scroll what lies behind it.
    wheelListener = engine::WheelListener::create();
    wheelListener->onScrolled = [](const engine::WheelEvent&) { return true; };
    this->setPosition(modal::designAreaOffset());
    return true;
  }

  // Puts the mask under this layer: a child of `host`, which should also
  // be (or become) this layer's parent.
  virtual void addMaskLayer(engine::Node* host) {
    if (host && maskLayer && !maskLayer->parent()) host->addChild(maskLayer.get());
  }
  virtual void removeMaskLayer() {
    if (!maskLayer) return;
    maskLayer->removeFromParent();
    maskLayer.reset();
  }
  // stopAllRunAnimation stops this layer's appear, standby and disappear
  // actions; loadAppearAniton starts the appear action. Layers without
  // animations do nothing in either.
  virtual void stopAllRunAnimation() {}
  virtual void loadAppearAniton() {}

  // Every touch that reaches the layer is claimed, and so goes no further.
  virtual bool onTouchBegan(engine::Touch& touch) { return true; }
  virtual void onTouchEnded(engine::Touch& touch) {}

 protected:
  // From now on every touch that the widgets in front of `root` leave is
  // swallowed here. Call once the layout is built.
  // Without a layout the layer itself stands in for the root.
  void swallowTouchesBehind(engine::Widget* root) {
    engine::Node* place = root ? static_cast<engine::Node*>(root) : this;
    engine::Director::instance().eventDispatcher().addTouchListener(touchListener.get(), place);
    engine::Director::instance().eventDispatcher().addWheelListener(wheelListener.get(), place);
  }

  engine::RefPtr<engine::TouchListener> touchListener;
  engine::RefPtr<engine::WheelListener> wheelListener;
  engine::RefPtr<engine::ColorLayer> maskLayer;
};
