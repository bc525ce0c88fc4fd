/*
 * Builds a tree of bones from loaded skeletal data and draws what each bone shows. init fetches
 * the data, builds the bones, then measures the box that gives the node its size, anchor and
 * origin_. Each update lets the animation set the bone poses, and draw recomputes the bone
 * transforms from them before visiting the displays.
 */
#include "engine/render/armature.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace engine {

Armature* Armature::create(const std::string& name) { return makeAutoreleased<Armature>(name); }

bool Armature::init(const std::string& armatureName) {
  armatureName_ = armatureName;
  setName(armatureName);
  data_ = ArmatureDataManager::instance().armature(armatureName);
  if (!data_) {
    logf("missing armature %s: no loaded skeletal animation file defines it", armatureName.c_str());
    return true;
  }
  buildBones();
  fitContentBox();
  return true;
}

void Armature::buildBones() {
  for (const BoneData& boneData : data_->bones) {
    // The parent is searched among the bones built so far, so one listed after its child would
    // come back null and leave the child a root.
    Bone* parent = boneData.parent.empty() ? nullptr : bone(boneData.parent);
    bones_.push_back(std::make_unique<Bone>(boneData, parent));
    drawOrder_.push_back(bones_.back().get());
  }
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                   [](const Bone* a, const Bone* b) { return a->zOrder() < b->zOrder(); });
}

Bone* Armature::bone(const std::string& boneName) const {
  for (const auto& b : bones_) {
    if (b->name() == boneName) return b.get();
  }
  return nullptr;
}

void Armature::updateBoneTransforms() {
  // The file lists parents first, so each parent is current before its children.
  for (const auto& b : bones_) b->updateTransform();
}

Rect Armature::displayBounds() {
  updateBoneTransforms();
  Rect bounds;
  bool any = false;
  for (const auto& b : bones_) {
    Sprite* display = b->currentDisplay();
    // A display of no size would still stretch the box to its position.
    if (!display || display->contentSize() == Size()) continue;
    Rect box = (b->toSkeleton() * display->nodeToParentTransform())
                   .applyToRect({{0, 0}, display->contentSize()});
    bounds = any ? bounds.unionWith(box) : box;
    any = true;
  }
  return bounds;
}

void Armature::fitContentBox() {
  Rect box;
  if (data_->size) {
    Size size = *data_->size;
    // With size 100 by 200 and anchor (0.5, 0.25) the box starts at (-50, -50), origin_ becomes
    // (50, 50) and the anchor point comes out as (0.5, 0.25) again.
    box = {-data_->anchor.x * size.width, -data_->anchor.y * size.height, size.width, size.height};
  } else {
    box = displayBounds();
  }
  origin_ = -box.origin;
  setContentSize(box.size);
  // A box without width or height cannot be divided by, so that part of the anchor is 0.
  setAnchorPoint({box.size.width > 0 ? origin_.x / box.size.width : 0,
                  box.size.height > 0 ? origin_.y / box.size.height : 0});
}

void Armature::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void Armature::update(float dt) {
  // A movement callback may remove this armature from its parent.
  RefPtr<Armature> keepAlive(this);
  animation_.update(dt);
}

void Armature::draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) {
  updateBoneTransforms();
  Transform skeletonToWorld = nodeToWorld * Transform::translation(origin_.x, origin_.y);
  for (Bone* b : drawOrder_) {
    Sprite* display = b->currentDisplay();
    if (!display) continue;
    // An opacity of 200 with a pose opacity of 127.5 draws at 100.
    auto boneOpacity = static_cast<uint8_t>(opacity * b->pose().opacity / 255);
    display->visit(renderer, skeletonToWorld * b->toSkeleton(), boneOpacity, color);
  }
}

}  // namespace engine
