/*
 * Builds frame animations and plays them by turning the progress of a timed action into a sprite
 * frame. An Animation holds the frames, the delay and the loop count; an Animate keeps hold of one
 * and takes its length from it. Starting remembers the sprite and its frame, each update may
 * change that frame, and stopping can put the old one back.
 */
#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scheduler.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
  return makeAutoreleased<Animation>(frames, delayPerFrame, loops);
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame,
                                           unsigned loops) {
  std::vector<SpriteFrame*> frames;
  for (const std::string& name : names) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (frame) {
      frames.push_back(frame);
    } else {
      logLine("missing sprite frame: " + name);
    }
  }
  return create(frames, delayPerFrame, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
  for (SpriteFrame* frame : frames) addSpriteFrame(frame);
  delay_ = delayPerFrame;
  loops_ = loops;
  return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) frames_.emplace_back(frame);
}

// Four frames at 0.1 s with 2 loops last 0.8 s; no frames or no loops gives 0.
float Animation::duration() const { return frames_.size() * delay_ * loops_; }

// Animate ---------------------------------------------------------------------

Animate* Animate::create(Animation* animation) { return makeAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  // The length is taken once, here, while update reads frames, delay and loops live, so set those
  // before making the Animate.
  return initWithDuration(animation->duration());
}

void Animate::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  originalFrame_ = sprite_ ? sprite_->spriteFrame() : nullptr;
  shownIndex_ = -1;
}

void Animate::update(float t) {
  const auto& frames = animation_->frames();
  long total = static_cast<long>(frames.size()) * animation_->loops();
  if (!sprite_ || total == 0) return;
  // Frame k of the whole run shows from k * delay until (k + 1) * delay,
  // with the same margin timers use, so a 0.1 s frame at 60 frames a second
  // changes on frame 6; the end of the run shows the last frame.
  float delay = animation_->delayPerFrame();
  float time = t * duration_ + kTimeTolerance;
  // With 4 frames, 0.1 s and 2 loops, t = 0.5 gives index 4, which is frame 4 % 4 = 0 of the
  // second loop; t = 1 gives 8, cut to 7.
  long index = delay > 0 ? std::min(static_cast<long>(std::floor(time / delay)), total - 1) : total - 1;
  if (index == shownIndex_) return;
  shownIndex_ = index;
  sprite_->setSpriteFrame(frames[index % frames.size()].get());
}

void Animate::stop() {
  if (sprite_ && animation_->restoreOriginalFrame() && originalFrame_) {
    sprite_->setSpriteFrame(originalFrame_.get());
  }
  // With the sprite forgotten, a late update or a second stop leaves it alone.
  sprite_ = nullptr;
  originalFrame_.reset();
  IntervalAction::stop();
}

Animate* Animate::clone() const { return create(animation_.get()); }

}  // namespace engine
