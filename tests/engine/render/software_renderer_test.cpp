// The offscreen renderer, checked by the colours of pixels in regions of
// the frames it draws.

#include "engine/render/software_renderer.h"

#include "engine/render/color_layer.h"
#include "engine/render/sprite.h"
#include "render_test_support.h"

using namespace engine;
using render_test::near;

namespace {

// Draws small scenes into an offscreen renderer and compares single pixels with colours worked out
// by hand. Most tests build a node tree and pass it through drawTree; the clip test calls the
// renderer directly between beginFrame and its checks. Sizes given to the renderer are in pixels,
// while nodes and sample points use points with y going up, so at scale 2 a point covers two
// pixels each way. Samples are mostly taken well away from edges, which keeps rounding there from
// deciding a result.
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};

class SoftwareRendererTest : public render_test::RenderTest {
 protected:
  // The root is visited with no transform, full opacity and the default tint, so what appears
  // comes from the tree's own settings. The frame starts opaque black, which is the colour
  // expected wherever nothing is drawn.
  void drawTree(SoftwareRenderer& renderer, Node* root) {
    renderer.beginFrame(kBlack);
    root->visit(renderer, Transform::identity(), 255, Color3B{});
    renderer.endFrame();
  }
};

struct PointColour {
  Vec2 point;
  Color4B colour;
};

// The frame is 100x60 points and the blue layer fills it. The sprite is 20x10 points around (50,
// 30), so after the quarter turn it covers x 45 to 55 and y 20 to 40. At opacity 128, red over
// blue gives 255 * 128 / 255 = 128 red and 127 blue.
TEST_F(SoftwareRendererTest, RotatedHalfTransparentSpriteOverAColourLayer) {
  SoftwareRenderer renderer(200, 120, 2);
  Node* root = Node::create();
  root->addChild(ColorLayer::create(kBlue, 100, 60));
  // 40x20 pixels = 20x10 points; quadrants red, green / blue, yellow.
  Sprite* sprite = Sprite::createWithTexture(render_test::blockTexture({"rrgg", "bbyy"}, 10));
  sprite->setPosition(50, 30);
  sprite->setRotation(90);  // clockwise: the top-left quadrant ends top-right
  sprite->setOpacity(128);
  root->addChild(sprite);
  drawTree(renderer, root);

  const PointColour expected[] = {
      {{52.5f, 35}, {128, 0, 127, 255}},    // red over blue
      {{52.5f, 25}, {0, 128, 127, 255}},    // green over blue
      {{47.5f, 35}, {0, 0, 255, 255}},      // blue over blue
      {{47.5f, 25}, {128, 128, 127, 255}},  // yellow over blue
      {{58, 30}, kBlue},                    // where the unrotated sprite would be
      {{50, 42}, kBlue},
      {{90, 55}, kBlue},
  };
  for (const PointColour& want : expected) {
    EXPECT_TRUE(near(renderer.pixelAtPoint(want.point), want.colour))
        << "at " << want.point.x << "," << want.point.y;
  }
  // One draw for the layer and one for the sprite; the plain parent node adds none.
  EXPECT_EQ(renderer.drawCalls(), 2u);
}

TEST_F(SoftwareRendererTest, TintMultipliesAndOpacityBlends) {
  struct Case {
    Color3B tint;
    uint8_t opacity;
    Color4B expected;  // a white sprite over black
  };
  // White times the tint gives the tint itself, so 255, 128, 0 comes back unchanged. Opacity 64
  // over black leaves 64 in each channel, and opacity 0 leaves the background.
  const Case cases[] = {
      {{255, 128, 0}, 255, {255, 128, 0, 255}},
      {{255, 255, 255}, 64, {64, 64, 64, 255}},
      {{0, 0, 255}, 0, kBlack},
  };
  for (const Case& c : cases) {
    SoftwareRenderer renderer(40, 40, 2);
    Sprite* sprite = Sprite::createWithTexture(render_test::blockTexture({"w"}, 20));
    sprite->setAnchorPoint({0, 0});
    sprite->setColor(c.tint);
    sprite->setOpacity(c.opacity);
    drawTree(renderer, sprite);
    EXPECT_TRUE(near(renderer.pixelAtPoint({5, 5}), c.expected)) << int(c.opacity);
  }
}

// Bilinear greys follow from the pixel's centre: pixel 30 lies at 30.5, which is 10.5 of the 40
// pixels between the texel centres, and 255 * 10.5 / 40 is about 67. Before pixel 20 and after
// pixel 60 the colour stays that of the outer texel. With the nearest filter the change falls
// exactly between pixels 39 and 40.
TEST_F(SoftwareRendererTest, NearestKeepsTexelsSharpBilinearBlends) {
  struct Case {
    bool nearest;
    int pixelX;
    uint8_t grey;
  };
  // A black and a white texel stretched to 40 device pixels each: texel
  // centres sit at pixels 20 and 60.
  const Case cases[] = {
      {true, 10, 0}, {true, 39, 0}, {true, 40, 255}, {true, 70, 255},
      {false, 10, 0}, {false, 30, 67}, {false, 39, 124}, {false, 40, 131}, {false, 50, 195}, {false, 70, 255},
  };
  for (bool nearest : {true, false}) {
    SoftwareRenderer renderer(100, 50, 2);
    Sprite* sprite = Sprite::createWithTexture(render_test::blockTexture({"kw"}, 1));
    sprite->setAnchorPoint({0, 0});
    // The texture is 2 pixels, or 1 point, wide. Scaled by 40 it spans 40 points, which are 80
    // pixels at scale 2.
    sprite->setScale(40);
    sprite->setNearestFilter(nearest);
    drawTree(renderer, sprite);
    for (const Case& c : cases) {
      if (c.nearest != nearest) continue;
      EXPECT_TRUE(near(renderer.pixel(c.pixelX, 30), {c.grey, c.grey, c.grey, 255}, 2))
          << (nearest ? "nearest" : "bilinear") << " at pixel " << c.pixelX;
    }
  }
}

// At scale 1, points and pixels coincide. The square covers 10 to 60 both ways, and the diamond
// holds the points whose distances from 50 in x and y add up to at most 20. So (56, 44) is inside
// with 12, while (65, 50) is in the diamond but right of the square.
TEST_F(SoftwareRendererTest, NestedClipsIntersectAndPopRestoresTheOuterOne) {
  SoftwareRenderer renderer(100, 100, 1);
  renderer.beginFrame(kBlack);
  auto fill = [&](float x0, float y0, float x1, float y1, Color4B colour) {
    Vec2 box[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    renderer.fillPolygon(box, 4, colour);
  };
  renderer.pushClip({{10, 10}, {60, 10}, {60, 60}, {10, 60}});
  renderer.pushClip({{50, 30}, {70, 50}, {50, 70}, {30, 50}});  // a diamond
  fill(0, 0, 100, 100, kRed);
  renderer.popClip();
  EXPECT_EQ(renderer.clipDepth(), 1u);
  // The strip ends at y = 30, where the diamond begins, so it does not paint over the red samples.
  fill(0, 0, 100, 30, kGreen);
  renderer.popClip();
  EXPECT_EQ(renderer.clipDepth(), 0u);
  renderer.popClip();  // one too many does nothing
  fill(0, 80, 100, 100, kBlue);

  const PointColour expected[] = {
      {{50, 50}, kRed},    // inside both
      {{56, 44}, kRed},
      {{65, 50}, kBlack},  // inside the diamond only
      {{35, 35}, kBlack},  // inside the square only, nothing drawn there
      {{20, 20}, kGreen},  // the square alone clips the green strip
      {{80, 20}, kBlack},
      {{5, 5}, kBlack},
      {{80, 90}, kBlue},   // no clip left
      {{5, 90}, kBlue},
  };
  for (const PointColour& want : expected) {
    // Solid colours away from edges need no blending, so the comparison is exact here.
    EXPECT_EQ(renderer.pixelAtPoint(want.point), want.colour) << "at " << want.point.x << "," << want.point.y;
  }
}

struct FramePlacement {
  const char* sheet;
  const char* frame;
  bool flippedX;
  std::vector<PointColour> samples;  // in the sprite's own points
};

// GoogleTest finds this overload through the parameter's namespace and prints its text for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const FramePlacement& c, std::ostream* out) {
  *out << c.sheet << " " << c.frame << (c.flippedX ? " flipped" : "");
}

class SheetFramePlacement : public SoftwareRendererTest,
                            public ::testing::WithParamInterface<FramePlacement> {};

// A packed frame may be stored without its empty border and turned on its side. The samples are
// placed in the untrimmed picture, so they match only if the renderer undoes the turn and puts the
// border back.
TEST_P(SheetFramePlacement, TrimmedAndRotatedFramesLandWhereTheOriginalHadThem) {
  const FramePlacement& c = GetParam();
  ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(c.sheet));
  SoftwareRenderer renderer(120, 120, 2);
  Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(5, 5);
  sprite->setFlippedX(c.flippedX);
  drawTree(renderer, sprite);
  for (const PointColour& want : c.samples) {
    // Samples count from the sprite's bottom-left corner, which is its anchor here, so the
    // sprite's position is added to each.
    EXPECT_TRUE(near(renderer.pixelAtPoint(want.point + Vec2(5, 5)), want.colour, 4))
        << c.frame << " at " << want.point.x << "," << want.point.y;
  }
}

// "spot" (24x24 pixels) has its magenta block at pixels x 14..22, y 2..8;
// "bar" (40x40) has a strip at x 2..38, y 28..36 in quadrants red, green /
// blue, yellow. Both are trimmed and stored rotated.
const std::vector<PointColour> kSpot = {
    {{9, 9.5f}, kMagenta}, {{3, 3}, kBlack}, {{6, 9.5f}, kBlack}, {{11.7f, 9.5f}, kBlack}, {{9, 7}, kBlack}};
// The picture is 12 points wide and its block spans x 7 to 11. Mirrored about the whole picture,
// not the trimmed part, it lands at 1 to 5, so 3 is inside and 9 is empty.
const std::vector<PointColour> kSpotFlipped = {{{3, 9.5f}, kMagenta}, {{9, 9.5f}, kBlack}};
// In points the picture is 20x20 and the strip covers x 1 to 19 and, counted from the bottom, y 2
// to 6. The quadrants meet at (10, 4). The two black samples lie in the trimmed border, above and
// left of the strip.
const std::vector<PointColour> kBar = {
    {{5, 5}, kRed}, {{15, 5}, kGreen}, {{5, 3}, kBlue}, {{15, 3}, kYellow}, {{10, 10}, kBlack}, {{0.4f, 4}, kBlack}};
// Mirroring swaps left and right only: green comes to the left of red, and yellow stays in the
// lower half.
const std::vector<PointColour> kBarFlipped = {{{5, 5}, kGreen}, {{15, 5}, kRed}, {{5, 3}, kYellow}};
// This frame is 48x10 pixels, or 24x5 points, with nothing trimmed, so its quadrants meet at (12,
// 2.5).
const std::vector<PointColour> kQuad = {{{5, 4}, kRed}, {{20, 4}, kGreen}, {{5, 1}, kBlue}, {{20, 1}, kYellow}};

INSTANTIATE_TEST_SUITE_P(
    BothFormats, SheetFramePlacement,
    ::testing::Values(FramePlacement{"sheet_v2.plist", "spot.png", false, kSpot},
                      FramePlacement{"sheet_v3.plist", "spot.png", false, kSpot},
                      FramePlacement{"sheet_v2.plist", "spot.png", true, kSpotFlipped},
                      FramePlacement{"sheet_v2.plist", "bar.png", false, kBar},
                      FramePlacement{"sheet_v3.plist", "bar.png", false, kBar},
                      FramePlacement{"sheet_v3.plist", "bar.png", true, kBarFlipped},
                      FramePlacement{"sheet_v3.plist", "quad_copy.png", false, kQuad}));

TEST_F(SoftwareRendererTest, SavedPngReadsBackTheSamePixels) {
  SoftwareRenderer renderer(64, 32, 2);
  Node* root = Node::create();
  root->addChild(ColorLayer::create({10, 200, 30, 255}, 16, 16));
  // The first layer fills the left half and this translucent one the lower half, so the picture
  // has blended, plain and empty areas.
  root->addChild(ColorLayer::create({250, 20, 90, 160}, 32, 8));
  drawTree(renderer, root);
  auto dir = render_test::makeTempDir();
  std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(renderer.savePng(path));
  RefPtr<Texture> loaded = Texture::createFromFile(path);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->width(), 64);
  ASSERT_EQ(loaded->height(), 32);
  EXPECT_EQ(loaded->pixels(), renderer.straightPixels());
  EXPECT_EQ(loaded->pixel(4, 28), renderer.pixel(4, 28));
  // Guards against a pass with two equally blank pictures: both layers cover this pixel, so it
  // cannot be black.
  EXPECT_NE(renderer.pixel(4, 28), kBlack);
  std::filesystem::remove_all(dir);
}

TEST_F(SoftwareRendererTest, UnwritableScreenshotGivesFalseAndOneLine) {
  SoftwareRenderer renderer(8, 8, 1);
  renderer.beginFrame(kBlack);
  // The capture starts after the frame has begun, so the one line counted belongs to the failed
  // save.
  render_test::LogCapture log;
  EXPECT_FALSE(renderer.savePng("/nonexistent-folder/shot.png"));
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/nonexistent-folder/shot.png"), std::string::npos);
}

}  // namespace
