#include "game/data/shop_item.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game/data/config_row.h"
#include "game/data/language_manger.h"

bool ShopItem::init(const ConfigRow& row) {
  LanguageManger* language = LanguageManger::getInstance();
  id = row.intAt(0);
  name = language->getString(row.stringAt(1, ""));
  page = row.intAt(2);
  currency = row.intAt(3);
  amount = row.stringAt(4, "");
  description = language->getString(row.stringAt(5, ""));
  price = row.stringAt(6, kNotForSale);
  icon = row.stringAt(7, "");
  cellPicture = row.stringAt(8, "");
  panelPicture = row.stringAt(9, "");
  return true;
}

int ShopItem::priceInDiamonds() const {
  if (price.empty() || price[0] < '0' || price[0] > '9') return -1;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(price.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value > INT_MAX) return -1;
  return static_cast<int>(value);
}
