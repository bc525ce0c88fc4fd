#pragma once
// Plays an armature's movements: advances time, poses the bones from their
// keyframes and reports movement events.
//
// A movement lasts `frames / frameRate` seconds. Between two keyframes a
// bone's values move linearly (a keyframe with tween off holds its values
// until the next one); before the first keyframe and after the last one the
// nearest keyframe holds. A keyframe that names a display switches the bone
// to it when the movement reaches that keyframe; otherwise the bone keeps
// whatever it shows, so a display chosen by the game stays until the
// movement itself changes it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/armature_data.h"

namespace engine {

class Armature;

// The event types handed to the movement callback.
enum MovementEventType {
  kMovementStart = 0,
  kMovementComplete = 1,      // a movement that does not loop reached its end
  kMovementLoopComplete = 2,  // a looping movement finished one round
};

using MovementEventCallback =
    std::function<void(Armature* armature, int type, const std::string& movementName)>;

class ArmatureAnimation {
 public:
  explicit ArmatureAnimation(Armature& armature) : armature_(armature) {}

  // Starts a movement from its first frame and reports its start at once.
  // durationTo (blend frames, -1 for the file's) is accepted but movements
  // start without blending. loop: -1 the file's setting, 0 play once,
  // 1 loop. An unknown name logs one line and changes nothing.
  bool play(const std::string& movementName, int durationTo = -1, int loop = -1);
  // Stops advancing; the bones keep their pose.
  void stop();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }

  // True while a movement advances: not after stop, while paused or once a
  // movement that does not loop has completed.
  bool isPlaying() const { return movement_ && running_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isLooping() const { return loop_; }
  // The movement played last, or empty.
  const std::string& currentMovementName() const;
  // The position in the movement, in frames (fractional).
  float currentFrame() const;

  // Replaces the callback; an empty function removes it. The callback may
  // play another movement, stop, or remove the armature from its parent.
  void setMovementEventCallback(MovementEventCallback callback) { callback_ = std::move(callback); }

  // Called by the armature every frame with the frame's time.
  void update(float dt);

 private:
  // Sets every bone's pose (and display, at keyframes) for the current time.
  void applyPose();
  void report(int type);

  Armature& armature_;
  const MovementData* movement_ = nullptr;
  // The keyframes of each bone (by bone index) in the current movement, or null.
  std::vector<const std::vector<BoneKeyframe>*> tracks_;
  // The keyframe each bone last reached, so displays switch once per keyframe.
  std::vector<int> reachedKeys_;
  double elapsed_ = 0;
  bool loop_ = false;
  bool running_ = false;
  bool paused_ = false;
  // Counts calls to play, so an update notices when a callback started another movement.
  uint64_t plays_ = 0;
  MovementEventCallback callback_;
};

}  // namespace engine
