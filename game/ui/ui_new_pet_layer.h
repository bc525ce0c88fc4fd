#pragma once
// The new pet: its picture, name and description from
// "config/guidePet.dat", at the start of the level that brings it (over the
// battle) or when its gift box on the world map is touched. Closing it over
// the battle starts the level; an opened box is recorded as opened, a
// preview changes nothing.
//
// Use: create(); addMaskLayer(host); setGameRunLayer(battle) or
// setGameCharacterLayer(map); setGuideLevel(level); set boxIndex and
// isOpened (from the map); host->addChild(panel); loadAppearAniton().

#include "engine/render/label.h"
#include "game/ui/guide_card.h"

class UINewPetLayer : public GuideCard {
 public:
  static UINewPetLayer* create() { return engine::makeAutoreleased<UINewPetLayer>(); }
  bool init() override;
  const PanelActions* layoutActions() const override;

  // Also fills the panel.
  void setGuideLevel(int level);
  // The pet guide number of guideLevel; sets boxIndex.
  int getNewPetIDbyLv();
  void exitClick();
  void doGuideFinish();
  void doDelayRelease(float dt) override;

  void writeState(engine::JsonWriter& out) const override;

  int boxIndex = -1;
  bool isOpened = false;  // the pet's gift box is being opened

 private:
  engine::Widget* rootWidget = nullptr;        // child of this layer
  engine::Widget* panel = nullptr;             // child of rootWidget
  engine::Label* nameLabel = nullptr;          // child of panel
  engine::Label* descriptionLabel = nullptr;   // child of panel
  int guideLevel = -1;
};
