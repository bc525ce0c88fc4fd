/*
 * Loads a dialog layout, puts one message label in its frame, and closes it through a disappear
 * animation followed by an outcome callback. Building has a fixed order: buildFrame sets
 * rootWidget, addCloseButton searches it, and finishBuilding comes last. The meaning of OK is not
 * stored as a code; it is worked out from the displayed text once the animation has ended. Layout,
 * tags and actions are read through the virtual look(), so a subclass can reuse the same steps
 * with its own set.
 */
#include "game/ui/nor_dialog.h"

#include <initializer_list>

#include "engine/core/director.h"
#include "engine/input/notification_center.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/ui_actions.h"
#include "game/data/language_manger.h"

namespace {

constexpr const char* kLayout = "UI/general_2.json";
constexpr const char* kOkPicture = "UI/UI/general/general_yes.png";
constexpr const char* kTitlePicture = "UI/UI/common/common_tishi.png";

// The message text: system font, light blue, centred, wrapped at 150 points.
constexpr const char* kContentFont = "Arial";
constexpr float kContentFontSize = 12;
constexpr engine::Color3B kContentColor{80, 180, 255};
constexpr float kContentWidth = 150;
constexpr float kContentDrop = 5;  // below the frame's centre

constexpr const char* kSkillBuyNotice = "com.qarvo.td.skillBuy";
constexpr const char* kSkillBuyObject = "4";

std::string localised(const std::string& key) { return LanguageManger::getInstance()->getString(key); }

// The match is on the displayed words, not on a key, so it holds only when the dialog was given
// the localised string unchanged.
bool isLockedSkillNotice(const std::string& text) {
  for (const char* key : {"warning_16", "warning_17", "warning_18", "warning_19"}) {
    if (text == localised(key)) return true;
  }
  return false;
}

}  // namespace

const NorDialog::DialogLook& NorDialog::look() const {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // after the dialog is gone.
  static const DialogLook look{kLayout, kPanelTag, kTitleTag,
                               PanelActions::ofLayout(kLayout, "general_2_appear", "general_2_standby",
                                                      "general_2_disappear")};
  return look;
}

bool NorDialog::init() {
  engine::logLine("enter NorDialog init");
  if (!DialogMaskLayer::init()) return false;
  bool built = buildFrame();
  if (built) {
    // The text is read when the callback runs, so content set after init still decides the
    // outcome.
    addCloseButton(kOkButtonTag, kOkPicture, [this] { return runOutcome(); });
    finishBuilding();
  }
  engine::logLine("exit NorDialog init");
  return built;
}

bool NorDialog::buildFrame() {
  const DialogLook& dialog = look();
  rootWidget = modal::loadLayoutInto(*this, dialog.layout);
  if (!rootWidget) return false;
  panel = rootWidget->findByTag(dialog.panelTag);
  if (!panel) {
    engine::logf("%s: no frame with tag %d", dialog.layout.c_str(), dialog.panelTag);
    return false;
  }
  // A missing title, or a widget of another type, is skipped and the dialog still builds; only the
  // root and the frame are required.
  if (auto* title = dynamic_cast<engine::ImageView*>(rootWidget->findByTag(dialog.titleTag))) {
    title->loadTexture(LanguageManger::getInstance()->getImageString(kTitlePicture));
  }
  return true;
}

void NorDialog::addCloseButton(int tag, const std::string& picture, std::function<bool()> outcome) {
  auto* button = dynamic_cast<engine::Button*>(rootWidget->findByTag(tag));
  if (!button) {
    engine::logf("%s: no button with tag %d", look().layout.c_str(), tag);
    return;
  }
  std::string localPicture = LanguageManger::getInstance()->getImageString(picture);
  button->loadTextures(localPicture, localPicture, "");
  button->addTouchUpInside([this, outcome = std::move(outcome)](engine::Widget*) { closeThen(outcome); });
  button->setTouchEnabled(true);
}

void NorDialog::finishBuilding() {
  isClosing = false;
  swallowTouchesBehind(rootWidget);
}

void NorDialog::closeThen(const std::function<bool()>& outcome) {
  // A second tap during the disappear animation ends here, so the outcome runs once.
  if (isClosing) return;
  stopAllRunAnimation();
  isClosing = true;
  // The outcome is captured by copy, because the reference belongs to the button's handler while
  // this callback has to hold it until the animation ends.
  modal::disappearThen(look().actions, [this, outcome] {
    // Removing the dialog below may destroy it; finish this call first.
    engine::RefPtr<NorDialog> keepAlive(this);
    // When the outcome returns false, isClosing stays set, so further taps on the button are
    // ignored.
    if (!outcome()) return;
    stopAllRunAnimation();
    removeMaskLayer();
    removeFromParent(true);
  });
}

bool NorDialog::runOutcome() {
  const std::string& text = content();
  if (text == localised("pop_7")) {
    engine::Director::instance().end();
    return false;
  }
  if (isLockedSkillNotice(text)) engine::NotificationCenter::instance().post(kSkillBuyNotice, kSkillBuyObject);
  return true;
}

// Without a frame only the two codes are kept and content() stays empty.
void NorDialog::setDialogContent(const std::string& text, int type, int id) {
  dialogType = type;
  contentId = id;
  if (!panel) return;
  // The old label leaves the frame before the pointer is overwritten, so repeated calls leave a
  // single label.
  if (contentLabel) contentLabel->removeFromParent();
  contentLabel = engine::Label::create(text, kContentFont, kContentFontSize, {kContentWidth, 0},
                                       engine::TextHAlign::Center);
  contentLabel->setTextColor(kContentColor);
  const engine::Size& frame = panel->contentSize();
  // A frame of 200 by 120 puts the label at (100, 55).
  contentLabel->setPosition(frame.width * 0.5f, frame.height * 0.5f - kContentDrop);
  panel->addChild(contentLabel);
}

const std::string& NorDialog::content() const {
  // Gives the returned reference something lasting to point at while there is no label.
  static const std::string none;
  return contentLabel ? contentLabel->string() : none;
}

void NorDialog::stopAllRunAnimation() { look().actions.stopAll(); }

void NorDialog::loadAppearAniton() {
  modal::appearThenStandby(*this, look().actions, [this] { stopAllRunAnimation(); });
}

void NorDialog::onExit() {
  DialogMaskLayer::onExit();
  // The actions are stopped before their file is released, so none of them is left running on
  // released data.
  stopAllRunAnimation();
  engine::UiActions::instance().releaseFile(look().actions.file);
}
