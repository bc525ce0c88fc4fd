#pragma once
// The shop, where diamonds are spent: two tabs (pets, props), the list of
// the tab's articles on the left and the selected article's picture,
// description and buy button on the right. Pets bought here are owned for
// good; crazy items are held up to 9.
//
// Two ways in: as a screen of its own from the world map (scene(0, tab);
// closing returns to the map), or over a level (create(), setOpenMode(-1),
// initLoginControl(tab), added to the battle layer; closing removes only
// the shop). Every purchase is in the profile before the screen shows it.

#include <array>

#include "engine/core/scene.h"
#include "engine/render/label.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/table_view.h"
#include "game/data/shop_item_manger.h"
#include "game/ui/base_layer.h"

class GameShopScence : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kPetsTab = 0;
  static constexpr int kPropsTab = 1;
  // The open mode of a shop over a level.
  static constexpr int kOverLevel = -1;

  // A new scene holding a new shop in this mode, showing `tab`.
  static engine::Scene* scene(int openMode, int tab);
  static GameShopScence* create() { return engine::makeAutoreleased<GameShopScence>(); }
  GameShopScence();
  ~GameShopScence() override;

  void setOpenMode(int mode) { openMode = mode; }
  // Builds the screen and shows `tab`.
  void initLoginControl(int tab);
  void loadTabPage(int tab);
  void loadPageTableViewInfo();
  void updateRightPanelByIndex(int index);
  void updateRightPanelInfo(ShopItem* item);
  // Whether the selected article may still be bought (a pet only once).
  bool isCanBuySpecialItem() const;
  void doBuyItemAction();

  void PageClick(engine::Widget* label);
  void buyClick(engine::Widget* sender);
  void closeClick(engine::Widget* sender);

  // The item list.
  engine::Size cellSize(engine::TableView& table) override;
  size_t numberOfCells(engine::TableView& table) override;
  engine::TableViewCell* cellAtIndex(engine::TableView& table, size_t row) override;
  void cellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

  void writeState(engine::JsonWriter& out) const override;

 private:
  // The tab's articles; item 0 is the lowest row of the list.
  const ShopItemManger::Page& tabItems() const;
  // False for a pet already owned, true for anything else.
  static bool canStillBuy(const ShopItem& item);
  // Rows of the table run top down, the tab's articles bottom up.
  int itemIndexOfRow(size_t row) const;

  void loadLayout();
  void loadTabLabels();
  void loadRightPanel();
  void loadBuyButtons();
  void listenForBackKey();
  void showSelectedTabLabels();
  void showDiamonds();
  // Whether the player may buy the selected article now; shows the
  // notice that refuses it otherwise.
  bool acceptsPurchase();
  void grant(const ShopItem& item);

  int currentTab = -1;
  engine::Widget* rootWidget = nullptr;
  engine::TableView* itemTable = nullptr;
  // Per tab: the label shown while it is selected, and the one to touch.
  std::array<engine::Widget*, 2> selectedLabels{};
  std::array<engine::Widget*, 2> unselectedLabels{};
  engine::AtlasLabel* diamondText = nullptr;
  engine::Widget* rightPanel = nullptr;
  engine::ImageView* itemImage = nullptr;
  engine::Label* descriptionLabel = nullptr;
  engine::Button* buyButton = nullptr;
  engine::Button* ownedMarker = nullptr;
  int openMode = 0;
  engine::RefPtr<ShopItem> selectedItem;  // shown on the right, or null
  int selectedIndex = -1;
  bool isClosing = false;

  static int liveShops;
};
