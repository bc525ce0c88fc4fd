#include "game/ui/base_mask_layer.h"

bool BaseMaskLayer::init() {
  if (!ModalLayer<BaseLayer>::init()) return false;
  gameRunLayer = nullptr;
  gameCharacterLayer = nullptr;
  return true;
}

void BaseMaskLayer::loadLockOfTokenLayer() {
  // The hearts panel (UIGameLackTokenLayer) opens here once it exists:
  // create it, put its mask over this panel (addMaskLayer(this)), add it to
  // the running scene and play its appear animation.
}
