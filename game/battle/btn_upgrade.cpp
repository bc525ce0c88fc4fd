/*
 * Keeps a menu button's picture, price label and size in step with its kind. The kind picks a
 * frame name, the frame name gives the background sprite, and setMoney() rebuilds the digits on
 * top. init() and setType() both run through these steps, so a button can change kind in place.
 * Calling setMoney() alone leaves buttonKind and the picture as they were.
 */
#include "game/battle/btn_upgrade.h"

#include <string>

#include "engine/render/sprite.h"
#include "game/data/language_manger.h"

namespace {

// The price sits a little further right on the build picture, whose left
// side carries the coin.
constexpr engine::Vec2 kBuildPricePosition{24, 10};
constexpr engine::Vec2 kPricePosition{21, 10};

std::string localised(const char* name) { return LanguageManger::getInstance()->getImageString(name); }

// The digits of `price`, most significant first, each overlapping the one
// before by one point; the node's origin is the first digit's bottom-left.
engine::Node* digitLabel(int price) {
  engine::Node* label = engine::Node::create();
  // A negative price is drawn as 0, because the minus sign would otherwise be looked up as if it
  // were a digit's frame.
  std::string digits = std::to_string(price < 0 ? 0 : price);
  float x = 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    engine::Sprite* digit =
        engine::Sprite::createWithSpriteFrameName("common_number7_" + std::string(1, digits[i]) + ".png");
    engine::Size size = digit->contentSize();
    // Positions are digit centres: the first sits half its width in, each later one its own width
    // less a point further on. Three digits 8 points wide land at x = 4, 11 and 18.
    x = i == 0 ? size.width / 2 : x + size.width - 1;
    digit->setPosition(x, size.height / 2);
    label->addChild(digit);
  }
  return label;
}

}  // namespace

std::string btnUpgrade::frameNameOf(buttonType kind) {
  switch (kind) {
    // Both kinds share this picture; showsPrice() is what sets them apart.
    case kUpgrade: case kUpgradeNoPrice: return "button_up1.png";
    case kUpgradeUnaffordable: return "button_up2.png";
    case kBuild: return "button_add1.png";
    case kBuildUnaffordable: return "button_add2.png";
    case kSell: return "button_cancel.png";
    case kCrazy: return localised("button_change1.png");
    case kCrazyUnavailable: return localised("button_change2.png");
    case kOpen: return "button_open1.png";
    case kOpenUnavailable: return "button_open2.png";
    case kBuildLocked: return localised("button_add3.png");
  }
  return "";
}

bool btnUpgrade::showsPrice(buttonType kind) {
  switch (kind) {
    case kUpgrade: case kUpgradeUnaffordable: case kBuild: case kBuildUnaffordable:
    case kSell: case kOpen: case kOpenUnavailable:
      return true;
    default:
      return false;
  }
}

engine::NineSliceSprite* btnUpgrade::getSpriteByType(buttonType kind) {
  std::string frame = frameNameOf(kind);
  return frame.empty() ? nullptr : engine::NineSliceSprite::createWithSpriteFrameName(frame);
}

bool btnUpgrade::init(int price_, buttonType kind) {
  if (!engine::PushButton::init(getSpriteByType(kind))) return false;
  buttonKind = kind;
  setAdjustBackgroundImage(false);
  fitToBackground();
  setMoney(price_, kind);
  return true;
}

void btnUpgrade::setType(buttonType kind, int price_) {
  buttonKind = kind;
  setBackgroundForState(getSpriteByType(kind), State::Normal);
  setMoney(price_, kind);
  fitToBackground();
}

void btnUpgrade::setMoney(int price_, buttonType kind) {
  // The old label goes before the kind is looked at, so a change to a kind without a price clears
  // it too, and repeated calls never stack digits.
  if (priceLabel) priceLabel->removeFromParent();
  priceLabel = nullptr;
  price = 0;
  if (!showsPrice(kind)) return;
  price = price_;
  priceLabel = digitLabel(price_);
  priceLabel->setPosition(kind == kBuild ? kBuildPricePosition : kPricePosition);
  addChild(priceLabel);
}

// Reads the size back from the button's normal background, so it must run after that background
// has been set.
void btnUpgrade::fitToBackground() {
  engine::NineSliceSprite* background = backgroundForState(State::Normal);
  setPreferredSize(background ? background->originalSize() : engine::Size{});
}
