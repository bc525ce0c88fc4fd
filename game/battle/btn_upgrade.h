#pragma once
// A button of the build menu and of the towers' ring menus: a push button
// over one of the menu pictures, with the price drawn in small digits on
// it for the kinds that show one. Only the normal state has a background;
// pressing does not change the look.

#include "engine/ui/push_button.h"

class btnUpgrade : public engine::PushButton {
 public:
  enum buttonType {
    kUpgrade = 1,
    kUpgradeUnaffordable = 2,
    kBuild = 3,
    kBuildUnaffordable = 4,
    kUpgradeNoPrice = 5,
    kSell = 6,
    kCrazy = 7,
    kCrazyUnavailable = 8,
    kOpen = 9,
    kOpenUnavailable = 10,
    kBuildLocked = 11,
  };

  static btnUpgrade* create(int price, buttonType kind) {
    return engine::makeAutoreleased<btnUpgrade>(price, kind);
  }
  bool init(int price, buttonType kind);

  // Swaps the picture for `kind`, redraws the price and takes the
  // picture's size.
  void setType(buttonType kind, int price);
  // Redraws the price digits; kinds without a price lose their label.
  void setMoney(int price, buttonType kind);
  // The normal-state picture of a kind; null for a kind without one.
  static engine::NineSliceSprite* getSpriteByType(buttonType kind);
  // The picture's frame name, "" for a kind without one.
  static std::string frameNameOf(buttonType kind);
  static bool showsPrice(buttonType kind);

  engine::Vec2 homePosition;
  buttonType buttonKind = kBuild;
  engine::Node* priceLabel = nullptr;
  // The price the label shows (0 for kinds without a price).
  int price = 0;

 private:
  void fitToBackground();
};
