#pragma once
// The new prop: its picture, description and cost from
// "config/guideProp.dat" and "config/prop.dat", at the start of the level
// that brings it. Closing it starts the level with the prop lessons of its
// waves waiting.
//
// Use (the battle): create(); addMaskLayer(battle); setGameRunLayer(battle);
// setGuideLevel(level); battle->addChild(panel); loadAppearAniton().

#include "engine/render/label.h"
#include "engine/ui/image_view.h"
#include "game/ui/guide_card.h"

class UINewPropLayer : public GuideCard {
 public:
  // The battle's guide step while the prop lessons of the level's waves wait.
  static constexpr int kPropLessonsPending = 80;

  static UINewPropLayer* create() { return engine::makeAutoreleased<UINewPropLayer>(); }
  bool init() override;
  const PanelActions* layoutActions() const override;

  void setGuideLevel(int level);
  int getNewPropIDbyLv();
  void exitClick();
  void doDelayRelease(float dt) override;

  void writeState(engine::JsonWriter& out) const override;

 private:
  void showCost(int prop, int cost);

  engine::Widget* rootWidget = nullptr;       // child of this layer
  engine::Widget* panel = nullptr;            // child of rootWidget
  engine::ImageView* costImage = nullptr;     // child of panel
  engine::Label* descriptionLabel = nullptr;  // child of panel
  int guideLevel = -1;
};
