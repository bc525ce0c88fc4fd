/*
 * Holds one bone's pose, its transform into skeleton space and the displays it switches between.
 * The transform is cached: setPose does not refresh it, so updateTransform must run afterwards,
 * parents before children.
 */
#include "engine/render/armature_bone.h"

namespace engine {

Bone::Bone(const BoneData& data, Bone* parent)
    : name_(data.name), parent_(parent), z_(data.z), rest_(data.rest), pose_(data.rest),
      displayIndex_(data.display) {
  for (const DisplayData& display : data.displays) displays_.emplace_back(makeSprite(display));
  updateTransform();
}

Sprite* Bone::makeSprite(const DisplayData& display) {
  return display.kind == DisplayData::Kind::Frame ? Sprite::createWithSpriteFrameName(display.name)
                                                  : Sprite::create(display.name);
}

void Bone::updateTransform() {
  // The rightmost factor applies first: scale, then rotate, then move.
  Transform local = Transform::translation(pose_.x, pose_.y) * Transform::rotation(pose_.rotation) *
                    Transform::scaling(pose_.scaleX, pose_.scaleY);
  toSkeleton_ = parent_ ? parent_->toSkeleton() * local : local;
}

void Bone::addDisplay(Sprite* display, int index) {
  if (index < 0) {
    displays_.emplace_back(display);
    return;
  }
  // With two displays, index 4 grows the list to five and leaves slots 2 and 3 null.
  if (static_cast<size_t>(index) >= displays_.size()) displays_.resize(index + 1);
  displays_[index] = display;
}

void Bone::addDisplay(const DisplayData& display, int index) { addDisplay(makeSprite(display), index); }

void Bone::changeDisplayByIndex(int index) { displayIndex_ = index < 0 ? -1 : index; }

Sprite* Bone::currentDisplay() const {
  // changeDisplayByIndex accepts an index past the end, so the range is checked here.
  if (displayIndex_ < 0 || static_cast<size_t>(displayIndex_) >= displays_.size()) return nullptr;
  return displays_[displayIndex_].get();
}

}  // namespace engine
