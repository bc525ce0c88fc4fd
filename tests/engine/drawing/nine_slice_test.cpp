// Nine-slice sprites: corners keep their size while edges and centre
// stretch, from files and from sprite frames, with default and given insets.

#include "engine/render/nine_slice_sprite.h"

#include "drawing_test_support.h"

using namespace engine;
using drawing_test::kBackground;
using drawing_test::regionIs;

namespace {

// Each differs from kBackground by at least 40 in every channel, far beyond the default tolerance
// of 3, so a cell can't pass for bare background.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class NineSliceTest : public drawing_test::DrawingTest {
 protected:
  // Draws the node with its bottom-left corner at (10, 10), stretched to `size`.
  SoftwareRenderer drawStretched(NineSliceSprite* node, Size size) {
    // 400 x 300 pixels at two per point give 200 x 150 points, room for the largest size used
    // here, 120 x 70 from (10, 10), and the background strips checked beside it.
    SoftwareRenderer renderer(400, 300, 2);
    node->setAnchorPoint({0, 0});
    node->setPosition(10, 10);
    // Each call replaces the previous size, so a test can pass the same node again with another
    // one.
    node->setPreferredSize(size);
    drawTree(renderer, node);
    return renderer;
  }
};

// Corners red, green / blue, yellow; black edges; white centre. `corner`
// is the corner size in points, `centre` the centre cell's size in the picture.
void expectStretchedGrid(const SoftwareRenderer& renderer, Rect drawn, float corner) {
  float x0 = drawn.minX(), y0 = drawn.minY(), x1 = drawn.maxX(), y1 = drawn.maxY();
  // What the two corners leave over on each axis: 100 x 40 with 5-point corners gives 90 x 30.
  // Both must stay above zero, because regionIs fails on a region that holds no pixel.
  float w = drawn.size.width - 2 * corner, h = drawn.size.height - 2 * corner;
  // Screen y points up, so the picture's top row is found just below y1 and its bottom row starts
  // at y0.
  EXPECT_TRUE(regionIs(renderer, Rect(x0, y1 - corner, corner, corner), kRed)) << "top-left corner";
  EXPECT_TRUE(regionIs(renderer, Rect(x1 - corner, y1 - corner, corner, corner), kGreen)) << "top-right corner";
  EXPECT_TRUE(regionIs(renderer, Rect(x0, y0, corner, corner), kBlue)) << "bottom-left corner";
  EXPECT_TRUE(regionIs(renderer, Rect(x1 - corner, y0, corner, corner), kYellow)) << "bottom-right corner";
  EXPECT_TRUE(regionIs(renderer, Rect(x0 + corner, y0 + corner, w, h), kWhite)) << "centre";
  EXPECT_TRUE(regionIs(renderer, Rect(x0, y0 + corner, corner, h), kBlack)) << "left edge";
  EXPECT_TRUE(regionIs(renderer, Rect(x0 + corner, y1 - corner, w, corner), kBlack)) << "top edge";
  // Pixel centres lie at quarter points, so starting half a point out skips the first column past
  // the edge: for x1 = 25 the first centre checked is 25.75.
  EXPECT_TRUE(regionIs(renderer, Rect(x1 + 0.5f, y0, 10, drawn.size.height), kBackground)) << "right of it";
  EXPECT_TRUE(regionIs(renderer, Rect(x0, y1 + 0.5f, drawn.size.width, 10), kBackground)) << "above it";
}

TEST_F(NineSliceTest, DefaultInsetsAreTheMiddleThirdAndCornersKeepTheirSize) {
  // 30 x 30 pixels: 15 x 15 points, 5-point cells.
  Texture* picture = render_test::blockTexture({"rkg", "kwk", "bky"}, 10);
  NineSliceSprite* node = NineSliceSprite::createWithSpriteFrame(
      SpriteFrame::create(picture, Rect(0, 0, 30, 30)));
  EXPECT_EQ(node->originalSize(), Size(15, 15));
  EXPECT_EQ(node->contentSize(), Size(15, 15));
  // A third of 15 points is 5, so the centre cell starts at (5, 5) and is 5 x 5.
  EXPECT_EQ(node->capInsets(), Rect(5, 5, 5, 5));
  // The natural size, then one stretched mostly sideways and one mostly upwards, so each axis is
  // seen to stretch by itself.
  const Size sizes[] = {{15, 15}, {100, 40}, {20, 90}};
  for (Size size : sizes) {
    SoftwareRenderer renderer = drawStretched(node, size);
    expectStretchedGrid(renderer, Rect({10, 10}, size), 5);
  }
}

TEST_F(NineSliceTest, GivenInsetsMeasureFromThePicturesTopLeft) {
  // 60 x 40 pixels: 30 x 20 points. Corners are 10 x 10 pixels = 5 points;
  // the middle cells are 40 x 20 pixels.
  Texture* picture = render_test::blockTexture({"rkkkkg", "kwwwwk", "kwwwwk", "bkkkky"}, 10);
  // The frame has to be in the cache before the lookup by name below. Its rect is in pixels, while
  // the insets are in points.
  SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(picture, Rect(0, 0, 60, 40)), "panel.png");
  // The insets leave 30 - 5 - 20 = 5 points on the right and 20 - 5 - 10 = 5 at the bottom.
  // Default thirds would make the corners 10 points wide and fail the check.
  NineSliceSprite* node = NineSliceSprite::createWithSpriteFrameName("panel.png", Rect(5, 5, 20, 10));
  EXPECT_EQ(node->originalSize(), Size(30, 20));
  SoftwareRenderer renderer = drawStretched(node, {120, 70});
  expectStretchedGrid(renderer, Rect(10, 10, 120, 70), 5);
}

TEST_F(NineSliceTest, ASizeSmallerThanTheCornersShrinksThem) {
  Texture* picture = render_test::blockTexture({"rkg", "kwk", "bky"}, 10);
  NineSliceSprite* node = NineSliceSprite::createWithSpriteFrame(SpriteFrame::create(picture, Rect(0, 0, 30, 30)));
  // Two 5-point corners need 10 points but only 6 are given, so each shrinks to 3 and no room is
  // left for edges or centre.
  SoftwareRenderer renderer = drawStretched(node, {6, 6});
  EXPECT_TRUE(regionIs(renderer, Rect(10, 13, 3, 3), kRed));
  EXPECT_TRUE(regionIs(renderer, Rect(13, 10, 3, 3), kYellow));
  EXPECT_TRUE(regionIs(renderer, Rect(16.5f, 10, 10, 10), kBackground));
}

TEST_F(NineSliceTest, LoadsAFileAndStretchesIt) {
  // tests/data/drawing/button.png: 24 x 24 pixels, 8-pixel corner cells.
  NineSliceSprite* node = NineSliceSprite::createWithFile("button.png");
  ASSERT_NE(node->spriteFrame(), nullptr);
  EXPECT_EQ(node->originalSize(), Size(12, 12));
  SoftwareRenderer renderer = drawStretched(node, {50, 30});
  // Eight pixels are 4 points, which leaves a centre of 42 x 22.
  expectStretchedGrid(renderer, Rect(10, 10, 50, 30), 4);
}

TEST_F(NineSliceTest, MissingPicturesLogTheirNameAndDrawNothing) {
  struct Case {
    bool fromFrame;
    const char* name;
  };
  const Case cases[] = {{false, "no_such_panel.png"}, {true, "no_such_frame.png"}};
  for (const Case& c : cases) {
    // Made anew for each case and before the node, so it catches the message logged during
    // creation and none from the previous case.
    render_test::LogCapture log;
    NineSliceSprite* node = c.fromFrame ? NineSliceSprite::createWithSpriteFrameName(c.name)
                                        : NineSliceSprite::createWithFile(c.name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->spriteFrame(), nullptr);
    SoftwareRenderer renderer = drawStretched(node, {40, 40});
    EXPECT_EQ(drawing_test::inkBounds(renderer), Rect());
    // Counted after drawing, so creating and drawing together may log just one line. The assertion
    // also guards the lines()[0] below.
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_NE(log.lines()[0].find(c.name), std::string::npos) << log.lines()[0];
  }
}

}  // namespace
