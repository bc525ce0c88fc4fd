#pragma once
// The base of every panel (pause menu, level lock, hearts, daily reward,
// gift box, new pet and prop, teaching pages, about, results, level tasks):
// a modal screen layer that knows the battle layer or the world map it
// belongs to. A panel's own init loads its layout (modal::loadLayoutInto),
// wires its buttons and then calls swallowTouchesBehind(root); its
// loadAppearAniton / stopAllRunAnimation play and stop its PanelActions.

#include "game/ui/base_layer.h"
#include "game/ui/modal_layer.h"

class GameRunLayer;
class CharacterSence;

class BaseMaskLayer : public ModalLayer<BaseLayer> {
 public:
  static BaseMaskLayer* create() { return engine::makeAutoreleased<BaseMaskLayer>(); }
  bool init() override;

  virtual void setGameRunLayer(GameRunLayer* layer) { gameRunLayer = layer; }
  virtual void setGameCharacterLayer(CharacterSence* layer) { gameCharacterLayer = layer; }
  // Opens the hearts panel on top of this one.
  virtual void loadLockOfTokenLayer();

 protected:
  GameRunLayer* gameRunLayer = nullptr;          // not owned; null outside a battle
  CharacterSence* gameCharacterLayer = nullptr;  // not owned; null outside the world map
};
