/*
 * Plays one hit picture's animation and, on the update that finishes it, hands the picture back to
 * its monster.
 */
#include "game/units/hit_flash.h"

#include "game/units/j_enity.h"

bool HitFlash::init(JEnity* monster, engine::Sprite* picture) {
  monster_ = monster;
  picture_ = picture;
  return true;
}

void HitFlash::update(float t) {
  Animate::update(t);
  // Last: taking the picture off stops this run.
  if (isDone()) monster_->endHitFlash(this, picture_);
}

HitFlash* HitFlash::clone() const {
  HitFlash* copy = create(monster_, picture_);
  // create sets no animation, so the copy needs arming before it runs.
  copy->arm(animation());
  return copy;
}
