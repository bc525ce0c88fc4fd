/*
 * Sorts the rows of the shop table into one list per page. loadShopItemInfo loads the document
 * before parseConfig walks it, and isForSale drops rows without a usable diamond price. The lists
 * stay in the singleton until the next parse.
 */
#include "game/data/shop_item_manger.h"

#include "engine/platform/log.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"

ShopItemManger* ShopItemManger::getInstance() {
  static ShopItemManger* instance = new ShopItemManger();
  return instance;
}

void ShopItemManger::loadShopItemInfo() {
  loadShopConfig();
  parseConfig();
}

void ShopItemManger::parseConfig() {
  // Emptying first makes a reload replace the articles; otherwise each parse would append them
  // again.
  for (Page& list : pages) list.clear();
  for (int n = 0; ConfigRow::has(shopConfig, n); ++n) {
    ShopItem* item = ShopItem::create(ConfigRow::find(shopConfig, n));
    if (!isForSale(*item, n)) continue;
    if (item->page >= 0 && item->page < kPageCount) pages[item->page].push_back(item);
  }
}

bool ShopItemManger::isForSale(const ShopItem& item, int row) {
  if (item.currency != ShopItem::kDiamonds || item.price == ShopItem::kNotForSale) return false;
  // A price that is not a number of diamonds would sell the article for
  // nothing; such a row stays out of the shop.
  if (item.priceInDiamonds() < 0) {
    engine::logf("config/shop.dat: row %d has the price \"%s\", not a number of diamonds; it is not sold",
                 row, item.price.c_str());
    return false;
  }
  return true;
}

// The reference is to the live list, so a later parseConfig changes it under the caller.
const ShopItemManger::Page& ShopItemManger::page(int number) const {
  static const Page none;
  return number >= 0 && number < kPageCount ? pages[number] : none;
}
