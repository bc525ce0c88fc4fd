#pragma once
// A skeletal animation on screen: the bones of one armature from a loaded
// skeletal animation file (see ArmatureDataManager), drawn in their z order,
// and the player of its movements.
//
// Its content rectangle is the armature's bounding box: the one the file
// gives, or else the box around the bones' displays in their rest pose. The
// anchor point is where the armature's origin sits in that box, so the
// position places the origin and boundingBox() covers the picture for
// centring and hit-testing. The node's name is the armature's name.
//
// The armature advances by the frame's time once it is in a running scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/armature_data.h"
#include "engine/core/node.h"
#include "engine/render/armature_animation.h"
#include "engine/render/armature_bone.h"

namespace engine {

class Armature : public Node {
 public:
  // An armature of a loaded file. An unknown name logs one line and gives
  // an empty armature: no bones, nothing drawn, no movements.
  static Armature* create(const std::string& name);
  Armature() : animation_(*this) {}
  bool init(const std::string& name);

  const std::string& armatureName() const { return armatureName_; }
  bool isEmpty() const { return !data_; }
  // Null for an empty armature.
  const ArmatureData* data() const { return data_.get(); }

  // Null when the armature has no bone of that name.
  Bone* bone(const std::string& boneName) const;
  size_t boneCount() const { return bones_.size(); }
  // Bones in the file's order (parents before children).
  Bone* boneAt(size_t index) const { return bones_[index].get(); }

  ArmatureAnimation& animation() { return animation_; }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) override;

 private:
  void buildBones();
  void updateBoneTransforms();
  // The box around the displays shown now, in skeleton space.
  Rect displayBounds();
  void fitContentBox();

  std::string armatureName_;
  std::shared_ptr<const ArmatureData> data_;
  std::vector<std::unique_ptr<Bone>> bones_;
  std::vector<Bone*> drawOrder_;  // by z, then file order
  // Where the skeleton's origin lies in the node's own space.
  Vec2 origin_;
  ArmatureAnimation animation_;
};

}  // namespace engine
