#pragma once
// The world map screen.
//
// For now a stand-in: a plain reef backdrop with the words "World map", so
// the title and loading screens have somewhere to lead. The real map (level
// nodes, hearts, shop and achievements) replaces it in a later change.

#include "engine/core/scene.h"
#include "game/ui/base_layer.h"

class CharacterSence : public BaseLayer {
 public:
  static engine::Scene* scene();
  static CharacterSence* create() { return engine::makeAutoreleased<CharacterSence>(); }
  bool init() override;

  void writeState(engine::JsonWriter& out) const override;
};
