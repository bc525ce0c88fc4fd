#pragma once
// The base of the two small dialogs (NorDialog, ChooseDialog): a modal
// layer over the engine's plain layer, not a screen of its own.

#include "engine/core/scene.h"
#include "game/ui/modal_layer.h"

class DialogMaskLayer : public ModalLayer<engine::Layer> {
 public:
  static DialogMaskLayer* create() { return engine::makeAutoreleased<DialogMaskLayer>(); }
};
