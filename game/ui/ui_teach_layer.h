#pragma once
// The teaching card: one illustrated tip of "config/guideTip.dat". In
// tutorial mode the battle opens the card of its current step and, when the
// card closes, goes on with that tutorial. In browsing mode (the pause
// menu's and the title screen's help buttons) the arrows page through all
// 11 cards, each new card sliding in as the old one slides out.
//
// Use: create(); addMaskLayer(host); setGameRunLayer(battle) or set
// loginHost; set isBrowsing; setGuideLevel(level); setGuideType(card);
// host->addChild(card); loadAppearAniton(). openPages() does all of it for
// browsing.

#include "engine/render/label.h"
#include "game/ui/guide_card.h"

class GameLoginScene;

class UITeachLayer : public GuideCard {
 public:
  static constexpr int kCardCount = 11;
  // The four slides of loadMoveAnimation.
  enum Move { kEnterFromRight = 0, kLeaveToLeft = 1, kEnterFromLeft = 2, kLeaveToRight = 3 };

  static UITeachLayer* create() { return engine::makeAutoreleased<UITeachLayer>(); }
  // Opens the pages at card 1 over `host` (the battle layer or the title
  // screen); null when the layout cannot be loaded.
  static UITeachLayer* openPages(engine::Node* host, GameRunLayer* battle, GameLoginScene* login);

  bool init() override;
  const PanelActions* layoutActions() const override;

  void setGuideLevel(int level) { guideLevel = level; }
  void setGuideType(int type);
  void loadAppearAniton() override;
  void continueClick();
  void leftBtnClick();
  void rightClick();
  void loadMoveAnimation(int move);
  void doGuideFinish();
  void doDelayRelease(float dt) override;

  // What closing card `card` in tutorial mode does to the battle.
  static void continueTutorial(GameRunLayer& battle, int card);

  int cardNumber() const { return guideType; }
  bool teachesAStep() const override { return !isBrowsing; }
  void writeState(engine::JsonWriter& out) const override;

  GameLoginScene* loginHost = nullptr;  // not owned; the title screen that opened the pages
  bool isBrowsing = false;

 private:
  void turnPage(int step, int enterMove, int leaveMove);
  void setArrowsTouchable(bool touchable);

  engine::Widget* rootWidget = nullptr;  // child of this layer
  engine::Widget* card = nullptr;        // child of rootWidget
  engine::Label* tipLabel = nullptr;     // child of the tip holder in card
  int guideLevel = -1;
  int guideType = 1;
  engine::Widget* leftButton = nullptr;   // child of rootWidget
  engine::Widget* rightButton = nullptr;  // child of rootWidget
};
