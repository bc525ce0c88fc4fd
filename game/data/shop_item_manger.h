#pragma once
// The shop catalogue: the articles of "config/shop.dat" on the shop's three
// pages, each page in file order. Rows are read "0", "1", "2", ... up to the
// first missing number. A row joins its page only when it is sold for
// diamonds at a price; rows on a page other than 0, 1 or 2 are read and
// left out of every page.

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "game/data/shop_item.h"

class ShopItemManger {
 public:
  static constexpr int kPageCount = 3;
  using Page = std::vector<engine::RefPtr<ShopItem>>;

  // The singleton; its construction loads the catalogue.
  static ShopItemManger* getInstance();

  // Reads "config/shop.dat" if shopConfig is still empty, then rebuilds the
  // pages.
  void loadShopItemInfo();
  // Rebuilds the pages from shopConfig.
  void parseConfig();

  // The articles of a page; empty for a page number outside 0 to 2.
  const Page& page(int number) const;

 private:
  ShopItemManger() { loadShopItemInfo(); }
  // Whether the row may be sold; logs the rows that are damaged.
  static bool isForSale(const ShopItem& item, int row);

  std::array<Page, kPageCount> pages;
};
