#pragma once
// The run of one hit picture on a monster: its animation once, then the
// monster takes the picture off. Each picture keeps its run and plays it
// again for the next hit it shows, so a hit makes no new sprite or action.

#include "engine/actions/animate.h"
#include "engine/render/sprite.h"

class JEnity;

class HitFlash : public engine::Animate {
 public:
  static HitFlash* create(JEnity* monster, engine::Sprite* picture) {
    return engine::makeAutoreleased<HitFlash>(monster, picture);
  }
  bool init(JEnity* monster, engine::Sprite* picture);

  // Sets the animation of the next run, before the picture runs it again.
  void arm(engine::Animation* animation) { Animate::init(animation); }
  void update(float t) override;
  HitFlash* clone() const override;

 private:
  JEnity* monster_ = nullptr;       // owns the picture and this run
  engine::Sprite* picture_ = nullptr;
};
