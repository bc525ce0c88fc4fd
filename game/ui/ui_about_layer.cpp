/*
 * Builds a static text panel from a layout and closes it from one button. init loads the layout,
 * wires the button and hangs the text and, in English, a logo on the layout's frame. Closing goes
 * through the shared panel helpers, which use the actions given by layoutActions.
 */
#include "game/ui/ui_about_layer.h"

#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "game/data/language_manger.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kLayout = "UI/about.json";
constexpr int kFrameTag = 3409;
constexpr int kTitleTag = 3410;
constexpr int kCloseTag = 3411;
constexpr const char* kTitlePicture = "UI/UI/about/about_title.png";
constexpr const char* kLogoPicture = "login/Indialogo.png";
constexpr engine::Vec2 kLogoPosition{200, 40};
constexpr int kLogoZOrder = 5;

// The text hangs from 40 points below the frame's top, wrapped at 200.
constexpr const char* kTextFont = "Arial";
constexpr float kTextFontSize = 10;
constexpr float kTextWidth = 200;
constexpr float kTextDrop = 40;
constexpr int kTextZOrder = 3;
constexpr engine::Color3B kTextColor{80, 180, 255};

// The static is built on the first call and lives until the program ends, so the pointer
// layoutActions hands out stays valid.
const PanelActions& aboutActions() {
  // The panel idles without a standby action.
  static const PanelActions actions = PanelActions::ofLayout(kLayout, "about_appear", "", "about_disapear");
  return actions;
}

}  // namespace

const char* const UIAboutLayer::abourStr1 =
    "Tidewatch (c) 2024-2026 Tidewatch Studio. All rights reserved.\n"
    "Published by Reefline Games under licence from Tidewatch Studio.\n"
    "No part of this game may be copied, reproduced or distributed without written permission.\n"
    "Contact: hello@tidewatch.example";

bool UIAboutLayer::init() {
  engine::logLine("enter UIAboutLayer init");
  if (!BaseMaskLayer::init()) return false;
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (!rootWidget) return false;  // without its close button it could never be shut
  engine::Widget* frame = layoutWidget<engine::Widget>(rootWidget, kFrameTag, kLayout);
  panel_parts::wireButton(frame, kCloseTag, kLayout, [this] { exitClick(); });
  panel_parts::showLocalisedImage(frame, kTitleTag, kLayout, kTitlePicture);
  // A layout without the frame still opens, only without the text and the logo.
  if (frame) {
    aboutLabel = engine::Label::create(abourStr1, kTextFont, kTextFontSize, {0, 0}, engine::TextHAlign::Left,
                                       engine::TextVAlign::Top);
    // The width wraps the text at 200 points; height 0 sets no limit, so the label grows with its
    // lines.
    aboutLabel->setDimensions({kTextWidth, 0});
    // Anchored at its top centre, the label keeps its first line in place and grows downwards. In
    // a frame 300 points high the top edge sits at 260, whatever the number of lines.
    aboutLabel->setAnchorPoint({0.5f, 1});
    aboutLabel->setTextColor(kTextColor);
    const engine::Size& box = frame->contentSize();
    aboutLabel->setPosition(box.width * 0.5f, box.height - kTextDrop);
    frame->addChild(aboutLabel, kTextZOrder);
  }
  isClosing = false;
  swallowTouchesBehind(rootWidget);
  // addLogo checks for a missing frame itself, so `frame` can be passed on as found.
  if (LanguageManger::getInstance()->getLanguageType() == LanguageManger::kEnglish) addLogo(frame);
  engine::logLine("exit UIAboutLayer init");
  return true;
}

void UIAboutLayer::addLogo(engine::Widget* frame) {
  if (!frame) return;
  engine::Sprite* logo = engine::Sprite::create(kLogoPicture);
  logo->setPosition(kLogoPosition);
  frame->addChild(logo, kLogoZOrder);
  // Set only after the logo is attached, so the snapshot reports what the panel really shows and
  // not just the language.
  logoShown = true;
}

// Works on the same flag that closing() and writeState report.
void UIAboutLayer::exitClick() { panel_parts::closeAndRemove(*this, isClosing); }

const PanelActions* UIAboutLayer::layoutActions() const { return &aboutActions(); }

void UIAboutLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel");
  out.String("about");
  out.Key("logo");
  out.Bool(logoShown);
  out.Key("closing");
  out.Bool(isClosing);
}
