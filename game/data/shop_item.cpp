/*
 * Fills a shop item from one table row, translating its name and description, and turns its price
 * text into a diamond count where it is a plain whole number.
 */
#include "game/data/shop_item.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game/data/config_row.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"

bool ShopItem::init(const ConfigRow& row) {
  LanguageManger* language = LanguageManger::getInstance();
  id = row.intAt(shop_field::kId);
  name = language->getString(row.stringAt(shop_field::kName, ""));
  page = row.intAt(shop_field::kPage);
  currency = row.intAt(shop_field::kCurrency);
  amount = row.stringAt(shop_field::kAmount, "");
  description = language->getString(row.stringAt(shop_field::kDescription, ""));
  price = row.stringAt(shop_field::kPrice, kNotForSale);
  icon = row.stringAt(shop_field::kIcon, "");
  cellPicture = row.stringAt(shop_field::kCellPicture, "");
  panelPicture = row.stringAt(shop_field::kPanelPicture, "");
  return true;
}

int ShopItem::priceInDiamonds() const {
  // strtol would accept leading spaces and a sign; requiring a digit first rules them out, so -1
  // can only mean no diamond price.
  if (price.empty() || price[0] < '0' || price[0] > '9') return -1;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(price.c_str(), &end, 10);
  // "250" gives 250, while "4.99" stops at the point and gives -1, as does a number too large for
  // an int.
  if (errno != 0 || *end != '\0' || value > INT_MAX) return -1;
  return static_cast<int>(value);
}
