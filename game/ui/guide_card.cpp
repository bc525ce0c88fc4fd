/*
 * Builds and closes tutorial cards. Subclasses fill a card through addCardText and showFrame, and
 * end it through closeThenRelease, which leads to their own doDelayRelease. The isClosing flag
 * ties closing to continueButtonBox, which stops reporting a button once it is set.
 */
#include "game/ui/guide_card.h"

#include "engine/ui/image_view.h"
#include "game/data/language_manger.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kCardFont = "Arial";
constexpr float kReleaseDelay = 0.1f;
constexpr int kCardTextZOrder = 3;

}  // namespace

std::optional<engine::Rect> GuideCard::continueButtonBox() const {
  if (isClosing || !continueButton) return std::nullopt;
  return continueButton->worldBoundingBox();
}

engine::Label* GuideCard::addCardText(engine::Widget* holder, const std::string& key, float size, float width,
                                      engine::Color3B color, engine::Vec2 where) {
  if (!holder) return nullptr;
  engine::Label* label = engine::Label::create(LanguageManger::getInstance()->getString(key), kCardFont, size,
                                               {width, 0}, engine::TextHAlign::Center);
  label->setTextColor(color);
  label->setPosition(where);
  holder->addChild(label, kCardTextZOrder);
  return label;
}

void GuideCard::showFrame(engine::Widget* parent, int tag, const char* layout, const std::string& frame) {
  // A missing image leaves the card without that picture; layoutWidget has already logged it.
  if (auto* image = layoutWidget<engine::ImageView>(parent, tag, layout)) {
    image->loadTexture(frame, engine::ImageSource::Frame);
  }
}

void GuideCard::closeThenRelease() {
  panel_parts::closeOnce(*this, isClosing, [this] {
    stopAllRunAnimation();
    // Runs on the card's own scheduler, so the card has to stay in place until doDelayRelease is
    // called.
    scheduleOnce([this](float dt) { doDelayRelease(dt); }, kReleaseDelay, "doDelayRelease");
  });
}
