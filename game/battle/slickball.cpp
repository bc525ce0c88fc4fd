/*
 * Takes a gift ball from its idle look to its payout. setSlickBallInfo must run before a tap,
 * since the other methods use the button without a null check, and runLayer must be set by then
 * too. A paid click fixes the content, the burst plays, and its end hands the content out and
 * removes the ball. The opening flag goes up with the burst and stays up, so a ball is paid for
 * once.
 */
#include "game/battle/slickball.h"

#include "engine/actions/actions.h"
#include "engine/assets/sprite_frame.h"
#include "game/battle/btn_upgrade.h"
#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/table_fields.h"
#include "game/data/util.h"
#include "game/units/numbered_frames.h"

namespace {

constexpr int kBallFrames = 6, kBurstFrames = 7;
// One idle loop lasts 6 x 0.1 = 0.6 s; the burst, and so the delay before the content appears, 7 x
// 0.05 = 0.35 s.
constexpr float kBallFrameSeconds = 0.1f, kBurstFrameSeconds = 0.05f;
// A draw below this picks the first picture: even odds.
constexpr float kFirstLookDraw = 5001;
constexpr int kZButton = 2000;
// Depth bases: lying among the units, and lifted over them.
constexpr int kLyingBase = 1000, kRaisedBase = 5000;
constexpr int kEnergyDrop = 1;

}  // namespace

bool slickball::init(int giftId_) {
  giftId = giftId_;
  return engine::Sprite::init();
}

void slickball::setSlickBallInfo() {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Towers/gift.plist", "Towers/gift.png");
  const std::string look = Util::getRandom() < kFirstLookDraw ? "gift1_" : "gift2_";
  setSpriteFrameName(look + "1.png");
  runAction(engine::RepeatForever::create(
      engine::Animate::create(numberedFrameAnimation(look, kBallFrames, kBallFrameSeconds))));

  openButton = btnUpgrade::create(kOpenPrice, btnUpgrade::kOpen);
  openButton->setPosition(contentSize().width / 2, 0);
  openButton->setVisible(false);
  openButton->addTarget(engine::PushButton::Event::TouchUpInside, [this](engine::PushButton*) { doballBtnClick(); });
  addChild(openButton, kZButton);
}

void slickball::updateSlickOpenSttus() {
  if (!openButton->isVisible()) return;
  const bool affordable = GameRunLayer::isEnoughMoney(kOpenPrice);
  openButton->setType(affordable ? btnUpgrade::kOpen : btnUpgrade::kOpenUnavailable, kOpenPrice);
}

void slickball::doballPress() {
  if (opening) return;
  openButton->setVisible(true);
  setLocalZOrder(depth(true));
}

void slickball::hideBallBtn() {
  openButton->setVisible(false);
  if (!opening) setLocalZOrder(depth(false));
}

// The button hides before the checks, so a click without enough money still closes it and puts the
// ball back at its lying depth.
void slickball::doballBtnClick() {
  hideBallBtn();
  if (opening || !GameRunLayer::isEnoughMoney(kOpenPrice)) return;
  runLayer->costMoney(kOpenPrice);
  content = GameRunLayer::pickAssemblyMember(giftId);
  ConfigRow row = ConfigRow::find(assemblyConfig, giftId);
  gold = row.intAt(assembly_field::kGiftGold, 0);
  dropItem = row.intAt(assembly_field::kGiftDropItem, 0);
  doDeath();
}

void slickball::doDeath() {
  opening = true;
  // Ends the endless picture loop, which would go on swapping frames under the burst.
  stopAllActions();
  runAction(engine::Sequence::create(
      {engine::Animate::create(numberedFrameAnimation("eff_death_", kBurstFrames, kBurstFrameSeconds)),
       engine::CallFunc::create([this] {
         // The content goes first, as it needs the ball's position and fields; the ball may not
         // outlive its removal.
         giveContent();
         runLayer->removeSlickball(this);
       })}));
}

void slickball::giveContent() {
  const engine::Vec2 where = position();
  switch (content) {
    case kGoldContent: runLayer->addMoney(gold, where); break;
    case kDropContent: runLayer->crateDropItem(kEnergyDrop, dropItem, where); break;
    // A kind that is no tower builds nothing.
    default: runLayer->creatTower(content, where, false, false); break;
  }
}

int slickball::depth(bool raised) const {
  // A cell depth of 1003 becomes 1003 + 5000 - 1000 = 5003 when raised.
  return runLayer->depthOfCellAt(position()) + (raised ? kRaisedBase - kLyingBase : 0);
}
