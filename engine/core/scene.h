#pragma once
// Scenes are the roots the director runs; layers are full-screen containers.
// Both place their bottom-left corner at their position and start with the
// visible size as their content size.

#include "engine/core/node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create() { return makeAutoreleased<Scene>(); }
  bool init() override;
};

class Layer : public Node {
 public:
  static Layer* create() { return makeAutoreleased<Layer>(); }
  bool init() override;
};

}  // namespace engine
