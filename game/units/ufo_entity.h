#pragma once
// The UFO of a UFO level: a monster whose body is a skeletal animation
// instead of walking frames. Everything else is a monster of a UFO kind (see
// JEnity): it never walks, its hit points drive the HUD's UFO bar and its
// death wins the level. The battle layer moves it between the doors and
// swaps its animation while it rises, flies and lands.

#include <string>

#include "engine/render/armature.h"
#include "game/units/j_enity.h"

class UFOEntity : public JEnity {
 public:
  // `name` (the row's frame prefix) selects no frames.
  static UFOEntity* create(std::string name) { return engine::makeAutoreleased<UFOEntity>(std::move(name)); }

  // The resting body ("ufo_standby"), standing on the bottom centre of an
  // empty sprite of its size, with the monster's health bar, death
  // animation and selection mark.
  void createWithSpriteFrame(std::string name) override;

  // Replaces the body animation by armature `armatureName` playing
  // `movement`, in the same place inside the sprite.
  engine::Armature* swapAnimation(const std::string& armatureName, const std::string& movement);

  // The body shown now, a child of `sprite` until death clears the sprite.
  engine::RefPtr<engine::Armature> ufoAnimation;
};
