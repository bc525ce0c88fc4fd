#include "engine/core/ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() {
  if (alive_) *alive_ = false;
}

const std::shared_ptr<bool>& Ref::lifeFlag() {
  if (!alive_) alive_ = std::make_shared<bool>(true);
  return alive_;
}

void Ref::release() {
  assert(refCount_ > 0);
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

// The list drained and the one filling up trade places, so neither is made
// anew each frame.
void AutoreleasePool::drain() {
  std::vector<Ref*> draining;
  draining.swap(spare_);
  draining.swap(objects_);
  for (Ref* object : draining) object->release();
  draining.clear();
  if (spare_.capacity() < draining.capacity()) spare_.swap(draining);
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
