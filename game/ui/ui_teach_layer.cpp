/*
 * Shows the tutorial's cards, either one at a time during a level or as pages the player leafs
 * through. In a level, continueClick() closes the card and doDelayRelease() passes control to the
 * battle step that belongs to its number. While browsing, each page is a separate UITeachLayer:
 * turnPage() makes the next one, slides it in and lets the current one slide out and remove
 * itself. isBrowsing separates the two modes, and isClosing keeps a card that is leaving from
 * acting twice.
 */
#include "game/ui/ui_teach_layer.h"

#include "engine/actions/actions.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kLayout = "UI/teach.json";
constexpr int kCardTag = 1129;
constexpr int kContinueTag = 2732;
constexpr int kTitleTag = 1130;
constexpr int kPictureTag = 1133;
constexpr int kTipHolderTag = 1132;
constexpr int kLeftArrowTag = 2733;
constexpr int kRightArrowTag = 2735;
constexpr const char* kTitlePicture = "UI/UI/teach/teach_title.png";

constexpr float kTipFontSize = 12, kTipWidth = 130, kTipDrop = 52;
constexpr engine::Color3B kTipColor{80, 180, 255};

// Only these levels' tutorials end with their card.
constexpr int kSecondLevel = 2, kTenthLevel = 10;

// Cards handing control back to the battle, by card number.
constexpr int kBuildCard = 1, kStartCard = 2, kUpgradeCard = 3, kPropCard = 5, kTenthLevelCard = 7;
constexpr int kFirstSkillCard = 8, kLastSkillCard = 11;
constexpr float kStartDelay = 0.5f;
constexpr int kPropGuideLevel = 2;

// Where a card rests and how it slides (x only; y stays put).
constexpr float kCardX = 240, kCardY = 157.5f;
constexpr int kZLeaving = 1, kZEntering = 0;

const PanelActions& teachActions() {
  static const PanelActions actions = PanelActions::ofLayout(kLayout, "teach_appear", "", "teach_disappear");
  return actions;
}

struct Slide {
  float start;
  float hold;
  struct Leg {
    float seconds, x;
  } legs[3];
};

// The table is indexed by the move number, so its rows must keep the order of the move constants.
// The first legs overshoot or swing back: entering from the right goes 730, 230, 245 and rests at
// 240.
const Slide& slideOf(int move) {
  static const Slide slides[] = {
      {730, 0.5f, {{0.2f, 230}, {0.1f, 245}, {0.1f, 240}}},   // enter from the right
      {kCardX, 0, {{0.2f, 255}, {0.1f, 250}, {0.2f, -520}}},  // leave to the left
      {-250, 0.5f, {{0.2f, 250}, {0.1f, 235}, {0.1f, 240}}},  // enter from the left
      {kCardX, 0, {{0.2f, 225}, {0.1f, 230}, {0.2f, 1000}}},  // leave to the right
  };
  return slides[move];
}

bool isEntering(int move) {
  return move == UITeachLayer::kEnterFromRight || move == UITeachLayer::kEnterFromLeft;
}

}  // namespace

UITeachLayer* UITeachLayer::openPages(engine::Node* host, GameRunLayer* battle, GameLoginScene* login) {
  UITeachLayer* pages = create();
  if (!pages || !host) return nullptr;
  pages->addMaskLayer(host);
  pages->setGameRunLayer(battle);
  pages->loginHost = login;
  // Has to follow create(), since init() clears it, and precede loadAppearAniton(), which reads it
  // to decide whether the arrows show.
  pages->isBrowsing = true;
  pages->setGuideType(1);
  host->addChild(pages, kDialogZOrder);
  pages->loadAppearAniton();
  return pages;
}

bool UITeachLayer::init() {
  if (!GuideCard::init()) return false;
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (!rootWidget) return false;  // without its button the card could never close
  card = layoutWidget<engine::Widget>(rootWidget, kCardTag, kLayout);
  continueButton = panel_parts::wireButton(card, kContinueTag, kLayout, [this] { continueClick(); });
  // The arrows hang on the root and not on the card, so they stay in place while the card slides.
  leftButton = panel_parts::wireButton(rootWidget, kLeftArrowTag, kLayout, [this] { leftBtnClick(); });
  rightButton = panel_parts::wireButton(rootWidget, kRightArrowTag, kLayout, [this] { rightClick(); });
  // They stay dead until the card is at rest; the end of the appearance or of the slide turns them
  // on.
  setArrowsTouchable(false);
  panel_parts::showLocalisedImage(card, kTitleTag, kLayout, kTitlePicture);
  isClosing = false;
  isBrowsing = false;
  swallowTouchesBehind(rootWidget);
  return true;
}

const PanelActions* UITeachLayer::layoutActions() const { return &teachActions(); }

void UITeachLayer::setArrowsTouchable(bool touchable) {
  for (engine::Widget* arrow : {leftButton, rightButton}) {
    if (arrow) arrow->setTouchEnabled(touchable);
  }
}

void UITeachLayer::setGuideType(int type) {
  guideType = type;
  loadGuideTipConfigWhileEmpty();
  // Cards count from 1 and table rows from 0, so card 1 reads row 0.
  const ConfigRow tip = ConfigRow::find(guideTipConfig, type - 1);
  engine::Widget* holder = layoutWidget<engine::Widget>(card, kTipHolderTag, kLayout);
  // Lets the type be set again without stacking texts. The pointer is cleared as well, because no
  // new label is made when the holder is missing.
  if (tipLabel) tipLabel->removeFromParent();
  tipLabel = nullptr;
  if (holder) {
    const engine::Size& box = holder->contentSize();
    tipLabel = addCardText(holder, tip.stringAt(guide_tip_field::kText, ""), kTipFontSize, kTipWidth, kTipColor,
                           {box.width * 0.5f, box.height * 0.5f - kTipDrop});
  }
  showFrame(card, kPictureTag, kLayout, tip.stringAt(guide_tip_field::kPicture, ""));
}

void UITeachLayer::loadAppearAniton() {
  for (engine::Widget* arrow : {leftButton, rightButton}) {
    if (arrow) arrow->setVisible(isBrowsing);
  }
  stopAllRunAnimation();
  modal::appearThenStandby(*this, teachActions(), [this] {
    stopAllRunAnimation();
    if (isBrowsing) setArrowsTouchable(true);
  });
}

void UITeachLayer::continueClick() {
  // A second press during the closing, or a press on a page that is sliding out, is ignored.
  if (isClosing) return;
  doGuideFinish();
  closeThenRelease();
}

void UITeachLayer::doGuideFinish() {
  // Browsing must not mark a tutorial as seen, and neither do the cards of levels other than 2 and
  // 10.
  if (isBrowsing || (guideLevel != kSecondLevel && guideLevel != kTenthLevel)) return;
  UserManger::shareUserManger()->setNeedShowGuide(guideLevel, false);
}

void UITeachLayer::doDelayRelease(float dt) {
  engine::RefPtr<UITeachLayer> keepAlive(this);
  removeMaskLayer();
  if (!isBrowsing && gameRunLayer) continueTutorial(*gameRunLayer, guideType);
  removeFromParent(true);
}

// Chooses the battle's next step by card number. Cards without a branch, such as 4 and 6, just
// close, while cards 8 to 11 share the skill guide.
void UITeachLayer::continueTutorial(GameRunLayer& battle, int card) {
  if (card == kBuildCard) {
    battle.loadGuildeCreat();
  } else if (card == kStartCard) {
    battle.willloadGameStartAnimation(kStartDelay);
  } else if (card == kUpgradeCard) {
    battle.loadGuideUpgrade();
  } else if (card == kPropCard) {
    battle.doPropGuide(kPropGuideLevel);
  } else if (card == kTenthLevelCard) {
    // This card has no further guide step, so the level is simply released: the pause ends and
    // input opens.
    battle.levelTitle->paused = false;
    battle.inputBlocked = false;
  } else if (card >= kFirstSkillCard && card <= kLastSkillCard) {
    battle.doSkillGuide();
  }
}

void UITeachLayer::rightClick() { turnPage(1, kEnterFromRight, kLeaveToLeft); }
void UITeachLayer::leftBtnClick() { turnPage(-1, kEnterFromLeft, kLeaveToRight); }

void UITeachLayer::turnPage(int step, int enterMove, int leaveMove) {
  if (!isBrowsing || isClosing || !parent()) return;
  setArrowsTouchable(false);
  // Only one page turns per slide: this card is on its way out.
  isClosing = true;
  // Works from zero and wraps at both ends. Adding kCardCount keeps the sum from going negative:
  // back from card 1 gives -1 + kCardCount, hence the last card, and forward from the last card
  // gives 1.
  const int next = (guideType - 1 + step + kCardCount) % kCardCount + 1;

  UITeachLayer* page = create();
  if (page) {
    // The new page gets its own mask beside the old one, so it does not depend on the mask this
    // card removes when it has left.
    page->addMaskLayer(maskLayer ? maskLayer->parent() : parent());
    page->setGameRunLayer(gameRunLayer);
    page->loginHost = loginHost;
    page->isBrowsing = true;
    page->setGuideType(next);
    parent()->addChild(page, kZEntering);
    for (auto [mine, theirs] : {std::pair{leftButton, page->leftButton}, std::pair{rightButton, page->rightButton}}) {
      if (mine && theirs) {
        // The new page does not go through loadAppearAniton(), so its arrows are placed and shown
        // here, exactly over the old ones.
        theirs->setPosition(mine->position());
        theirs->setVisible(true);
      }
    }
    page->loadMoveAnimation(enterMove);
  }
  // Hidden at once, as two masks would otherwise lie over each other during the slide.
  if (maskLayer) maskLayer->setVisible(false);
  // The leaving card stays above the entering one.
  setLocalZOrder(kZLeaving);
  loadMoveAnimation(leaveMove);
}

void UITeachLayer::loadMoveAnimation(int move) {
  if (!card || move < kEnterFromRight || move > kLeaveToRight) return;
  const Slide& slide = slideOf(move);
  card->stopAllActions();
  card->setPosition(slide.start, kCardY);
  std::vector<engine::FiniteTimeAction*> steps;
  // Entering cards wait 0.5 seconds, which is just what the leaving legs take (0.2 + 0.1 + 0.2),
  // so the old card is gone before the new one moves.
  if (slide.hold > 0) steps.push_back(engine::DelayTime::create(slide.hold));
  for (const Slide::Leg& leg : slide.legs) steps.push_back(engine::MoveTo::create(leg.seconds, {leg.x, kCardY}));
  if (isEntering(move)) {
    steps.push_back(engine::CallFunc::create([this] { setArrowsTouchable(true); }));
  } else {
    steps.push_back(engine::CallFunc::create([this] {
      // The callback runs from an action of this page's own card, and the removal below may
      // release the page in the middle of it.
      engine::RefPtr<UITeachLayer> keepAlive(this);
      stopAllRunAnimation();
      removeMaskLayer();
      removeFromParent(true);
    }));
  }
  card->runAction(engine::Sequence::create(steps));
}

void UITeachLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("teach");
  out.Key("teach");
  out.Int(guideType);
  out.Key("browsing");
  out.Bool(isBrowsing);
  out.Key("closing");
  out.Bool(isClosing);
}
