/*
 * Plays and stops a modal panel's layout animations, and opens the UIGameLackTokenLayer dialog. A
 * panel without layout actions simply skips the animation steps.
 */
#include "game/ui/base_mask_layer.h"

#include "engine/ui/ui_actions.h"
#include "game/ui/ui_game_lack_token_layer.h"

bool BaseMaskLayer::init() {
  if (!ModalLayer<BaseLayer>::init()) return false;
  // Cleared here, so both layers have to be assigned after init.
  gameRunLayer = nullptr;
  gameCharacterLayer = nullptr;
  return true;
}

void BaseMaskLayer::stopAllRunAnimation() {
  if (const PanelActions* actions = layoutActions()) actions->stopAll();
}

void BaseMaskLayer::loadAppearAniton() {
  if (const PanelActions* actions = layoutActions()) {
    modal::appearThenStandby(*this, *actions, [this] { stopAllRunAnimation(); });
  }
}

// The actions are stopped before their file is released, so none is still playing from it.
void BaseMaskLayer::onExit() {
  ModalLayer<BaseLayer>::onExit();
  stopAllRunAnimation();
  if (const PanelActions* actions = layoutActions()) engine::UiActions::instance().releaseFile(actions->file);
}

// Added to the scene rather than to this layer, though its mask is given this layer.
void BaseMaskLayer::loadLockOfTokenLayer() {
  engine::Scene* scene = engine::Director::instance().runningScene();
  UIGameLackTokenLayer* hearts = scene ? UIGameLackTokenLayer::create() : nullptr;
  if (!hearts) return;
  hearts->setGameRunLayer(gameRunLayer);
  hearts->setGameCharacterLayer(gameCharacterLayer);
  hearts->addMaskLayer(this);
  scene->addChild(hearts);
  hearts->loadAppearAniton();
}
