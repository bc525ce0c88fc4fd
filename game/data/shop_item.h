#pragma once
// One article of the shop catalogue, read from a row of "config/shop.dat":
// what it is (id), where it is sold (page), what it costs and the texts and
// pictures the shop shows for it. Name and description are already in the
// player's language; the two picture names are not yet localised.

#include <string>

#include "engine/core/ref.h"

class ConfigRow;

class ShopItem : public engine::Ref {
 public:
  // Ids with a meaning when bought.
  static constexpr int kSkeleton = 0;
  static constexpr int kMermaid = 1;
  static constexpr int kCrazyItem = 2;
  // The currency the catalogue sells in.
  static constexpr int kDiamonds = 0;
  // The price text of an article that is not for sale.
  static constexpr const char* kNotForSale = "-1";

  static ShopItem* create(const ConfigRow& row) { return engine::makeAutoreleased<ShopItem>(row); }
  bool init(const ConfigRow& row);

  // The price in diamonds, or -1 when the price text is not a whole number
  // of diamonds (such an article cannot be sold).
  int priceInDiamonds() const;

  int id = -1;
  int page = -1;
  int currency = -1;
  std::string amount;
  std::string price;
  std::string name;
  std::string description;
  std::string icon;          // sprite frame of the cell's icon
  std::string cellPicture;   // name picture on the cell
  std::string panelPicture;  // large picture in the detail panel
};
