/*
 * Builds the UFO's body as an armature inside an otherwise empty sprite, and swaps that armature
 * on demand. createWithSpriteFrame must come first: it makes the sprite that swapAnimation adds
 * the new body to.
 */
#include "game/units/ufo_entity.h"

namespace {

const std::string kRestingBody = "ufo_standby", kRestingMovement = "standby";

}  // namespace

void UFOEntity::createWithSpriteFrame(std::string name_) {
  name = std::move(name_);
  buildHpBar();
  sprite = engine::Sprite::create();
  ufoAnimation = engine::Armature::create(kRestingBody);
  ufoAnimation->animation().play(kRestingMovement);
  const engine::Size body = ufoAnimation->contentSize();
  sprite->setContentSize(body);
  ufoAnimation->setPosition(body.width * 0.5f, 0);
  sprite->addChild(ufoAnimation.get());
  buildDeathAnimation();
  attachBarAndAimMark();
}

engine::Armature* UFOEntity::swapAnimation(const std::string& armatureName, const std::string& movement) {
  // The place is read before the old body is removed; with no body, the bottom centre of the
  // sprite serves.
  engine::Vec2 place = ufoAnimation ? ufoAnimation->position() : engine::Vec2(sprite->contentSize().width * 0.5f, 0);
  if (ufoAnimation) {
    ufoAnimation->animation().stop();
    ufoAnimation->removeFromParent(true);
  }
  ufoAnimation = engine::Armature::create(armatureName);
  ufoAnimation->setPosition(place);
  sprite->addChild(ufoAnimation.get());
  ufoAnimation->animation().play(movement);
  return ufoAnimation.get();
}
