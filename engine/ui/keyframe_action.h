#pragma once
// Plays one track of a layout's named action on its widget: position,
// scale, rotation and opacity move in straight lines between keyframes,
// visibility switches at each keyframe that sets it. A value is left alone
// until its first keyframe and holds its last one after that; values no
// keyframe sets are never touched.
//
// Every track of one named action runs for the action's whole length, so
// the tracks stay in step; a looping track starts over at the end and never
// finishes.

#include <memory>
#include <optional>
#include <vector>

#include "engine/actions/action.h"
#include "engine/assets/layout_data.h"

namespace engine {

class KeyframeAction : public IntervalAction {
 public:
  static KeyframeAction* create(const TrackData& track, float duration, bool loop);
  bool init(const TrackData& track, float duration, bool loop);

  void step(float dt) override;
  bool isDone() const override { return !loop_ && IntervalAction::isDone(); }
  void update(float t) override;
  KeyframeAction* clone() const override;

 private:
  // One animated value: (time, value) points in increasing time.
  using Channel = std::vector<std::pair<float, float>>;
  struct Channels {
    Channel x, y, scaleX, scaleY, rotation, opacity, visible;
  };

  static std::optional<float> interpolated(const Channel& channel, float time);
  static std::optional<float> latest(const Channel& channel, float time);
  void applyAt(float time);

  std::shared_ptr<const Channels> channels_;
  bool loop_ = false;
};

}  // namespace engine
