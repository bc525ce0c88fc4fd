/*
 * Finds a layout's widgets by tag, gives them tap handlers, localised pictures and text, and
 * closes panels in a fixed order. buildNoticeFrame runs the widget helpers over one freshly loaded
 * layout. closeAndRemove hands its removal steps to closeOnce, which hands them to
 * modal::disappearThen, so the panel stays until its disappear action has ended.
 */
#include "game/ui/panel_parts.h"

#include <cstdio>

#include "engine/assets/sprite_frame.h"
#include "engine/platform/log.h"
#include "engine/ui/image_view.h"
#include "game/data/language_manger.h"

namespace panel_parts {

namespace {

constexpr const char* kMessageFont = "Arial";
constexpr float kMessageFontSize = 12;
constexpr const char* kNoticeTitle = "UI/UI/common/common_tishi.png";
constexpr float kNoticeMessageWidth = 180;
constexpr const char* kPrizeSheet = "UI/UI/award/award_prize.plist";

}  // namespace

engine::Button* wireButton(engine::Widget* root, int tag, const std::string& layout,
                           std::function<void()> onTap) {
  auto* button = layoutWidget<engine::Button>(root, tag, layout.c_str());
  if (!button) return nullptr;
  // onTap is called without a test, so an empty function would throw at the tap, not here.
  button->addTouchUpInside([onTap = std::move(onTap)](engine::Widget*) { onTap(); });
  button->setTouchEnabled(true);
  return button;
}

void showLocalisedImage(engine::Widget* root, int tag, const std::string& layout, const std::string& picture) {
  if (auto* image = layoutWidget<engine::ImageView>(root, tag, layout.c_str())) {
    image->loadTexture(LanguageManger::getInstance()->getImageString(picture));
  }
}

engine::Label* addMessage(engine::Widget* holder, const std::string& key, float width, float dropFromTop) {
  if (!holder) return nullptr;
  std::string text = LanguageManger::getInstance()->getString(key);
  engine::Label* label =
      engine::Label::create(text, kMessageFont, kMessageFontSize, {width, 0}, engine::TextHAlign::Center);
  const engine::Size& box = holder->contentSize();
  // y counts up from the holder's bottom edge: a holder 100 high with a drop of 20 puts the label
  // at y = 80.
  label->setPosition(box.width * 0.5f, box.height - dropFromTop);
  holder->addChild(label);
  return label;
}

engine::Widget* buildNoticeFrame(BaseMaskLayer& layer, const NoticeFrame& look, engine::Widget*& root,
                                 std::function<void()> onClose) {
  // root is overwritten even on failure. A null result with root set means that the layout loaded
  // but has no widget tagged panelTag.
  root = modal::loadLayoutInto(layer, look.layout);
  if (!root) return nullptr;
  engine::Widget* frame = layoutWidget<engine::Widget>(root, look.panelTag, look.layout);
  wireButton(frame, look.closeTag, look.layout, std::move(onClose));
  showLocalisedImage(frame, look.titleTag, look.layout, kNoticeTitle);
  addMessage(layoutWidget<engine::Widget>(frame, look.messageHolderTag, look.layout), look.messageKey, kNoticeMessageWidth,
             look.messageDrop);
  return frame;
}

void loadPrizePictures() {
  auto& frames = engine::SpriteFrameCache::instance();
  if (!frames.isSheetLoaded(kPrizeSheet)) frames.addSpriteFramesWithFile(kPrizeSheet);
}

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

void closeOnce(BaseMaskLayer& panel, bool& closing, std::function<void()> done) {
  if (closing) return;
  panel.stopAllRunAnimation();
  // Set before done can run, so a second tap during the disappear action stops at the test above.
  // Without actions, done runs before this call returns, and the panel may be gone by then.
  closing = true;
  const PanelActions* actions = panel.layoutActions();
  if (!actions) {
    modal::playEffect(sound_id::kPanelClose);
    return done();
  }
  modal::disappearThen(*actions, std::move(done));
}

void closeAndRemove(BaseMaskLayer& panel, bool& closing) {
  closeOnce(panel, closing, [&panel] {
    // Leaving the parent may destroy the panel; finish this call first.
    engine::RefPtr<BaseMaskLayer> keepAlive(&panel);
    panel.stopAllRunAnimation();
    // The mask is the host's child, not the panel's, so it would stay on screen if only the panel
    // left.
    panel.removeMaskLayer();
    panel.removeFromParent(true);
  });
}

}  // namespace panel_parts
