/*
 * Shows one shop item in a table cell and animates the cell when it is chosen. init looks the
 * layout's widgets up once, and updataCellInfo can then be called repeatedly to overwrite what
 * they show. The animations scale the body widget, not the cell itself. Choosing plays a short
 * wobble that leads into an endless standby loop, which runs until the body's actions are stopped
 * by a cancel or a new choice.
 */
#include "game/ui/shop_item_cell.h"

#include <initializer_list>
#include <utility>

#include "engine/actions/actions.h"
#include "engine/ui/layout_loader.h"
#include "game/data/language_manger.h"
#include "game/ui/layout_widget.h"

namespace {

constexpr const char* kLayout = "UI/shop_icon.json";
constexpr int kBodyTag = 1091;
constexpr int kIconTag = 1095;
constexpr int kCurrencyTag = 1099;
constexpr int kBehindTag = 1098;
constexpr int kPriceTag = 1101;
constexpr int kAmountTag = 1102;
constexpr int kNameHolderTag = 1097;
constexpr const char* kDiamondFrame = "shop_diamond2.png";

using Scale = std::pair<float, float>;

constexpr float kChooseStep = 0.1f;
constexpr float kStandbyStep = 0.3f;

// Each pair is a horizontal and a vertical scale, reached in `each` seconds. The six choose steps
// at 0.1 last 0.6 seconds; one standby round of four steps at 0.3 lasts 1.2.
engine::Sequence* scaleSteps(std::initializer_list<Scale> steps, float each) {
  std::vector<engine::FiniteTimeAction*> actions;
  for (const Scale& s : steps) actions.push_back(engine::ScaleTo::create(each, s.first, s.second));
  return engine::Sequence::create(actions);
}

template <typename T>
T* findIn(engine::Widget* parent, int tag) {
  return layoutWidget<T>(parent, tag, kLayout);
}

}  // namespace

bool ShopItemCell::init() {
  if (!engine::TableViewCell::init()) return false;
  engine::Widget* root = engine::LayoutLoader::load(kLayout);
  if (!root) return false;
  root->setTouchEnabled(false);
  addChild(root);
  body = findIn<engine::Widget>(root, kBodyTag);
  icon = findIn<engine::ImageView>(body, kIconTag);
  currencyIcon = findIn<engine::ImageView>(body, kCurrencyTag);
  priceText = findIn<engine::AtlasLabel>(body, kPriceTag);
  amountText = findIn<engine::AtlasLabel>(body, kAmountTag);
  nameHolder = findIn<engine::Widget>(body, kNameHolderTag);
  // The negative order puts this part behind siblings left at order 0.
  if (engine::Widget* behind = findIn<engine::Widget>(body, kBehindTag)) behind->setLocalZOrder(-1);
  // Only the body is required; the other parts may be null, which is why updataCellInfo checks
  // each before use.
  return body != nullptr;
}

void ShopItemCell::updataCellInfo(const ShopItem& item) {
  if (priceText) priceText->setString(item.price);
  if (amountText) amountText->setString(item.amount);
  if (icon) icon->loadTexture(item.icon, engine::ImageSource::Frame);
  if (currencyIcon) currencyIcon->loadTexture(kDiamondFrame, engine::ImageSource::Frame);
  if (!nameHolder) return;
  // Created on the first fill and reused afterwards, so refilling a cell changes the picture
  // instead of stacking a new one.
  if (!nameImage) {
    nameImage = engine::ImageView::create();
    nameImage->setAnchorPoint({0.5f, 0.5f});
    const engine::Size& holder = nameHolder->contentSize();
    nameImage->setPosition(holder.width * 0.5f, holder.height * 0.5f);
    nameHolder->addChild(nameImage);
  }
  nameImage->loadTexture(LanguageManger::getInstance()->getImageString(item.cellPicture), engine::ImageSource::Frame);
}

void ShopItemCell::doChooseAnimartion() {
  if (!body) return;
  // Ends a running standby loop or an unfinished wobble, which would otherwise set the same scale
  // as the new one.
  body->stopAllActions();
  engine::Sequence* wobble =
      scaleSteps({{0.9f, 1.1f}, {1.12f, 0.88f}, {0.94f, 1.06f}, {1.02f, 0.98f}, {0.99f, 1.01f}, {1, 1}}, kChooseStep);
  body->runAction(engine::Sequence::create({wobble, engine::CallFunc::create([this] { doStandbyAnimation(); })}));
}

// Stops nothing itself: a direct caller must first end whatever is scaling the body.
void ShopItemCell::doStandbyAnimation() {
  if (!body) return;
  body->runAction(engine::RepeatForever::create(scaleSteps({{1.02f, 0.98f}, {1, 1}, {0.98f, 1.02f}, {1, 1}}, kStandbyStep)));
}

void ShopItemCell::doCancelChooseAnimation() {
  // This also drops the wobble's queued callback, so standby does not start after a cancel.
  if (body) body->stopAllActions();
}
