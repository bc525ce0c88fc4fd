/*
 * Builds a scene around one layer that fills itself with a single colour; draw() sends each corner
 * of the layer's rectangle through `world`, so the polygon follows the node's transform, and takes
 * over only the opacity handed down, not the colour.
 */
#include "game/app/placeholder_screen.h"

#include "engine/render/renderer.h"

engine::Scene* PlaceholderScreen::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(PlaceholderScreen::create());
  return scene;
}

void PlaceholderScreen::draw(engine::Renderer& renderer, const engine::Transform& world,
                             uint8_t opacity, engine::Color3B) {
  engine::Size size = contentSize();
  engine::Vec2 corners[4] = {world.apply({0, 0}), world.apply({size.width, 0}),
                             world.apply({size.width, size.height}), world.apply({0, size.height})};
  renderer.fillPolygon(corners, 4, {20, 70, 120, opacity});
}
