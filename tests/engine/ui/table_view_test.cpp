// The table view: only rows in view are built, cells are reused while
// scrolling, dragging stops at both ends and a tap reports its row.

#include <gtest/gtest.h>

#include <set>

#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/table_view.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using namespace engine;
using ui_test::events;

// 20 rows of 30 points in a 100-point-high view placed at (50, 60).
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  Size cellSize(TableView&) override { return {120, 30}; }
  size_t numberOfCells(TableView&) override { return count; }
  TableViewCell* cellAtIndex(TableView& table, size_t index) override {
    requested.push_back(index);
    TableViewCell* cell = table.dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      made.insert(cell);
    }
    return cell;
  }
  void cellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.index()); }
  void scrolled(TableView& table) override { ++scrolls; }

  size_t count = 20;
  std::vector<size_t> requested;
  std::set<TableViewCell*> made;
  std::vector<size_t> touched;
  int scrolls = 0;
};

class TableViewTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    table = TableView::create(&rows, {120, 100});
    ASSERT_NE(table, nullptr);
    table->setDelegate(&rows);
    table->setPosition(50, 60);
    scene->addChild(table);
  }

  void drag(float fromY, float toY) {
    events().touchBegan(1, {100, fromY});
    float step = (toY - fromY) / 10;
    for (int i = 1; i <= 10; ++i) events().touchMoved(1, {100, fromY + step * i});
    events().touchEnded(1, {100, toY});
  }

  Rows rows;
  TableView* table = nullptr;
};

TEST_F(TableViewTest, BuildsOnlyTheRowsInView) {
  // 100 points show rows 0-3 (row 3 in part).
  EXPECT_EQ(rows.requested, (std::vector<size_t>{0, 1, 2, 3}));
  EXPECT_EQ(table->shownCellCount(), 4u);
  ASSERT_NE(table->cellAt(0), nullptr);
  EXPECT_EQ(table->cellAt(4), nullptr);
  // Row 0 at the top of the view: it spans 130-160 on screen.
  EXPECT_EQ(table->cellAt(0)->worldBoundingBox(), Rect(50, 130, 120, 30));
  EXPECT_EQ(table->cellAt(3)->index(), 3u);
}

TEST_F(TableViewTest, ReusesCellsWhileScrolling) {
  table->setScrollOffset(300);  // rows 10-13
  for (size_t i = 10; i < 14; ++i) ASSERT_NE(table->cellAt(i), nullptr) << i;
  EXPECT_EQ(table->cellAt(0), nullptr);
  EXPECT_EQ(table->shownCellCount(), 4u);
  // Every cell came out of the reuse queue: no more than one screenful was made.
  EXPECT_EQ(rows.made.size(), 4u);
  for (size_t i = 10; i < 14; ++i) EXPECT_EQ(rows.made.count(table->cellAt(i)), 1u);
  EXPECT_EQ(table->cellAt(10)->worldBoundingBox(), Rect(50, 130, 120, 30));

  ui_test::runFrames(2);  // cells in the queue survive the autorelease pool
  table->setScrollOffset(0);
  EXPECT_EQ(rows.made.size(), 4u);
  EXPECT_EQ(rows.scrolls, 2);
}

TEST_F(TableViewTest, DraggingScrollsAndStopsAtBothEnds) {
  drag(70, 130);  // finger up 60 points: the list follows
  EXPECT_FLOAT_EQ(table->scrollOffset(), 60);
  EXPECT_NE(table->cellAt(4), nullptr);
  drag(70, 150);
  drag(70, 150);
  drag(70, 150);
  drag(70, 150);
  drag(70, 150);
  drag(70, 150);
  drag(70, 150);
  EXPECT_FLOAT_EQ(table->scrollOffset(), table->maxScrollOffset());
  EXPECT_FLOAT_EQ(table->maxScrollOffset(), 20 * 30 - 100);
  ASSERT_NE(table->cellAt(19), nullptr);
  EXPECT_EQ(table->cellAt(19)->worldBoundingBox(), Rect(50, 60, 120, 30));
  drag(150, 70);
  drag(150, 70);
  for (int i = 0; i < 8; ++i) drag(150, 70);
  EXPECT_FLOAT_EQ(table->scrollOffset(), 0);
  EXPECT_TRUE(rows.touched.empty());  // drags touch no cell
}

TEST_F(TableViewTest, TapReportsTheRowUnderIt) {
  ui_test::tap({100, 155});  // top row
  ui_test::tap({100, 62});   // row 3, in part below the view's bottom... still inside the view
  table->setScrollOffset(45);
  ui_test::tap({100, 155});  // 5 points from the top of the view: 50 from the list's top, row 1
  EXPECT_EQ(rows.touched, (std::vector<size_t>{0, 3, 1}));
  ui_test::tap({100, 40});  // below the view
  ui_test::tap({100, 158}, {100, 157});  // a small wobble is still a tap
  EXPECT_EQ(rows.touched, (std::vector<size_t>{0, 3, 1, 1}));
}

TEST_F(TableViewTest, ReloadFollowsTheDataSource) {
  table->setScrollOffset(500);
  rows.count = 5;  // 150 points: the scroll range shrinks to 50
  table->reloadData();
  EXPECT_FLOAT_EQ(table->scrollOffset(), 50);
  EXPECT_NE(table->cellAt(4), nullptr);
  EXPECT_EQ(table->cellAt(0), nullptr);
  rows.count = 2;  // shorter than the view: no scrolling, row 0 at the top
  table->reloadData();
  EXPECT_FLOAT_EQ(table->scrollOffset(), 0);
  EXPECT_EQ(table->shownCellCount(), 2u);
  EXPECT_EQ(table->cellAt(0)->worldBoundingBox(), Rect(50, 130, 120, 30));
  drag(70, 130);
  EXPECT_FLOAT_EQ(table->scrollOffset(), 0);
  rows.count = 0;
  table->reloadData();
  EXPECT_EQ(table->shownCellCount(), 0u);
}

TEST_F(TableViewTest, ViewportClipsItsCells) {
  render_test::LogCapture quiet;
  SoftwareRenderer renderer(960, 640, 2);
  // Cells coloured so a pixel shows whether one is drawn.
  for (size_t i = 0; i < 4; ++i) {
    Sprite* fill = Sprite::create("UI/UI/sample/cell.png");
    fill->setAnchorPoint({0, 0});
    fill->setScale(12, 3);  // 10 x 10 points to 120 x 30
    table->cellAt(i)->addChild(fill);
  }
  Director::instance().drawScene(renderer);
  EXPECT_EQ(renderer.pixelAtPoint({100, 150}).r, 200);  // row 0
  EXPECT_EQ(renderer.pixelAtPoint({100, 55}).r, 0);     // row 3 below the view's bottom edge
}

}  // namespace
