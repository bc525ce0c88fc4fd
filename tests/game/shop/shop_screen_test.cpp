// The shop screen over the game's own catalogue: what opens, what buying
// does with enough and too few diamonds, the crazy-item cap, pets owned
// for good, and both ways of closing.

#include "game/ui/character_sence.h"
#include "game/ui/game_shop_scence.h"
#include "game/ui/shop_item_cell.h"
#include "shop_test_support.h"

namespace {

using namespace shop_test;

// Drives the shop by tapping widgets found by tag, then compares the user's wallet, the screen's
// JSON state and the notices shown. The fixture opens the shop as a scene of its own, fills the
// wallet and selects articles; the later tests add the shop as an overlay on a level instead. The
// shop is looked up again in the running scene on each use, so the helpers keep working when a
// scene is replaced. Purchases need a set order: wallet first, then the screen, the article and
// the buy button.
constexpr int kPetsLabelTag = 1068;
constexpr int kPropsLabelTag = 1070;
constexpr int kCloseTag = 1065;
constexpr int kBuyTag = 1075;
constexpr int kOwnedTag = 1089;

class ShopScreen : public ScreenTest {
 protected:
  GameShopScence* openFromMap() {
    show(GameShopScence::scene(0, GameShopScence::kPropsTab));
    // Finds the screen inside the scene just shown, so a scene without a shop yields null.
    return shop();
  }
  static GameShopScence* shop() {
    std::vector<GameShopScence*> shops = findAll<GameShopScence>(running());
    // Null once the shop has closed. The helpers that read its state or buttons dereference the
    // result, so they need an open shop.
    return shops.empty() ? nullptr : shops.front();
  }
  rapidjson::Document state() { return stateOf(*shop()); }
  void tapTag(int tag) {
    engine::Widget* widget = findWidget(shop(), tag);
    ASSERT_NE(widget, nullptr) << tag;
    tap(widget);
    // Waits out any animation, so the state read after a tap is settled.
    runFrames(kAnimationFrames);
  }
  void setWallet(int diamonds, int crazyItems) {
    user()->setKeyValueInt("diamond", diamonds);
    user()->setKeyValueInt("crazyItem", crazyItems);
    // The values are written under their store keys, and the user object has to read them back
    // before its counts change.
    user()->loadFromStore();
  }
  // Shows the pets tab and selects the article with this id.
  void selectPet(int id) {
    tapTag(kPetsLabelTag);
    rapidjson::Document s = state();
    ASSERT_EQ(s["tab"].GetInt(), GameShopScence::kPetsTab);
    // Opening the tab already selects a pet, so no tap is needed when it is the wanted one.
    if (s["selected"].GetInt() == id) return;
    // The other pet is the other row of the list.
    auto cells = findAll<ShopItemCell>(shop());
    // Tries the rows in turn and reads the state afresh after each tap, so it does not depend on
    // the order in which the cells are found.
    for (ShopItemCell* cell : cells) {
      tap(cell);
      runFrames(kAnimationFrames);
      if (state()["selected"].GetInt() == id) return;
    }
    FAIL() << "no row selects article " << id;
  }
  bool buyShown() { return findWidget(shop(), kBuyTag)->isVisible(); }
  bool ownedShown() { return findWidget(shop(), kOwnedTag)->isVisible(); }
};

TEST_F(ShopScreen, OpensFromTheMapOnThePropsTabWithTheLastPropSelected) {
  setWallet(37, 4);
  GameShopScence* opened = openFromMap();
  ASSERT_NE(opened, nullptr);
  rapidjson::Document s = state();
  EXPECT_STREQ(s["screen"].GetString(), "shop");
  EXPECT_EQ(s["tab"].GetInt(), GameShopScence::kPropsTab);
  // The props tab holds a single article, so the last one is also the first.
  EXPECT_EQ(s["selected"].GetInt(), ShopItem::kCrazyItem);
  EXPECT_EQ(s["diamonds"].GetInt(), 37);
  EXPECT_EQ(s["crazyItems"].GetInt(), 4);
  ASSERT_EQ(s["items"].Size(), 1u);
  EXPECT_EQ(s["items"][0]["price"].GetInt(), 10);
  EXPECT_TRUE(s["items"][0]["canBuy"].GetBool());
  auto* diamonds = dynamic_cast<engine::AtlasLabel*>(findWidget(opened, 1067));
  ASSERT_NE(diamonds, nullptr);
  // The label is checked apart from the state, as the two could disagree.
  EXPECT_EQ(diamonds->string(), "37");
}

TEST_F(ShopScreen, ThePetsTabListsBothPetsAndStartsOnTheTopRow) {
  openFromMap();
  tapTag(kPetsLabelTag);
  rapidjson::Document s = state();
  EXPECT_EQ(s["tab"].GetInt(), GameShopScence::kPetsTab);
  ASSERT_EQ(s["items"].Size(), 2u);
  EXPECT_EQ(s["items"][0]["id"].GetInt(), ShopItem::kSkeleton);
  EXPECT_EQ(s["items"][1]["id"].GetInt(), ShopItem::kMermaid);
  // Rows run opposite to the item order: the mermaid is last in the list but sits on top.
  EXPECT_EQ(s["selected"].GetInt(), ShopItem::kMermaid) << "the last article, in the top row";
  auto cells = findAll<ShopItemCell>(shop());
  ASSERT_EQ(cells.size(), 2u);
  // The y axis points up, so the larger midpoint belongs to the upper row.
  const ShopItemCell* top = cells[0]->worldBoundingBox().midY() > cells[1]->worldBoundingBox().midY() ? cells[0] : cells[1];
  tap(top);
  runFrames(kAnimationFrames);
  // The mermaid was selected before the tap, so this also shows that tapping the selected row
  // leaves it selected.
  EXPECT_EQ(state()["selected"].GetInt(), ShopItem::kMermaid);
  tapTag(kPropsLabelTag);
  EXPECT_EQ(state()["tab"].GetInt(), GameShopScence::kPropsTab);
}

TEST_F(ShopScreen, BuyingPaysWithDiamondsOrIsRefusedWithItsNotice) {
  struct Case {
    const char* what;
    int article;
    int diamonds, crazyItems;
    int diamondsAfter, crazyItemsAfter;
    const char* notice;  // language key, or null for none
    bool petOwned;
  };
  // A crazy item costs 10, so 25 diamonds leave 15. The cap is 9: the ninth can be bought, a tenth
  // is refused without payment, and a stored 12 is cut to 9. The skeleton fish costs 120, so 130
  // leaves 10 and 119 is refused. The mermaid takes exactly 150, which shows that a balance of
  // zero is allowed.
  const Case cases[] = {
      {"a crazy item", ShopItem::kCrazyItem, 25, 3, 15, 4, nullptr, false},
      {"the ninth crazy item", ShopItem::kCrazyItem, 10, 8, 0, 9, nullptr, false},
      {"a tenth crazy item", ShopItem::kCrazyItem, 50, 9, 50, 9, "pop_2", false},
      {"too many crazy items stored", ShopItem::kCrazyItem, 50, 12, 50, 9, "pop_2", false},
      {"a crazy item without the diamonds", ShopItem::kCrazyItem, 9, 0, 9, 0, "pop_0", false},
      {"the skeleton fish", ShopItem::kSkeleton, 130, 0, 10, 0, nullptr, true},
      {"the skeleton fish one diamond short", ShopItem::kSkeleton, 119, 0, 119, 0, "pop_0", false},
      {"the mermaid", ShopItem::kMermaid, 150, 2, 0, 2, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Pets stay owned from one case to the next unless reset, and an owned pet hides the buy
    // button the case has to press.
    user()->setForeverSkeleton(false);
    user()->setForeverMermaid(false);
    setWallet(c.diamonds, c.crazyItems);
    openFromMap();
    if (c.article != ShopItem::kCrazyItem) selectPet(c.article);
    tapTag(kBuyTag);
    EXPECT_EQ(user()->getItemCountByID(0), c.diamondsAfter);
    EXPECT_EQ(user()->getItemCountByID(1), c.crazyItemsAfter);
    std::vector<std::string> expectedNotices;
    if (c.notice) expectedNotices.push_back(localised(c.notice));
    // Compares the full list, so a successful purchase must show no notice and a refusal exactly
    // one.
    EXPECT_EQ(noticesShown(), expectedNotices);
    bool owned = c.article == ShopItem::kSkeleton ? user()->isForeverSkeleton() : user()->isForeverMermaid();
    // Ownership has no meaning for a crazy item, so the value read above is ignored for it.
    if (c.article != ShopItem::kCrazyItem) {
      EXPECT_EQ(owned, c.petOwned);
    }
    EXPECT_EQ(state()["diamonds"].GetInt(), c.diamondsAfter);
    // Buy and owned swap places once a pet is bought; after a crazy item or a refusal the buy
    // button stays.
    EXPECT_EQ(buyShown(), !c.petOwned);
    EXPECT_EQ(ownedShown(), c.petOwned);
  }
}

TEST_F(ShopScreen, ABoughtPetStaysOwnedAfterARestart) {
  setWallet(200, 0);
  openFromMap();
  selectPet(ShopItem::kMermaid);
  tapTag(kBuyTag);
  ASSERT_TRUE(user()->isForeverMermaid());
  tapTag(kBuyTag);  // the button is gone: nothing more is paid
  // 200 less one price of 150; a second payment could not leave 50.
  EXPECT_EQ(user()->getItemCountByID(0), 50);

  // The screen is dropped before the store is reopened, so what follows is built from saved data
  // and not from the old shop.
  engine::Director::instance().reset();
  reopenStore();
  EXPECT_TRUE(user()->isForeverMermaid());
  EXPECT_FALSE(user()->isForeverSkeleton());
  openFromMap();
  selectPet(ShopItem::kMermaid);
  EXPECT_FALSE(buyShown());
  EXPECT_TRUE(ownedShown());
  rapidjson::Document s = state();
  // Index 1 is the mermaid and index 0 the skeleton fish: owning one leaves the other for sale,
  // and the remaining 50 diamonds do not affect canBuy.
  EXPECT_FALSE(s["items"][1]["canBuy"].GetBool());
  EXPECT_TRUE(s["items"][0]["canBuy"].GetBool());
}

TEST_F(ShopScreen, ClosingTheScreenLeadsBackToTheMapOnce) {
  openFromMap();
  engine::Widget* close = findWidget(shop(), kCloseTag);
  ASSERT_NE(close, nullptr);
  engine::Scene* shopScene = running();
  tap(close);
  // Both taps come before a frame has run, while the old scene is still in place; a single map
  // must result.
  tap(close);
  runFrames(1);
  EXPECT_NE(running(), shopScene);
  EXPECT_EQ(findAll<GameShopScence>(running()).size(), 0u);
  EXPECT_EQ(findAll<CharacterSence>(running()).size(), 1u);
  // The sprite frames are shared through a cache, so leaving the scene has to take the shop's
  // entries out explicitly.
  EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSpriteFrame("shop_diamond2.png"))
      << "the shop's sheets go with it";
}

TEST_F(ShopScreen, OverALevelClosingRemovesOnlyTheShop) {
  engine::Scene* scene = engine::Scene::create();
  BaseLayer* level = BaseLayer::create();
  engine::Node* field = engine::Node::create();
  level->addChild(field);
  scene->addChild(level);
  show(scene);
  GameShopScence* overlay = GameShopScence::create();
  // The mode and tab are set before the overlay joins the level. In this mode closing detaches the
  // shop, where the map mode changes scene.
  overlay->setOpenMode(GameShopScence::kOverLevel);
  overlay->initLoginControl(GameShopScence::kPetsTab);
  level->addChild(overlay);
  runFrames(kAnimationFrames);
  EXPECT_EQ(stateOf(*overlay)["tab"].GetInt(), GameShopScence::kPetsTab);

  tap(findWidget(overlay, kCloseTag));
  runFrames(kAnimationFrames);
  EXPECT_EQ(running(), scene);
  EXPECT_EQ(findAll<GameShopScence>(scene).size(), 0u);
  ASSERT_EQ(level->childCount(), 1u);
  // The level's own child must be the one that survives, not merely some node.
  EXPECT_EQ(level->children().front(), field);
}

TEST_F(ShopScreen, TouchesOverTheShopDoNotReachTheLevelUnderIt) {
  engine::Scene* scene = engine::Scene::create();
  BaseLayer* level = BaseLayer::create();
  scene->addChild(level);
  show(scene);
  int levelTouches = 0;
  engine::TouchListener* listener = engine::TouchListener::create();
  listener->onBegan = [&levelTouches](engine::Touch&) {
    ++levelTouches;
    // Returning true claims the touch, as a real level would, so any touch that got through would
    // be counted.
    return true;
  };
  engine::Director::instance().eventDispatcher().addTouchListener(listener, level);
  GameShopScence* overlay = GameShopScence::create();
  overlay->setOpenMode(GameShopScence::kOverLevel);
  overlay->initLoginControl(GameShopScence::kPetsTab);
  level->addChild(overlay);
  runFrames(2);
  // The points are spread across the screen, away from particular buttons too, so the shop must
  // take touches over its whole area.
  for (engine::Vec2 point : {engine::Vec2{5, 5}, engine::Vec2{300, 300}, engine::Vec2{475, 160}}) tapAt(point);
  EXPECT_EQ(levelTouches, 0);
}

}  // namespace
