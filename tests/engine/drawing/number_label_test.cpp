// Number labels: glyph cells cut from a character-map picture in rows,
// their placement along the line, and characters the picture lacks.

#include "engine/render/number_label.h"

#include "drawing_test_support.h"
#include "support/picture_file.h"

using namespace engine;
using drawing_test::kBackground;

namespace {

// A 4 x 3 grid of 6 x 8 pixel cells, starting at '/': "/0123456789" fills
// eleven cells, the twelfth is transparent. Every cell is one colour.
constexpr int kCellWidth = 6, kCellHeight = 8, kColumns = 4, kRows = 3;
// A character's cell index is its code minus this one: '0' is 1 and '9' is 10.
constexpr char kFirst = '/';
// Indexed by that same difference, so '5' should show entry 6, white.
constexpr Color4B kCellColours[11] = {
    {255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},     {255, 255, 0, 255},
    {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 255, 255}, {128, 0, 0, 255},
    {0, 128, 0, 255},   {0, 0, 128, 255},   {128, 128, 0, 255}};

class NumberLabelTest : public drawing_test::DrawingTest {
 protected:
  // The base set-up runs first; the picture is then written afresh for each test, before any label
  // asks for it.
  void SetUp() override {
    DrawingTest::SetUp();
    dir_ = render_test::makeTempDir();
    charMap_ = (dir_ / "digits.png").string();
    writeCharMap(charMap_);
  }
  void TearDown() override {
    DrawingTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  static void writeCharMap(const std::string& path) {
    testing_support::Picture picture(kCellWidth * kColumns, kCellHeight * kRows);
    for (int i = 0; i < 11; ++i) {
      // Cells run left to right, then down: index 10 lands in column 2, row 2, at pixel (12, 16).
      picture.fill(i % kColumns * kCellWidth, i / kColumns * kCellHeight, kCellWidth, kCellHeight, kCellColours[i]);
    }
    ASSERT_TRUE(picture.writePng(path));
  }

  std::filesystem::path dir_;
  std::string charMap_;
};

TEST_F(NumberLabelTest, ContentSizeIsCharactersTimesTheCellInPoints) {
  NumberLabel* label = NumberLabel::create("1234", charMap_, kCellWidth, kCellHeight, kFirst);
  // A 6 x 8 pixel cell is 3 x 4 points.
  EXPECT_EQ(label->contentSize(), Size(4 * 3, 4));
  // The later tests rely on this default: they set only a position and expect the text to start
  // there.
  EXPECT_EQ(label->anchorPoint(), Vec2(0, 0));
  label->setString("123456");
  EXPECT_EQ(label->string(), "123456");
  EXPECT_EQ(label->contentSize(), Size(6 * 3, 4));
}

TEST_F(NumberLabelTest, EachCharacterShowsItsOwnCellLeftToRight) {
  // Cells from every row of the picture, in an order unlike the picture's.
  const std::string text = "9/0471";
  SoftwareRenderer renderer(200, 100, 2);
  NumberLabel* label = NumberLabel::create(text, charMap_, kCellWidth, kCellHeight, kFirst);
  label->setPosition(10, 20);
  drawTree(renderer, label);
  for (size_t i = 0; i < text.size(); ++i) {
    // Each glyph starts 3 points after the last, so the sixth covers x from 25 to 28.
    Rect glyph(10 + 3.0f * i, 20, 3, 4);
    EXPECT_TRUE(drawing_test::regionIs(renderer, glyph, kCellColours[text[i] - kFirst])) << "character " << i;
  }
  EXPECT_TRUE(drawing_test::regionIs(renderer, Rect(10 + 3.0f * text.size(), 20, 20, 4), kBackground));
  // The strip just above the text, one cell high, would show any neighbouring picture row drawn
  // along with the right one.
  EXPECT_TRUE(drawing_test::regionIs(renderer, Rect(10, 24, 18, 4), kBackground));
}

TEST_F(NumberLabelTest, CharactersOutsideTheMapKeepTheirPlaceAndDrawNothing) {
  SoftwareRenderer renderer(200, 100, 2);
  // '.' comes before the first cell, 'A' after the last one.
  NumberLabel* label = NumberLabel::create("5.A2", charMap_, kCellWidth, kCellHeight, kFirst);
  label->setPosition(10, 20);
  // All four characters count towards the width, including the two without a cell.
  EXPECT_EQ(label->contentSize(), Size(12, 4));
  drawTree(renderer, label);
  EXPECT_TRUE(drawing_test::regionIs(renderer, Rect(10, 20, 3, 4), kCellColours['5' - kFirst]));
  // '.' has index -1 and 'A' has 18, both outside the map, so their two places from 13 to 19 stay
  // blank.
  EXPECT_TRUE(drawing_test::regionIs(renderer, Rect(13, 20, 6, 4), kBackground));
  // Found at 19 only if both blanks moved the line on by a full cell.
  EXPECT_TRUE(drawing_test::regionIs(renderer, Rect(19, 20, 3, 4), kCellColours['2' - kFirst]));
}

TEST_F(NumberLabelTest, AMissingPictureLogsItsNameAndDrawsNothing) {
  // Must exist before the label is created to catch its message.
  render_test::LogCapture log;
  SoftwareRenderer renderer(100, 100, 2);
  NumberLabel* label = NumberLabel::create("42", "no_such_digits.png", kCellWidth, kCellHeight, kFirst);
  ASSERT_NE(label, nullptr);
  drawTree(renderer, label);
  EXPECT_EQ(drawing_test::inkBounds(renderer), Rect());
  // Checked after the draw, so drawing must not log the missing picture again.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("no_such_digits.png"), std::string::npos) << log.lines()[0];
}

}  // namespace
