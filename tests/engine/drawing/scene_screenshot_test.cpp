// One small scene with every kind of drawn node, rendered offscreen, saved
// as a PNG and read back: the picture a screenshot holds, region by region.

#include <gtest/gtest.h>

#include <filesystem>

#include "drawing_test_support.h"
#include "engine/core/scene.h"
#include "engine/render/clipping_node.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/render/nine_slice_sprite.h"
#include "engine/render/number_label.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "support/picture_file.h"

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr Color4B kBackdrop{10, 20, 60, 255};
constexpr Color4B kDigitOne{0, 200, 0, 255}, kDigitTwo{200, 0, 200, 255};

// A digit picture of cells 4 x 4 pixels from '0': every cell transparent but
// the ones of '1' and '2'.
void writeDigits(const std::string& path) {
  testing_support::Picture digits(40, 4);
  digits.fill(4, 0, 4, 4, kDigitOne);
  digits.fill(8, 0, 4, 4, kDigitTwo);
  ASSERT_TRUE(digits.writePng(path));
}

// A pixel of a screenshot (two pixels per point, origin top-left) at a screen point.
Color4B at(const testing_support::Picture& picture, Vec2 point) {
  return picture.at(static_cast<int>(point.x * 2), static_cast<int>((320 - point.y) * 2));
}

class SceneScreenshot : public drawing_test::DrawingTest {};

TEST_F(SceneScreenshot, EveryKindOfNodeLandsInItsPlaceInThePng) {
  auto dir = render_test::makeTempDir();
  std::string digits = (dir / "digits.png").string();
  writeDigits(digits);

  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::ColorLayer::create(kBackdrop, 480, 320));

  // A red square turned 45 degrees, half transparent.
  engine::Sprite* square = engine::Sprite::createWithTexture(render_test::blockTexture({"r"}, 80));
  square->setPosition(80, 80);
  square->setRotation(45);
  square->setOpacity(128);
  scene->addChild(square);

  engine::Label* label = engine::Label::create("TIDEWATCH", "Arial", 24);
  label->setPosition(240, 290);
  scene->addChild(label);

  engine::NumberLabel* number = engine::NumberLabel::create("12", digits, 4, 4, '0');
  number->setScale(10);
  number->setPosition(20, 220);
  scene->addChild(number);

  engine::NineSliceSprite* button = engine::NineSliceSprite::createWithFile("button.png");
  button->setPreferredSize({120, 48});
  button->setPosition(240, 160);
  scene->addChild(button);

  // A green layer far bigger than its 40 x 40 stencil.
  engine::ClippingNode* clip = engine::ClippingNode::create();
  clip->setStencilRect({0, 0, 40, 40});
  clip->setPosition(380, 40);
  clip->addChild(engine::ColorLayer::create({0, 220, 0, 255}, 200, 200));
  scene->addChild(clip);

  engine::ProgressTimer* radial =
      engine::ProgressTimer::create(engine::Sprite::createWithTexture(render_test::blockTexture({"y"}, 120)));
  radial->setType(engine::ProgressType::Radial);
  radial->setPercentage(50);
  radial->setPosition(400, 220);
  scene->addChild(radial);

  engine::SoftwareRenderer renderer(960, 640, 2);
  drawTree(renderer, scene);
  std::string png = (dir / "scene.png").string();
  ASSERT_TRUE(renderer.savePng(png));
  testing_support::Picture picture = testing_support::Picture::read(png);
  ASSERT_TRUE(picture.valid());

  // The square blends half red over the backdrop; its corners reach the
  // diagonal, so a point beside the centre but off the diamond is backdrop.
  EXPECT_TRUE(render_test::near(at(picture, {80, 80}), {132, 10, 30, 255}, 4));
  EXPECT_TRUE(render_test::near(at(picture, {80, 105}), {132, 10, 30, 255}, 4));
  EXPECT_TRUE(render_test::near(at(picture, {105, 105}), kBackdrop));

  // The label draws light glyphs inside its box and nothing outside it.
  engine::Rect box = label->boundingBox();
  int light = 0;
  for (float x = box.minX(); x < box.maxX(); x += 0.5f) {
    if (at(picture, {x, box.midY()}).r > 180) ++light;
  }
  EXPECT_GT(light, 10);
  EXPECT_TRUE(render_test::near(at(picture, {box.maxX() + 4, box.midY()}), kBackdrop));

  // "12" at ten times its size: the first glyph is the picture's cell of '1', the second of '2'.
  EXPECT_TRUE(render_test::near(at(picture, {30, 230}), kDigitOne));
  EXPECT_TRUE(render_test::near(at(picture, {50, 230}), kDigitTwo));

  // The stretched button keeps the picture's corner and centre colours.
  engine::Texture* source = engine::TextureCache::instance().addImage("button.png");
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(render_test::near(at(picture, {181, 137}), source->pixel(1, source->height() - 2), 8));
  EXPECT_TRUE(render_test::near(at(picture, {240, 160}),
                                source->pixel(source->width() / 2, source->height() / 2), 8));

  // The clip shows green only inside its 40 x 40 stencil.
  EXPECT_TRUE(render_test::near(at(picture, {400, 60}), {0, 220, 0, 255}));
  EXPECT_TRUE(render_test::near(at(picture, {440, 60}), kBackdrop));
  EXPECT_TRUE(render_test::near(at(picture, {400, 100}), kBackdrop));

  // Half a clockwise sweep from 12 o'clock: the right half only.
  EXPECT_TRUE(render_test::near(at(picture, {415, 235}), {255, 255, 0, 255}));
  EXPECT_TRUE(render_test::near(at(picture, {415, 205}), {255, 255, 0, 255}));
  EXPECT_TRUE(render_test::near(at(picture, {385, 235}), kBackdrop));
  EXPECT_TRUE(render_test::near(at(picture, {385, 205}), kBackdrop));

  std::filesystem::remove_all(dir);
}

}  // namespace
