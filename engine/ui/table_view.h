#pragma once
// A vertically scrolling list of cells of one fixed size, cell 0 at the
// top. Only the cells that show in the viewport exist; a cell scrolled out
// of view goes to a reuse queue, and the data source's cellAtIndex takes it
// back with dequeueCell() before making a new one. The viewport clips its
// cells.
//
// Touch: a touch beginning in the viewport is claimed (and not swallowed,
// so the screen may hear it too); moving it more than kDragThreshold points
// drags the list, which stops at both ends. A touch that ends without
// dragging touches the cell under it.

#include <deque>
#include <map>

#include "engine/core/node.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/clipping_node.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
 public:
  static constexpr size_t kNoIndex = static_cast<size_t>(-1);
  static TableViewCell* create() { return makeAutoreleased<TableViewCell>(); }

  // The row it shows, or kNoIndex while it waits in the reuse queue.
  size_t index() const { return index_; }

 private:
  friend class TableView;
  size_t index_ = kNoIndex;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size cellSize(TableView& table) = 0;
  virtual size_t numberOfCells(TableView& table) = 0;
  // A cell for the row: table.dequeueCell() or a new one, filled in.
  virtual TableViewCell* cellAtIndex(TableView& table, size_t index) = 0;
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual void cellTouched(TableView& table, TableViewCell& cell) {}
  virtual void scrolled(TableView& table) {}
};

class TableView : public Node {
 public:
  // How far a touch moves before it drags instead of touching a cell.
  static constexpr float kDragThreshold = 4;

  // The data source is not owned and must outlive the table's use of it.
  static TableView* create(TableViewDataSource* dataSource, Size viewSize);
  bool init(TableViewDataSource* dataSource, Size viewSize);

  void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
  // Asks the data source again for everything, keeping the scroll position
  // where it still fits.
  void reloadData();
  // A cell from the reuse queue (autoreleased), or null when it is empty.
  TableViewCell* dequeueCell();
  // The shown cell of a row, or null when it is not in view.
  TableViewCell* cellAt(size_t index) const;
  size_t shownCellCount() const { return shown_.size(); }

  // How far the list is scrolled down from its top, in points:
  // 0 .. maxScrollOffset().
  float scrollOffset() const { return offset_; }
  void setScrollOffset(float offset);
  float maxScrollOffset() const;
  Size viewSize() const { return contentSize(); }

  void onEnter() override;
  void onExit() override;

 private:
  // Builds the rows now in view and sends the others to the reuse queue.
  void layoutCells();
  void recycle(TableViewCell* cell);
  // The row under a screen point, or kNoIndex.
  size_t rowAt(Vec2 screenPoint) const;

  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* delegate_ = nullptr;
  ClippingNode* viewport_ = nullptr;  // child
  Node* container_ = nullptr;         // child of the viewport; moves with the scroll
  Size cellSize_;
  size_t cellCount_ = 0;
  float offset_ = 0;
  std::map<size_t, RefPtr<TableViewCell>> shown_;
  std::deque<RefPtr<TableViewCell>> reusable_;

  RefPtr<TouchListener> listener_;
  bool touchDown_ = false;
  bool dragging_ = false;
};

}  // namespace engine
