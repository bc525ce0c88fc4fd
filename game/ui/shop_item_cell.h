#pragma once
// One row of the shop's list: the article's icon, its name picture, its
// price in diamonds and the amount sold. The selected row's body wobbles
// and then pulses until another row is chosen.

#include "engine/ui/atlas_label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/table_view.h"
#include "engine/ui/widget.h"
#include "game/data/shop_item.h"

class ShopItemCell : public engine::TableViewCell {
 public:
  static ShopItemCell* create() { return engine::makeAutoreleased<ShopItemCell>(); }
  bool init() override;

  void updataCellInfo(const ShopItem& item);
  // The squash-and-stretch of a chosen row, then the pulse.
  void doChooseAnimartion();
  void doStandbyAnimation();
  // Stops the body where it is.
  void doCancelChooseAnimation();

 private:
  engine::Widget* body = nullptr;  // carries the animations
  engine::ImageView* icon = nullptr;
  engine::ImageView* currencyIcon = nullptr;
  engine::AtlasLabel* priceText = nullptr;
  engine::AtlasLabel* amountText = nullptr;
  engine::Widget* nameHolder = nullptr;
  engine::ImageView* nameImage = nullptr;  // made on first use, centred in nameHolder
};
