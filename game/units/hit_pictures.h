#pragma once
// The hit pictures on one monster: each hit plays its animation
// once at a point and is gone. The pictures are small records that this one
// node steps and draws, so a hit makes neither a node nor an action, and a
// crowd under hundreds of projectiles keeps a small scene. A newer picture
// draws over the older ones.
//
// The pictures are stepped among the frame's actions, as an animation run on
// a sprite of its own would be: a picture shows its first frame on the first
// step after it was shown and goes on the step that ends its run, so the last
// frame of its run is never drawn, and the pictures go on when the battle
// pauses, as actions do.

#include <vector>

#include "engine/actions/animate.h"
#include "engine/core/node.h"

class HitPictures : public engine::Node {
 public:
  static HitPictures* create();
  ~HitPictures() override;
  bool init() override;

  // Plays `animation` once, centred on `at` in this node's space.
  void show(engine::Animation* animation, engine::Vec2 at);
  size_t showing() const { return pictures_.size(); }
  // The frame the index-th picture (oldest first) shows; null before its
  // first step.
  const engine::SpriteFrame* shownFrame(size_t index) const;

  void draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld, uint8_t opacity,
            engine::Color3B color) override;

 private:
  class Run;

  struct Picture {
    engine::RefPtr<engine::Animation> animation;
    engine::Vec2 at;
    float elapsed = 0;
    long frame = -1;  // index in the whole run (loops included), -1 before the first step
  };

  // Moves every picture on by dt and drops those whose run is over.
  void advance(float dt);

  std::vector<Picture> pictures_;
  engine::RefPtr<Run> run_;
  bool running_ = false;  // whether run_ is among the running actions
};
