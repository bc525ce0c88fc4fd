#pragma once
// The base of every panel (pause menu, level lock, hearts, daily reward,
// gift box, new pet and prop, teaching pages, about, results, level tasks):
// a modal screen layer that knows the battle layer or the world map it
// belongs to. A panel's own init loads its layout (modal::loadLayoutInto),
// wires its buttons and then calls swallowTouchesBehind(root). A panel
// names its layout's actions in layoutActions(); the base then plays them
// (loadAppearAniton), stops them (stopAllRunAnimation) and releases them
// when the panel leaves the scene.

#include "game/ui/base_layer.h"
#include "game/ui/modal_layer.h"

class GameRunLayer;
class CharacterSence;

class BaseMaskLayer : public ModalLayer<BaseLayer> {
 public:
  static BaseMaskLayer* create() { return engine::makeAutoreleased<BaseMaskLayer>(); }
  bool init() override;
  void onExit() override;
  void stopAllRunAnimation() override;
  void loadAppearAniton() override;

  virtual void setGameRunLayer(GameRunLayer* layer) { gameRunLayer = layer; }
  virtual void setGameCharacterLayer(CharacterSence* layer) { gameCharacterLayer = layer; }
  // Opens the hearts panel on top of this one.
  virtual void loadLockOfTokenLayer();

  // The named actions of the panel's layout; null for a panel without any.
  virtual const PanelActions* layoutActions() const { return nullptr; }

 protected:
  GameRunLayer* gameRunLayer = nullptr;          // not owned; null outside a battle
  CharacterSence* gameCharacterLayer = nullptr;  // not owned; null outside the world map
};
