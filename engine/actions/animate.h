#pragma once
// Frame animation: an Animation is a list of sprite frames shown one after
// another, each for the same delay, a number of times; Animate plays it on a
// sprite.

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/assets/sprite_frame.h"

namespace engine {

class Sprite;

class Animation : public Ref {
 public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops = 1);
  // Frames from the sprite frame cache; missing names log one line each and
  // are left out.
  static Animation* createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame,
                                         unsigned loops = 1);
  bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops);

  void addSpriteFrame(SpriteFrame* frame);
  const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
  float delayPerFrame() const { return delay_; }
  void setDelayPerFrame(float seconds) { delay_ = seconds; }
  unsigned loops() const { return loops_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  // When on, the sprite gets back the frame it had once the animation stops.
  bool restoreOriginalFrame() const { return restoreOriginal_; }
  void setRestoreOriginalFrame(bool restore) { restoreOriginal_ = restore; }
  // Frames x delay x loops.
  float duration() const;

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginal_ = false;
};

// Plays an animation on its target, which must be a Sprite (other nodes are
// left alone).
class Animate : public IntervalAction {
 public:
  static Animate* create(Animation* animation);
  bool init(Animation* animation);

  Animation* animation() const { return animation_.get(); }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Animate* clone() const override;

 private:
  RefPtr<Animation> animation_;
  Sprite* sprite_ = nullptr;
  RefPtr<SpriteFrame> originalFrame_;
  // Position in the whole run (loops included) last shown, -1 before any.
  long shownIndex_ = -1;
};

}  // namespace engine
