/*
 * Shared steps of opening and closing panels: dim the background, load the layout, play its
 * actions. A panel loads its layout first, then appearThenStandby chains the appear action into
 * the standby one, and disappearThen ends with the caller's callback. The actions are found by
 * file and name in the UiActions singleton, not through the panel.
 */
#include "game/ui/modal_layer.h"

#include "engine/platform/log.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/ui_actions.h"
#include "game/app/audio_manger.h"

namespace {

constexpr engine::Color4B kMaskColor{0, 0, 0, 153};
// How far the mask reaches past the layer on each side.
constexpr float kMaskMargin = 100;

}  // namespace

PanelActions PanelActions::ofLayout(const std::string& layoutPath, std::string appear, std::string standby,
                                    std::string disappear) {
  return {engine::UiActions::actionFileOf(layoutPath), std::move(appear), std::move(standby),
          std::move(disappear)};
}

void PanelActions::stopAll() const {
  engine::UiActions& ui = engine::UiActions::instance();
  for (const std::string* name : {&appear, &standby, &disappear}) {
    // An empty name means the layout has no such action, so there is nothing to stop.
    if (!name->empty()) ui.stop(file, *name);
  }
}

namespace modal {

engine::Vec2 designAreaOffset() {
  engine::Size visible = engine::Director::instance().visibleSize();
  // A visible area of 568 x 320 gives (44, 0); a side shorter than the design gives a negative
  // offset.
  return {(visible.width - 480) * 0.5f, (visible.height - 320) * 0.5f};
}

engine::ColorLayer* makeMask(engine::Size layerSize) {
  engine::ColorLayer* mask = engine::ColorLayer::create(kMaskColor, layerSize.width + 2 * kMaskMargin,
                                                        layerSize.height + 2 * kMaskMargin);
  mask->setPosition(-kMaskMargin, -kMaskMargin);
  return mask;
}

void playEffect(int id) { AudioManger::ShareAudioManger()->playEffect(id); }

engine::Widget* loadLayoutInto(engine::Node& owner, const std::string& layoutPath) {
  engine::UiActions::instance().releaseFile(engine::UiActions::actionFileOf(layoutPath));
  engine::Widget* root = engine::LayoutLoader::load(layoutPath);
  if (!root) return nullptr;
  owner.addChild(root);
  root->setTouchEnabled(false);
  return root;
}

void appearThenStandby(const engine::Node& owner, const PanelActions& actions, std::function<void()> stopAll) {
  engine::logf("%s-----loadAppearAniton--------appear------------->", owner.typeName().c_str());
  stopAll();
  // The callback holds copies of actions and stopAll, because it runs after this call has
  // returned.
  engine::UiActions::instance().play(actions.file, actions.appear, [actions, stopAll] {
    stopAll();
    if (!actions.standby.empty()) engine::UiActions::instance().play(actions.file, actions.standby);
  });
}

void disappearThen(const PanelActions& actions, std::function<void()> done) {
  playEffect(sound_id::kPanelClose);
  // A layout without its disappear action still closes, at once.
  if (!engine::UiActions::instance().play(actions.file, actions.disappear, done)) done();
}

}  // namespace modal
