// System-font labels: measured and wrapped sizes, alignment in
// a box, tinting, and drawing the text again only when it changes.

#include "engine/render/label.h"

#include "drawing_test_support.h"

using namespace engine;
using drawing_test::kBackground;

namespace {

// Adds nothing to DrawingTest; it only gives the label tests their own suite name, while the asset
// root and drawTree come from the base.
class LabelTest : public drawing_test::DrawingTest {};

TEST_F(LabelTest, MeasuredWidthGrowsWithTheTextAndTheHeightStaysOneLine) {
  const char* texts[] = {"i", "in", "inch", "inches and miles"};
  // Zero means "not measured yet" for both: the first text must be wider than nothing and sets the
  // line height that the later ones must equal exactly. Each text begins with the one before it,
  // so the width can only grow.
  float lastWidth = 0, lineHeight = 0;
  for (const char* text : texts) {
    Label* label = Label::create(text, "Arial", 12);
    Size size = label->contentSize();
    EXPECT_GT(size.width, lastWidth) << text;
    if (lineHeight == 0) lineHeight = size.height;
    EXPECT_EQ(size.height, lineHeight) << text;
    // The texture is drawn at double density and shown at half size.
    ASSERT_NE(label->texture(), nullptr);
    // Texture width counts pixels and content size counts points, so a label 20 points wide needs
    // a texture exactly 40 pixels wide.
    EXPECT_EQ(label->texture()->width(), size.width * 2) << text;
    lastWidth = size.width;
  }
  // A 12-point line is roughly 12 to 16 points high.
  EXPECT_GE(lineHeight, 12);
  EXPECT_LE(lineHeight, 16);
}

TEST_F(LabelTest, ABoxWidthWrapsTheTextAndFreeHeightFollowsIt) {
  const std::string text = "the tide comes in over the sea wall at dusk";
  Label* oneLine = Label::create(text, "Arial", 10);
  // A zero in the box leaves that axis free: here the width is fixed at 80 and the height comes
  // from the wrapped lines.
  Label* wrapped = Label::create(text, "Arial", 10, {80, 0});
  // The unwrapped text must be wider than the box, or the wrapping checks below would prove
  // nothing.
  ASSERT_GT(oneLine->contentSize().width, 80);
  EXPECT_EQ(wrapped->contentSize().width, 80);
  EXPECT_GE(wrapped->contentSize().height, 3 * oneLine->contentSize().height);

  // Setting the width later does the same; clearing it undoes it.
  Label* later = Label::create(text, "Arial", 10);
  later->setDimensions({80, 0});
  EXPECT_EQ(later->contentSize(), wrapped->contentSize());
  later->setDimensions({0, 0});
  EXPECT_EQ(later->contentSize(), oneLine->contentSize());

  // A newline breaks the line even without a box, and the exact factor of two allows no extra gap
  // between lines.
  Label* twoLines = Label::create("sea\nwall", "Arial", 10);
  Label* single = Label::create("sea", "Arial", 10);
  EXPECT_EQ(twoLines->contentSize().height, 2 * single->contentSize().height);
}

TEST_F(LabelTest, AFixedBoxIsTheContentSize) {
  Label* label = Label::create("tide", "Arial", 12, {100, 40});
  EXPECT_EQ(label->contentSize(), Size(100, 40));
}

TEST_F(LabelTest, TextIsPlacedInItsBoxByTheAlignment) {
  struct Case {
    TextHAlign h;
    TextVAlign v;
    Vec2 inkCorner;  // which end of the box the ink touches: 0 start, 1 end, 0.5 middle
  };
  const Case cases[] = {
      {TextHAlign::Left, TextVAlign::Top, {0, 1}},
      {TextHAlign::Right, TextVAlign::Bottom, {1, 0}},
      {TextHAlign::Center, TextVAlign::Center, {0.5f, 0.5f}},
  };
  // The renderer shows 200 x 120 points, so this box, reaching from (20, 20) to (180, 100), leaves
  // a margin of 20 all round.
  const Rect box(20, 20, 160, 80);
  for (const Case& c : cases) {
    SoftwareRenderer renderer(400, 240, 2);
    Label* label = Label::create("Wave", "Arial", 16, box.size, c.h, c.v);
    // With the anchor at the bottom-left, the position is the box's own corner and the label
    // covers `box` exactly.
    label->setAnchorPoint({0, 0});
    label->setPosition(box.origin);
    drawTree(renderer, label);
    Rect ink = drawing_test::inkBounds(renderer);
    // No ink at all gives a width of 0 and stops here. Staying under 80, half the box, keeps the
    // left, middle and right placements clearly apart.
    ASSERT_GT(ink.size.width, 10);
    ASSERT_LT(ink.size.width, 80);
    // Glyphs sit a few points inside their line box, so allow that much.
    const float slack = 6;
    float inkX = c.inkCorner.x == 0 ? ink.minX() : c.inkCorner.x == 1 ? ink.maxX() : ink.midX();
    float inkY = c.inkCorner.y == 0 ? ink.minY() : c.inkCorner.y == 1 ? ink.maxY() : ink.midY();
    // The expected x runs from 20 for the left edge through 100 for the middle to 180 for the
    // right.
    EXPECT_NEAR(inkX, box.minX() + box.size.width * c.inkCorner.x, slack) << int(c.h);
    // Screen y points up, so an inkCorner.y of 1 is the top: 20 + 80 * 1 = 100.
    EXPECT_NEAR(inkY, box.minY() + box.size.height * c.inkCorner.y, slack) << int(c.v);
  }
}

TEST_F(LabelTest, GlyphsAreWhiteAndTakeTheTextColourInsideTheirBoxOnly) {
  SoftwareRenderer renderer(200, 100, 2);
  Label* label = Label::create("HHHH", "Arial", 20);
  label->setAnchorPoint({0, 0});
  label->setPosition(10, 10);
  label->setTextColor({255, 0, 0});
  drawTree(renderer, label);
  Rect box = label->boundingBox();
  Rect ink = drawing_test::inkBounds(renderer);
  EXPECT_GE(ink.minX(), box.minX());
  EXPECT_LE(ink.maxX(), box.maxX());
  EXPECT_GE(ink.minY(), box.minY());
  EXPECT_LE(ink.maxY(), box.maxY());
  // The stems of an H are solid: some pixels are pure text colour.
  int solidRed = 0;
  for (int y = 0; y < renderer.height(); ++y) {
    for (int x = 0; x < renderer.width(); ++x) {
      Color4B c = renderer.pixel(x, y);
      if (c == kBackground) continue;
      // Green is 40 in the background and 0 in the text colour, so any blend of the two stays at
      // or below 40.
      EXPECT_LE(c.g, kBackground.g) << "a red glyph blends only towards red";
      if (c.r == 255 && c.g == 0 && c.b == 0) ++solidRed;
    }
  }
  EXPECT_GT(solidRed, 20);
}

TEST_F(LabelTest, TheTextIsDrawnAgainOnlyWhenSomethingItDependsOnChanges) {
  Label* label = Label::create("12", "Arial", 12);
  uint64_t first = label->texture()->id();
  label->setString("12");
  label->setDimensions({0, 0});
  label->setHorizontalAlignment(TextHAlign::Left);
  label->setTextColor({0, 255, 0});
  label->setOpacity(100);
  // One check covers all five calls above: if any of them had made a new texture, the id would
  // differ.
  EXPECT_EQ(label->texture()->id(), first);

  label->setString("13");
  // Kept so that the font size change is compared with the texture for "13", not with the first
  // one.
  uint64_t second = label->texture()->id();
  EXPECT_NE(second, first);
  label->setFontSize(14);
  EXPECT_NE(label->texture()->id(), second);
}

TEST_F(LabelTest, EmptyTextHasNoTextureAndDrawsNothing) {
  SoftwareRenderer renderer(100, 100, 2);
  Label* label = Label::create("", "Arial", 12);
  EXPECT_EQ(label->texture(), nullptr);
  EXPECT_EQ(label->contentSize(), Size());
  drawTree(renderer, label);
  // inkBounds returns a default Rect when no pixel differs from the background, so equality means
  // an untouched frame.
  EXPECT_EQ(drawing_test::inkBounds(renderer), Rect());
  label->setString("back");
  EXPECT_NE(label->texture(), nullptr);
}

}  // namespace
