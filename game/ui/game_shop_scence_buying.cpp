// Buying the selected article, closing the shop, and its snapshot.

#include "engine/core/director.h"
#include "engine/ui/ui_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/character_sence.h"
#include "game/ui/game_shop_scence.h"
#include "game/ui/modal_layer.h"

namespace {

constexpr const char* kActionFile = "shop.json";
constexpr const char* kPanelAction = "ani_shoppet";
// Counter ids for getItemCountByID, separate from the ShopItem ids that selectedItem->id is
// compared with.
constexpr int kDiamondsId = 0;
constexpr int kCrazyItemsId = 1;
// Holding more than this many crazy items, the shop sells no more.
constexpr int kMostCrazyItemsBeforeBuying = 8;

}  // namespace

void GameShopScence::buyClick(engine::Widget* sender) {
  if (!selectedItem) return;
  // The press is reported before any check, so refused presses are reported too; MobManger::buy
  // follows only once the article is granted and paid for.
  MobManger::doPressBuyItem(selectedItem->id);
  if (acceptsPurchase()) doBuyItemAction();
}

// Needs a selectedItem, which buyClick has checked. Diamonds are tested first, so a player who
// lacks them sees only pop_0, however many crazy items they hold.
bool GameShopScence::acceptsPurchase() {
  UserManger* user = UserManger::shareUserManger();
  LanguageManger* language = LanguageManger::getInstance();
  // A balance equal to the price is enough: 20 diamonds buy an article priced at 20.
  if (user->getItemCountByID(kDiamondsId) < selectedItem->priceInDiamonds()) {
    addDialogWithTypeAndContent(language->getString("pop_0"));
    return false;
  }
  // With 8 held, 8 > 8 is false and the ninth can still be sold; with 9 held the sale is refused.
  if (selectedItem->id == ShopItem::kCrazyItem && user->getItemCountByID(kCrazyItemsId) > kMostCrazyItemsBeforeBuying) {
    user->setKeyValueInt("crazyItem", UserManger::kMaxCrazyItems);
    addDialogWithTypeAndContent(language->getString("pop_2"));
    return false;
  }
  return true;
}

void GameShopScence::doBuyItemAction() {
  if (!selectedItem) return;
  UserManger* user = UserManger::shareUserManger();
  int price = selectedItem->priceInDiamonds();
  // This method can be called without acceptsPurchase, so the balance is tested again; too few
  // diamonds end it with no notice.
  if (user->getItemCountByID(kDiamondsId) < price) return;
  // The article and the balance both change before showDiamonds and updateRightPanelInfo run, so
  // the screen is refreshed against the new state.
  grant(*selectedItem);
  user->updateDiamond(-price);
  MobManger::buy(std::to_string(selectedItem->id), 1, price);
  showDiamonds();
  updateRightPanelInfo(selectedItem.get());
}

void GameShopScence::grant(const ShopItem& item) {
  UserManger* user = UserManger::shareUserManger();
  if (item.id == ShopItem::kSkeleton) user->setForeverSkeleton(true);
  if (item.id == ShopItem::kMermaid) user->setForeverMermaid(true);
  if (item.id == ShopItem::kCrazyItem) user->updateCrazyItem(1);
}

void GameShopScence::closeClick(engine::Widget* sender) {
  // Closing happens once: a second tap would otherwise repeat the sound and the removal or scene
  // change.
  if (isClosing) return;
  isClosing = true;
  AudioManger::ShareAudioManger()->playEffect(sound_id::kPanelClose);
  engine::UiActions::instance().stop(kActionFile, kPanelAction);
  if (openMode == kOverLevel) {
    // The close button is inside the shop; let its handler finish first.
    engine::RefPtr<GameShopScence> keepAlive(this);
    removeFromParent(true);
  } else {
    engine::Director::instance().replaceScene(CharacterSence::scene());
  }
}

void GameShopScence::writeState(engine::JsonWriter& out) const {
  UserManger* user = UserManger::shareUserManger();
  out.Key("screen");
  out.String("shop");
  out.Key("tab");
  out.Int(currentTab);
  out.Key("diamonds");
  out.Int(user->getItemCountByID(kDiamondsId));
  out.Key("crazyItems");
  out.Int(user->getItemCountByID(kCrazyItemsId));
  out.Key("selected");
  if (selectedItem) {
    out.Int(selectedItem->id);
  } else {
    out.Null();
  }
  out.Key("items");
  out.StartArray();
  // Written in tabItems order, so the first entry is the bottom row of the list.
  for (const auto& item : tabItems()) {
    out.StartObject();
    out.Key("id");
    out.Int(item->id);
    out.Key("price");
    out.Int(item->priceInDiamonds());
    // Ignores the balance and the crazy item limit, so an article can read true here and still be
    // refused by acceptsPurchase.
    out.Key("canBuy");
    out.Bool(canStillBuy(*item));
    out.EndObject();
  }
  out.EndArray();
}
