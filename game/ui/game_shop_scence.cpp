// Building the shop, its tabs, its list and the panel of the selected
// article. Buying and closing are in game_shop_scence_buying.cpp.

#include "game/ui/game_shop_scence.h"

#include "engine/assets/sprite_frame.h"
#include "engine/core/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/notification_center.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/ui_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/layout_widget.h"
#include "game/ui/modal_layer.h"
#include "game/ui/shop_item_cell.h"

namespace {

constexpr const char* kLayout = "UI/shop.json";
constexpr const char* kActionFile = "shop.json";
constexpr const char* kPanelAction = "ani_shoppet";
constexpr const char* kSheets[][2] = {{"shop/shop.plist", "shop/shop.png"},
                                      {"shop/shopicon.plist", "shop/shopicon.png"}};

constexpr int kFrameTag = 1428;
constexpr int kCloseTag = 1065;
constexpr int kRaisedTag = 1074;
constexpr int kRaisedZ = 4;
constexpr int kDiamondTag = 1067;
constexpr int kSaleAreaTag = 1063;
constexpr int kRightPanelTag = 1076;
constexpr int kItemImageTag = 1077;
constexpr int kBuyTag = 1075;
constexpr int kOwnedTag = 1089;

// Per tab (pets, props): the label tags and pictures, selected and not.
struct TabLabel {
  int selectedTag;
  const char* selectedPicture;
  int unselectedTag;
  const char* unselectedPicture;
};
// Indexed by tab number, so the rows must stay in the order of kPetsTab and kPropsTab.
constexpr TabLabel kTabLabels[] = {
    {1069, "UI/UI/shop/shop_labelpet1.png", 1068, "UI/UI/shop/shop_labelpet2.png"},
    {1071, "UI/UI/shop/shop_labelitem1.png", 1070, "UI/UI/shop/shop_labelitem2.png"},
};
// Drawing order of the labels: the shown tab's selected label on top, the
// others' below it, then this tab's touchable label, then the others'.
constexpr int kShownSelectedZ = 3;
constexpr int kOtherSelectedZ = 2;
constexpr int kShownUnselectedZ = 1;
constexpr int kOtherUnselectedZ = 0;

constexpr const char* kBuyPicture = "UI/UI/shop/shop_buy.png";
constexpr const char* kOwnedPicture = "UI/UI/shop/shop_buyn.png";

// The list: 223 x 218 points, 10 points in from the design area's corner,
// above the layout.
constexpr engine::Size kTableSize{223, 218};
constexpr engine::Size kCellSize{223, 86};
constexpr float kTableInset = 10;
constexpr int kTableZ = 5;

// The description under the article's picture.
constexpr const char* kDescriptionFont = "Arial";
constexpr float kDescriptionSize = 12;
constexpr float kDescriptionWidth = 170;
constexpr float kDescriptionDrop = 95;


template <typename T>
T* findIn(engine::Widget* parent, int tag) {
  return layoutWidget<T>(parent, tag, kLayout);
}

}  // namespace

engine::Scene* GameShopScence::scene(int openMode, int tab) {
  engine::Scene* scene = engine::Scene::create();
  if (GameShopScence* shop = create()) {
    // Has to come before initLoginControl(), which reads the mode to decide about the Back key.
    shop->setOpenMode(openMode);
    shop->initLoginControl(tab);
    scene->addChild(shop);
  }
  return scene;
}

// Every shop alive shares the two sheets; the last one to go releases them,
// so a shop built before the old one is destroyed keeps its pictures.
int GameShopScence::liveShops = 0;

GameShopScence::GameShopScence() { ++liveShops; }

GameShopScence::~GameShopScence() {
  // Done before the count is checked, because each shop has to take back its own observers even
  // while another shop lives on.
  engine::NotificationCenter::instance().removeAllObservers(this);
  // When a new shop is built before the old one goes, the count runs 1, 2, 1 and the shared sheets
  // and actions stay. They are released when it reaches 0.
  if (--liveShops > 0) return;
  engine::UiActions::instance().releaseFile(kActionFile);
  for (const auto& sheet : kSheets) {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet[0]);
    engine::TextureCache::instance().removeTextureForKey(sheet[1]);
  }
}

// The layout comes first, since the labels, panel and buttons are looked up in it. The tab page
// comes after all of them, because showing a tab also fills the right panel and sets the buy
// button.
void GameShopScence::initLoginControl(int tab) {
  MobManger::doFirstEnterShop();
  for (const auto& sheet : kSheets) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet[0], sheet[1]);
  loadLayout();
  loadTabLabels();
  loadRightPanel();
  loadBuyButtons();
  // Differs from both tabs, so loadTabPage() does its full work the first time.
  currentTab = -1;
  loadTabPage(tab);
  isClosing = false;
  // Over a level the shop does not listen for the Back key itself.
  if (openMode != kOverLevel) listenForBackKey();
}

void GameShopScence::loadLayout() {
  // Actions are kept by file name, which all shops share, so those of an earlier shop are dropped
  // before this layout is loaded.
  engine::UiActions::instance().releaseFile(kActionFile);
  rootWidget = engine::LayoutLoader::load(kLayout);
  // Without a layout an empty widget takes its place, because the calls below use rootWidget
  // unchecked. The lookups then find no parts, and the code that uses those parts checks for null.
  if (!rootWidget) rootWidget = engine::Widget::create();
  // The shop covers the whole screen and takes every touch its widgets and
  // list leave, so nothing underneath (a paused level) hears them.
  rootWidget->setContentSize(engine::Director::instance().visibleSize());
  rootWidget->setTouchEnabled(true);
  addChild(rootWidget);
  // The list in loadTabPage() starts from the same offset, which keeps it lined up with the frame.
  if (engine::Widget* frame = rootWidget->findByTag(kFrameTag)) frame->setPosition(modal::designAreaOffset());
  if (auto* close = findIn<engine::Button>(rootWidget, kCloseTag)) {
    close->addTouchUpInside([this](engine::Widget* sender) { closeClick(sender); });
  }
  if (engine::Widget* raised = findIn<engine::Widget>(rootWidget, kRaisedTag)) raised->setLocalZOrder(kRaisedZ);
}

void GameShopScence::loadTabLabels() {
  LanguageManger* language = LanguageManger::getInstance();
  for (int tab = 0; tab < 2; ++tab) {
    const TabLabel& label = kTabLabels[tab];
    auto* selected = findIn<engine::ImageView>(rootWidget, label.selectedTag);
    auto* unselected = findIn<engine::ImageView>(rootWidget, label.unselectedTag);
    if (selected) {
      selected->loadTexture(language->getImageString(label.selectedPicture));
      // Only the unselected labels take touches; PageClick() compares the sender with those alone.
      selected->setTouchEnabled(false);
    }
    if (unselected) {
      unselected->loadTexture(language->getImageString(label.unselectedPicture));
      unselected->setTouchEnabled(true);
      unselected->addTouchUpInside([this](engine::Widget* sender) { PageClick(sender); });
    }
    selectedLabels[tab] = selected;
    unselectedLabels[tab] = unselected;
  }
}

void GameShopScence::loadRightPanel() {
  diamondText = findIn<engine::AtlasLabel>(rootWidget, kDiamondTag);
  // Needs the label found just above; called earlier, it would show nothing.
  showDiamonds();
  engine::Widget* saleArea = findIn<engine::Widget>(rootWidget, kSaleAreaTag);
  rightPanel = findIn<engine::Widget>(saleArea, kRightPanelTag);
  itemImage = findIn<engine::ImageView>(rightPanel, kItemImageTag);
  // With no panel there is nothing to hold a description, and updateRightPanelInfo() skips a
  // missing label.
  if (!rightPanel) return;
  descriptionLabel = engine::Label::create("", kDescriptionFont, kDescriptionSize, {kDescriptionWidth, 0},
                                           engine::TextHAlign::Center);
  descriptionLabel->setAnchorPoint({0.5f, 0.5f});
  descriptionLabel->setTextColor({255, 255, 255});
  // The label is centred on this point, less the drop: a picture at height 200 puts its centre at
  // 105. Without a picture the drop is measured from the panel's origin.
  engine::Vec2 under = itemImage ? itemImage->position() : engine::Vec2{};
  descriptionLabel->setPosition(under.x, under.y - kDescriptionDrop);
  rightPanel->addChild(descriptionLabel);
}

void GameShopScence::loadBuyButtons() {
  engine::Widget* saleArea = findIn<engine::Widget>(rootWidget, kSaleAreaTag);
  buyButton = findIn<engine::Button>(saleArea, kBuyTag);
  ownedMarker = findIn<engine::Button>(saleArea, kOwnedTag);
  LanguageManger* language = LanguageManger::getInstance();
  if (ownedMarker) {
    std::string owned = language->getImageString(kOwnedPicture);
    // The same picture is given twice, so the marker, though a button, has no pressed look of its
    // own. It stays hidden until an article that can't be bought is selected.
    ownedMarker->loadTextures(owned, owned, "");
    ownedMarker->setVisible(false);
    ownedMarker->setTouchEnabled(false);
  }
  if (buyButton) buyButton->addTouchUpInside([this](engine::Widget* sender) { buyClick(sender); });
}

void GameShopScence::listenForBackKey() {
  engine::KeyListener* keys = engine::KeyListener::create();
  keys->onReleased = [this](engine::KeyCode key) {
    // The key has no widget to pass, so closeClick() has to accept a null sender.
    if (key == engine::KeyCode::Back) closeClick(nullptr);
  };
  engine::Director::instance().eventDispatcher().addKeyListener(keys, this);
}

void GameShopScence::showDiamonds() {
  // Diamonds are counted as the item with ID 0.
  if (diamondText) diamondText->setString(std::to_string(UserManger::shareUserManger()->getItemCountByID(0)));
}

void GameShopScence::loadTabPage(int tab) {
  // Created on the first call and kept for both tabs; later calls only change what it lists.
  if (!itemTable) {
    itemTable = engine::TableView::create(this, kTableSize);
    itemTable->setDelegate(this);
    engine::Vec2 corner = modal::designAreaOffset();
    itemTable->setPosition(corner.x + kTableInset, corner.y + kTableInset);
    addChild(itemTable, kTableZ);
  }
  if (tab == currentTab) return;
  // Set before the two calls below, since the labels and tabItems() both depend on it.
  currentTab = tab;
  showSelectedTabLabels();
  loadPageTableViewInfo();
}

// Only the selected labels are ever hidden. With pets shown, the pet labels are drawn at 3 and 1,
// and the prop labels at 2, hidden, and 0.
void GameShopScence::showSelectedTabLabels() {
  for (int tab = 0; tab < 2; ++tab) {
    bool shown = tab == currentTab;
    if (engine::Widget* selected = selectedLabels[tab]) {
      selected->setVisible(shown);
      selected->setLocalZOrder(shown ? kShownSelectedZ : kOtherSelectedZ);
    }
    if (engine::Widget* unselected = unselectedLabels[tab]) {
      unselected->setLocalZOrder(shown ? kShownUnselectedZ : kOtherUnselectedZ);
    }
  }
}

void GameShopScence::loadPageTableViewInfo() {
  // The last article, in the top row, starts selected.
  selectedIndex = static_cast<int>(tabItems().size()) - 1;
  // An empty page makes the index -1, which clears the selection.
  updateRightPanelByIndex(selectedIndex);
  // Reloaded after selectedIndex is set, because cellAtIndex() compares against it to choose the
  // highlighted cell.
  itemTable->reloadData();
}

void GameShopScence::PageClick(engine::Widget* label) {
  if (label == unselectedLabels[kPropsTab]) loadTabPage(kPropsTab);
  if (label == unselectedLabels[kPetsTab]) loadTabPage(kPetsTab);
  // Plays even if the touched label belongs to the tab already shown, where loadTabPage() changes
  // nothing.
  AudioManger::ShareAudioManger()->playEffect(sound_id::kPress);
}

void GameShopScence::updateRightPanelByIndex(int index) {
  const ShopItemManger::Page& items = tabItems();
  // With the selection cleared, isCanBuySpecialItem() answers false, so a null article never
  // reaches updateRightPanelInfo() from here.
  if (index < 0 || index >= static_cast<int>(items.size())) {
    selectedItem.reset();
    return;
  }
  updateRightPanelInfo(items[index].get());
}

void GameShopScence::updateRightPanelInfo(ShopItem* item) {
  // Stored first, because isCanBuySpecialItem() below judges the stored article and not the
  // parameter.
  selectedItem = item;
  if (itemImage) {
    // Looked up as a sprite frame, not a file, so the shop's sheets must be loaded by now.
    itemImage->loadTexture(LanguageManger::getInstance()->getImageString(item->panelPicture),
                           engine::ImageSource::Frame);
  }
  if (descriptionLabel) descriptionLabel->setString(item->description);
  bool canBuy = isCanBuySpecialItem();
  if (buyButton) {
    if (canBuy) {
      std::string buy = LanguageManger::getInstance()->getImageString(kBuyPicture);
      buyButton->loadTextures(buy, buy, "");
    }
    buyButton->setVisible(canBuy);
    buyButton->setTouchEnabled(canBuy);
  }
  // The marker is the opposite of the buy button, so one of the two shows for a selected article.
  if (ownedMarker) ownedMarker->setVisible(!canBuy);
  // Plays on each selection, including the one made when a tab opens.
  engine::UiActions::instance().play(kActionFile, kPanelAction);
}

bool GameShopScence::isCanBuySpecialItem() const { return selectedItem && canStillBuy(*selectedItem); }

// Only the skeleton and the mermaid can run out, once the player has them for good. Other articles
// can be bought again and again.
bool GameShopScence::canStillBuy(const ShopItem& item) {
  UserManger* user = UserManger::shareUserManger();
  if (item.id == ShopItem::kSkeleton) return !user->isForeverSkeleton();
  if (item.id == ShopItem::kMermaid) return !user->isForeverMermaid();
  return true;
}

const ShopItemManger::Page& GameShopScence::tabItems() const { return ShopItemManger::getInstance()->page(currentTab); }

// Turns the list over, so that row 0 at the top is the last article: of 6 articles, row 0 is
// article 5 and row 5 is article 0. cellAtIndex() and cellTouched() must both go through it, or a
// touch would select a different article from the one drawn.
int GameShopScence::itemIndexOfRow(size_t row) const {
  return static_cast<int>(tabItems().size()) - 1 - static_cast<int>(row);
}

engine::Size GameShopScence::cellSize(engine::TableView& table) { return kCellSize; }

size_t GameShopScence::numberOfCells(engine::TableView& table) { return tabItems().size(); }

engine::TableViewCell* GameShopScence::cellAtIndex(engine::TableView& table, size_t row) {
  auto* cell = dynamic_cast<ShopItemCell*>(table.dequeueCell());
  if (!cell) cell = ShopItemCell::create();
  // A plain cell is handed over if no shop cell can be made, so the table still gets something for
  // the row.
  if (!cell) return engine::TableViewCell::create();
  int index = itemIndexOfRow(row);
  cell->updataCellInfo(*tabItems()[index]);
  // Both branches are needed: a reused cell may still have the chosen look from the article it
  // showed before.
  if (index == selectedIndex) {
    cell->doChooseAnimartion();
  } else {
    cell->doCancelChooseAnimation();
  }
  return cell;
}

void GameShopScence::cellTouched(engine::TableView& table, engine::TableViewCell& touched) {
  selectedIndex = itemIndexOfRow(touched.index());
  updateRightPanelByIndex(selectedIndex);
  // Rows that have no cell at the moment give null and are skipped; cellAtIndex() sets their look
  // when they are next shown. The touched cell is left out, so its animation is not cancelled just
  // before it starts.
  for (size_t row = 0; row < tabItems().size(); ++row) {
    auto* cell = dynamic_cast<ShopItemCell*>(table.cellAt(row));
    if (cell && cell != &touched) cell->doCancelChooseAnimation();
  }
  if (auto* cell = dynamic_cast<ShopItemCell*>(&touched)) cell->doChooseAnimartion();
}
