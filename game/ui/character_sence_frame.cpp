// The fixed frame over the map: hearts with their regeneration countdown,
// diamonds, and the buttons to the shop, achievements, pets and back.

#include <cstdio>
#include <string>

#include "engine/platform/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/character_sence.h"
#include "game/ui/layout_widget.h"
#include "game/ui/modal_layer.h"

namespace {

constexpr const char* kFrameLayout = "UI/select.json";
constexpr int kHeartCountTag = 680;
constexpr int kHeartFullTag = 684;
constexpr int kHeartSecondsTag = 681;
constexpr int kHeartMinutesTag = 682;
constexpr int kHeartAddTag = 676;
constexpr int kShopTag = 670;
constexpr int kAchievementTag = 672;
constexpr int kPetTag = 2126;
constexpr int kBackTag = 674;
constexpr int kDiamondTag = 2617;
constexpr const char* kHeartFullPicture = "UI/UI/select/select_heart2.png";
constexpr const char* kShopPicture = "UI/UI/select/select_shop.png";
constexpr const char* kMedalPicture = "UI/UI/select/select_medal.png";
constexpr const char* kPetPicture = "UI/UI/select/select_pet.png";
constexpr int kDiamondItem = 0;

// A widget of the frame by tag and type; null, with one line, when the
// layout lacks it, and the frame goes on without it. A frame that could not
// be loaded has said so once already.
template <typename T>
T* frameWidget(engine::Widget* root, int tag) {
  return root ? layoutWidget<T>(root, tag, kFrameLayout) : nullptr;
}

void showIf(engine::Widget* widget, bool visible) {
  if (widget) widget->setVisible(visible);
}

void setText(engine::AtlasLabel* label, const std::string& text) {
  if (label) label->setString(text);
}

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

void CharacterSence::loadTileWidget() {
  frameRoot = engine::LayoutLoader::load(kFrameLayout);
  if (!frameRoot) return;
  frameRoot->setTouchEnabled(false);
  frameRoot->setPosition(modal::designAreaOffset());
  addChild(frameRoot.get());
  heartAddButton = frameWidget<engine::Widget>(frameRoot.get(), kHeartAddTag);
  heartCountText = frameWidget<engine::AtlasLabel>(frameRoot.get(), kHeartCountTag);
  heartSecondsText = frameWidget<engine::AtlasLabel>(frameRoot.get(), kHeartSecondsTag);
  heartMinutesText = frameWidget<engine::AtlasLabel>(frameRoot.get(), kHeartMinutesTag);
  diamondText = frameWidget<engine::AtlasLabel>(frameRoot.get(), kDiamondTag);
  auto* full = frameWidget<engine::ImageView>(frameRoot.get(), kHeartFullTag);
  if (full) full->loadTexture(LanguageManger::getInstance()->getImageString(kHeartFullPicture));
  heartFullImage = full;

  if (heartAddButton) heartAddButton->addTouchUpInside([this](engine::Widget*) { addClick(); });
  wireFrameButton(kShopTag, kShopPicture, &CharacterSence::shopClick);
  wireFrameButton(kAchievementTag, kMedalPicture, &CharacterSence::achievementClick);
  wireFrameButton(kPetTag, kPetPicture, &CharacterSence::petClick);
  wireFrameButton(kBackTag, nullptr, &CharacterSence::backClick);
  updataDimaond();
}

// Buttons with words on them show the player's language.
void CharacterSence::wireFrameButton(int tag, const char* picture, void (CharacterSence::*action)()) {
  auto* button = frameWidget<engine::Button>(frameRoot.get(), tag);
  if (!button) return;
  if (picture) {
    std::string localised = LanguageManger::getInstance()->getImageString(picture);
    button->loadTextures(localised, localised, "");
  }
  button->addTouchUpInside([this, action](engine::Widget*) { (this->*action)(); });
}

void CharacterSence::loadLoveingHeartInfo() {
  int count = UserManger::shareUserManger()->getLoveingheartCount();
  showHearts(count);
  showIf(heartFullImage.get(), count == UserManger::kMaxHearts);
  showIf(heartAddButton.get(), count != UserManger::kMaxHearts);
  scheduleUpdate();
}

// Hearts come back one per period while the map is open. A period counts
// once it has fully run, as the profile counts it when the map is built.
void CharacterSence::update(float) {
  UserManger* user = UserManger::shareUserManger();
  const int period = UserManger::kSecondsPerHeart;
  int now = static_cast<int>(engine::Clock::instance().now());
  if (user->heartCount < UserManger::kMaxHearts && user->heartTime + period <= now) {
    int count = user->getKeyValueInt("heartLeftCount", UserManger::kMaxHearts);
    while (user->heartTime + period <= now && count < UserManger::kMaxHearts) {
      user->setLovingHeartCount(++count);
      user->setLovingHearTime(user->heartTime + period);
    }
    showHearts(count);
  }
  bool full = user->heartCount >= UserManger::kMaxHearts;
  if (full) showHearts(UserManger::kMaxHearts);
  showIf(heartFullImage.get(), full);
  showIf(heartAddButton.get(), !full);
  showCountdown(full ? -1 : user->heartTime + period - now);
  updataDimaond();
}

void CharacterSence::showHearts(int count) {
  if (count == shownHearts) return;
  shownHearts = count;
  setText(heartCountText.get(), std::to_string(count));
}

// Minutes and seconds left, each at least two digits; -1 clears them.
void CharacterSence::showCountdown(int remain) {
  if (remain == shownRemain) return;
  shownRemain = remain;
  if (remain < 0) {
    countdownText.clear();
    setText(heartMinutesText.get(), "");
    setText(heartSecondsText.get(), "");
    return;
  }
  std::string minutes = twoDigits(remain / 60), seconds = twoDigits(remain % 60);
  countdownText = minutes + ":" + seconds;
  setText(heartMinutesText.get(), minutes);
  setText(heartSecondsText.get(), seconds);
}

void CharacterSence::updataDimaond() {
  int count = UserManger::shareUserManger()->getItemCountByID(kDiamondItem);
  if (count == shownDiamonds) return;
  shownDiamonds = count;
  setText(diamondText.get(), std::to_string(count));
}
