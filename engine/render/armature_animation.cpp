/*
 * Turns elapsed time into bone poses. play matches a movement's keyframe tracks to the armature's
 * bones by name and poses them at frame 0; update advances the clock and calls applyPose, which
 * finds each bone's keyframe and blends towards the next. Events go out through report, whose
 * callback may call play or stop, so callers finish their own changes first or check afterwards
 * whether playback is still theirs.
 */
#include "engine/render/armature_animation.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/armature.h"

namespace engine {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

BonePose blend(const BonePose& from, const BonePose& to, float t) {
  return {lerp(from.x, to.x, t),           lerp(from.y, to.y, t),
          lerp(from.scaleX, to.scaleX, t), lerp(from.scaleY, to.scaleY, t),
          lerp(from.rotation, to.rotation, t), lerp(from.opacity, to.opacity, t)};
}

// The keyframe in effect at a frame position: the last one at or before it,
// or the first one when the position comes before them all.
int keyInEffect(const std::vector<BoneKeyframe>& keys, float frame) {
  // Needs the keys sorted by frame. With keys at 0, 10 and 20, frame 12.5 finds the key at 20 and
  // steps back to index 1.
  auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                [](float f, const BoneKeyframe& key) { return f < key.frame; });
  return after == keys.begin() ? 0 : static_cast<int>(after - keys.begin()) - 1;
}

BonePose poseAt(const std::vector<BoneKeyframe>& keys, int index, float frame) {
  const BoneKeyframe& key = keys[index];
  if (!key.tween || index + 1 == static_cast<int>(keys.size()) || frame <= key.frame) return key.pose;
  const BoneKeyframe& next = keys[index + 1];
  // keyInEffect picks the last key not past the frame, so the next one lies strictly after it and
  // the divisor is above zero. Between keys at 10 and 20, frame 12.5 blends by 0.25.
  return blend(key.pose, next.pose, (frame - key.frame) / (next.frame - key.frame));
}

}  // namespace

bool ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
  const ArmatureData* data = armature_.data();
  const MovementData* movement = data ? data->movement(movementName) : nullptr;
  if (!movement) {
    logf("armature %s has no movement %s", armature_.armatureName().c_str(), movementName.c_str());
    return false;
  }
  // The start callback may remove the armature from its parent.
  RefPtr<Armature> keepAlive(&armature_);
  movement_ = movement;
  loop_ = loop < 0 ? movement->loop : loop != 0;
  elapsed_ = 0;
  running_ = true;
  paused_ = false;
  ++plays_;
  tracks_.assign(armature_.boneCount(), nullptr);
  // No keyframe is reached yet, so applyPose takes even the first one as new and applies its
  // display.
  reachedKeys_.assign(armature_.boneCount(), -1);
  for (size_t i = 0; i < tracks_.size(); ++i) {
    auto found = movement->boneKeyframes.find(armature_.boneAt(i)->name());
    // An empty track counts as none, since applyPose would otherwise index a keyframe that isn't
    // there.
    if (found != movement->boneKeyframes.end() && !found->second.empty()) tracks_[i] = &found->second;
  }
  applyPose();
  report(kMovementStart);
  return true;
}

void ArmatureAnimation::stop() { running_ = false; }

const std::string& ArmatureAnimation::currentMovementName() const {
  static const std::string none;
  return movement_ ? movement_->name : none;
}

float ArmatureAnimation::currentFrame() const {
  return movement_ ? static_cast<float>(elapsed_ * movement_->frameRate) : 0;
}

void ArmatureAnimation::update(float dt) {
  if (!isPlaying()) return;
  elapsed_ += dt;
  double duration = movement_->durationSeconds();
  if (elapsed_ < duration) {
    applyPose();
    return;
  }
  if (!loop_) {
    elapsed_ = duration;
    // Cleared before the report, so a callback that calls play leaves its new movement running.
    running_ = false;
    applyPose();
    report(kMovementComplete);
    return;
  }
  // The count also catches a callback that restarts the same movement, which comparing movement_
  // would miss.
  uint64_t thisPlay = plays_;
  while (elapsed_ >= duration) {
    // The remainder carries over: with a duration of 0.5, an elapsed time of 1.2 reports two
    // rounds and leaves 0.2.
    elapsed_ -= duration;
    report(kMovementLoopComplete);
    // The callback took over: another movement, a stop or a pause.
    if (plays_ != thisPlay || !isPlaying()) return;
  }
  applyPose();
}

void ArmatureAnimation::applyPose() {
  float frame = currentFrame();
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Bone* bone = armature_.boneAt(i);
    if (!tracks_[i]) {
      bone->setPose(bone->restPose());
      continue;
    }
    const std::vector<BoneKeyframe>& keys = *tracks_[i];
    int key = keyInEffect(keys, frame);
    bone->setPose(poseAt(keys, key, frame));
    if (key != reachedKeys_[i]) {
      reachedKeys_[i] = key;
      if (keys[key].display) bone->changeDisplayByIndex(*keys[key].display);
    }
  }
}

void ArmatureAnimation::report(int type) {
  if (!callback_) return;
  // A copy: the callback may replace itself.
  MovementEventCallback callback = callback_;
  callback(&armature_, type, movement_->name);
}

}  // namespace engine
