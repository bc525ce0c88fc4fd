// The shop catalogue: which rows of "config/shop.dat" reach which page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_test_support.h"
#include "game/data/config_documents.h"
#include "game/data/shop_item_manger.h"

namespace {

using Ids = std::vector<int>;

// A catalogue row: id, page, currency and price; the texts are filled in.
std::string row(int id, int page, int currency, const char* price) {
  // Ten fields in the order the parser reads them. row(7, 1, 0, "5") gives [7, "name_7", 1, 0,
  // "1", "desc", "5", "icon.png", "shop/n.png", "shop/p.png"]. The price is quoted text, so a case
  // can pass "ten" or "".
  return "[" + std::to_string(id) + ", \"name_" + std::to_string(id) + "\", " + std::to_string(page) + ", " +
         std::to_string(currency) + ", \"1\", \"desc\", \"" + price + "\", \"icon.png\", \"shop/n.png\", \"shop/p.png\"]";
}

Ids idsOf(const ShopItemManger::Page& page) {
  Ids ids;
  for (const auto& item : page) ids.push_back(item->id);
  return ids;
}

class ShopCatalogue : public ::testing::Test {
 protected:
  // The documents are globals shared by the tests, so both are emptied here. Otherwise the texts
  // one test sets would still be there for the next.
  void TearDown() override {
    shopConfig.SetNull();
    languageConfig.SetNull();
  }
  // Reads the table into the catalogue.
  ShopItemManger* catalogueOf(const std::string& json) {
    // The catalogue is a shared instance that is parsed again for every case. The exact lists
    // expected below hold only if parseConfig replaces the earlier pages instead of adding to
    // them.
    shopConfig.Parse(json.c_str());
    EXPECT_TRUE(shopConfig.IsObject()) << json;
    ShopItemManger* catalogue = ShopItemManger::getInstance();
    catalogue->parseConfig();
    return catalogue;
  }
};

TEST_F(ShopCatalogue, RowsReachTheirPagesInFileOrderUnlessDropped) {
  struct Case {
    const char* what;
    std::string table;
    Ids page0, page1, page2;
  };
  // Ids differ from the row keys, so a mix-up of the two shows. In the gap case the keys are 0, 1
  // and 3: the walk stops at the absent key 2, and id 4 is never reached although its row is
  // valid.
  const Case cases[] = {
      {"one row per page",
       "{\"0\": " + row(10, 0, 0, "5") + ", \"1\": " + row(11, 1, 0, "6") + ", \"2\": " + row(12, 2, 0, "7") + "}",
       {10}, {11}, {12}},
      {"file order within a page",
       "{\"0\": " + row(7, 1, 0, "5") + ", \"1\": " + row(3, 1, 0, "6") + ", \"2\": " + row(5, 1, 0, "7") + "}",
       {}, {7, 3, 5}, {}},
      {"price -1 drops only its row",
       "{\"0\": " + row(1, 0, 0, "-1") + ", \"1\": " + row(2, 0, 0, "20") + "}", {2}, {}, {}},
      {"another currency is dropped",
       "{\"0\": " + row(1, 0, 1, "5") + ", \"1\": " + row(2, 0, 0, "5") + "}", {2}, {}, {}},
      {"pages outside 0 to 2 are in no list",
       "{\"0\": " + row(1, 3, 0, "5") + ", \"1\": " + row(2, -1, 0, "5") + ", \"2\": " + row(3, 2, 0, "5") + "}",
       {}, {}, {3}},
      {"a gap ends the catalogue",
       "{\"0\": " + row(1, 0, 0, "5") + ", \"1\": " + row(2, 0, 0, "5") + ", \"3\": " + row(4, 0, 0, "5") + "}",
       {1, 2}, {}, {}},
      {"no row 0, nothing at all", "{\"1\": " + row(2, 0, 0, "5") + "}", {}, {}, {}},
      {"a price that is no number of diamonds is not sold",
       "{\"0\": " + row(1, 0, 0, "ten") + ", \"1\": " + row(2, 0, 0, "") + ", \"2\": " + row(3, 0, 0, "-5") +
           ", \"3\": " + row(4, 0, 0, "0") + "}",
       {4}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture quiet;
    ShopItemManger* catalogue = catalogueOf(c.table);
    EXPECT_EQ(idsOf(catalogue->page(0)), c.page0);
    EXPECT_EQ(idsOf(catalogue->page(1)), c.page1);
    EXPECT_EQ(idsOf(catalogue->page(2)), c.page2);
    // A page number past the last one must give an empty page, also in the case whose table holds
    // a row for page 3.
    EXPECT_TRUE(catalogue->page(3).empty());
  }
}

TEST_F(ShopCatalogue, ItemsCarryTheirRowWithTextsInThePlayersLanguage) {
  // Row 9 refers to the keys "name_9" and "desc", and the third entry of each array is the text
  // expected. It is set before the catalogue is parsed because the item keeps the texts as plain
  // fields.
  languageConfig.Parse(R"({"name_9": ["", "", "Skeleton fish"], "desc": ["", "", "Yours for good."]})");
  ShopItemManger* catalogue = catalogueOf("{\"0\": " + row(9, 0, 0, "120") + "}");
  // Stops the test here if the row was dropped, since front() on an empty page is undefined.
  ASSERT_EQ(catalogue->page(0).size(), 1u);
  const ShopItem& item = *catalogue->page(0).front();
  EXPECT_EQ(item.name, "Skeleton fish");
  EXPECT_EQ(item.description, "Yours for good.");
  EXPECT_EQ(item.price, "120");
  EXPECT_EQ(item.priceInDiamonds(), 120);
  EXPECT_EQ(item.amount, "1");
  EXPECT_EQ(item.icon, "icon.png");
  EXPECT_EQ(item.cellPicture, "shop/n.png");
  EXPECT_EQ(item.panelPicture, "shop/p.png");
}

TEST_F(ShopCatalogue, ADamagedRowIsLoggedAndLeftOut) {
  testing_support::LogCapture log;
  // Row 0 has three fields instead of ten and row 1 is no array. Their keys exist, so unlike a gap
  // they do not end the walk, and row 2 still arrives.
  ShopItemManger* catalogue =
      catalogueOf("{\"0\": [0, \"n\", 0], \"1\": \"not a row\", \"2\": " + row(5, 0, 0, "8") + "}");
  EXPECT_EQ(idsOf(catalogue->page(0)), Ids{5});
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
