#pragma once
// One bone of an armature: its place in the hierarchy, its current pose and
// the pictures (displays) it can show, one at a time. The armature owns its
// bones, sets their poses from the playing movement and draws the display
// each one shows.

#include <string>
#include <vector>

#include "engine/assets/armature_data.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {

class Bone {
 public:
  // parent is the already-built parent bone, or null for a root bone.
  Bone(const BoneData& data, Bone* parent);

  const std::string& name() const { return name_; }
  Bone* parentBone() const { return parent_; }
  int zOrder() const { return z_; }

  // Pose ------------------------------------------------------------------------
  const BonePose& pose() const { return pose_; }
  void setPose(const BonePose& pose) { pose_ = pose; }
  const BonePose& restPose() const { return rest_; }
  // Maps the bone's own space into the armature's skeleton space (origin at
  // the armature's origin). Valid after updateTransform, which needs the
  // parent's transform to be up to date.
  const Transform& toSkeleton() const { return toSkeleton_; }
  void updateTransform();

  // Displays --------------------------------------------------------------------
  // An index inside the list replaces that display; past its end, the list
  // grows (with empty slots in between); a negative index appends.
  void addDisplay(Sprite* display, int index);
  // A display from a sprite frame name or an image file, as in the file.
  void addDisplay(const DisplayData& display, int index);
  // -1 hides the bone; an index without a display shows nothing either.
  void changeDisplayByIndex(int index);
  int displayIndex() const { return displayIndex_; }
  size_t displayCount() const { return displays_.size(); }
  // The sprite shown now, or null.
  Sprite* currentDisplay() const;

 private:
  static Sprite* makeSprite(const DisplayData& display);

  std::string name_;
  Bone* parent_;
  int z_;
  BonePose rest_, pose_;
  Transform toSkeleton_;
  std::vector<RefPtr<Sprite>> displays_;  // null for an empty slot
  int displayIndex_;
};

}  // namespace engine
