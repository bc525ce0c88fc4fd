#include "game/ui/character_sence.h"

#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "game/data/visible_rect.h"

namespace {

constexpr engine::Color4B kWater{24, 110, 168, 255};
constexpr engine::Color4B kSand{236, 206, 150, 255};
constexpr float kSandHeight = 48;

}  // namespace

engine::Scene* CharacterSence::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (CharacterSence* layer = create()) scene->addChild(layer);
  return scene;
}

bool CharacterSence::init() {
  if (!BaseLayer::init()) return false;
  engine::Rect visible = VisibleRect::getVisibleRect();
  engine::ColorLayer* water = engine::ColorLayer::create(kWater, visible.size.width, visible.size.height);
  water->setPosition(visible.origin);
  addChild(water);
  engine::ColorLayer* sand = engine::ColorLayer::create(kSand, visible.size.width, kSandHeight);
  sand->setPosition(visible.origin);
  addChild(sand);
  engine::Label* title = engine::Label::create("World map", "Arial", 24);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(VisibleRect::center());
  addChild(title);
  return true;
}

void CharacterSence::writeState(engine::JsonWriter& out) const {
  out.Key("screen");
  out.String("worldMap");
}
