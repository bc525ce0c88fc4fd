/*
 * Builds picture buttons that pulse without end, and lets a button's picture be swapped later. The
 * create function assembles a button from the other two, which also work on their own.
 */
#include "game/ui/breathing_button.h"

#include "engine/actions/actions.h"
#include "engine/render/nine_slice_sprite.h"

namespace breathing_button {

namespace {

constexpr float kBreathStep = 0.3f;

}  // namespace

engine::PushButton* create(const char* name, const std::string& picture, engine::Vec2 anchor,
                           engine::Vec2 position, std::function<void()> onTap) {
  engine::PushButton* button = engine::PushButton::create();
  button->setAdjustBackgroundImage(false);
  setPicture(button, picture);
  button->setAnchorPoint(anchor);
  button->setPosition(position);
  button->setName(name);
  // The tap handler moves into the listener and lives as long as that does. It must hold a
  // function, since calling an empty std::function throws.
  button->addTarget(engine::PushButton::Event::TouchUpInside,
                    [onTap = std::move(onTap)](engine::PushButton*) { onTap(); });
  button->runAction(makeBreathing());
  return button;
}

// Four steps of 0.3 seconds make a 1.2 second cycle.
engine::Action* makeBreathing() {
  return engine::RepeatForever::create(engine::Sequence::create({
      engine::ScaleTo::create(kBreathStep, 1.02f, 0.98f),
      engine::ScaleTo::create(kBreathStep, 1, 1),
      engine::ScaleTo::create(kBreathStep, 0.98f, 1.02f),
      engine::ScaleTo::create(kBreathStep, 1, 1),
  }));
}

void setPicture(engine::PushButton* button, const std::string& picture) {
  engine::NineSliceSprite* background = engine::NineSliceSprite::createWithFile(picture);
  button->setBackgroundForState(background, engine::PushButton::State::Normal);
  // The size is taken again with each picture, so a swap cannot leave the old picture's size
  // behind.
  button->setPreferredSize(background->originalSize());
}

}  // namespace breathing_button
