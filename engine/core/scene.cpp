/*
 * Scene and Layer initialise through one shared helper, which reads the director's visible size at
 * that moment; neither init can report failure.
 */
#include "engine/core/scene.h"

#include "engine/core/director.h"

namespace engine {

namespace {
void fillVisibleArea(Node& node) {
  node.setIgnoreAnchorForPosition(true);
  node.setAnchorPoint({0.5f, 0.5f});
  node.setContentSize(Director::instance().visibleSize());
}
}  // namespace

bool Scene::init() {
  fillVisibleArea(*this);
  return true;
}

bool Layer::init() {
  fillVisibleArea(*this);
  return true;
}

}  // namespace engine
