/*
 * Keeps cells only for the rows in view and turns touches into scrolling or a cell touch. Reloads
 * and offset changes both end in layoutCells, which works out the visible rows, recycles cells
 * outside them and asks the data source for those missing. A cell is keyed by row in shown_ while
 * displayed and moves to reusable_ when recycled. The touch handlers share touchDown_ and
 * dragging_, which separate a drag from a touch on a cell.
 */
#include "engine/ui/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/ui/press_listener.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
  return makeAutoreleased<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, Size viewSize) {
  if (!dataSource) return false;
  dataSource_ = dataSource;
  setContentSize(viewSize);
  viewport_ = ClippingNode::create();
  viewport_->setContentSize(viewSize);
  viewport_->setStencilRect(Rect(Vec2(), viewSize));
  addChild(viewport_);
  container_ = Node::create();
  viewport_->addChild(container_);

  listener_ = TouchListener::create();
  listener_->onBegan = [this](Touch& t) { return touchBegan(t); };
  listener_->onMoved = [this](Touch& t) { touchMoved(t); };
  listener_->onEnded = [this](Touch& t) { touchEnded(t); };
  listener_->onCancelled = [this](Touch&) { touchDown_ = dragging_ = false; };
  // Calls the data source before create has returned, so it must already be able to answer.
  reloadData();
  return true;
}

void TableView::onEnter() {
  Node::onEnter();
  Director::instance().eventDispatcher().addTouchListener(listener_.get(), this);
}

void TableView::onExit() {
  Director::instance().eventDispatcher().removeListener(listener_.get());
  // A touch cut off here may never report its end; a touchDown_ left true would make touchBegan
  // refuse every later touch.
  touchDown_ = dragging_ = false;
  Node::onExit();
}

void TableView::reloadData() {
  while (!shown_.empty()) recycle(shown_.begin()->second.get());
  cellSize_ = dataSource_->cellSize(*this);
  // A count of zero for a height that isn't positive keeps layoutCells from dividing by it.
  cellCount_ = cellSize_.height > 0 ? dataSource_->numberOfCells(*this) : 0;
  // Shrinking from 20 to 10 rows of 50 in a view of 300 lowers the maximum from 700 to 200, so an
  // offset of 500 becomes 200.
  offset_ = std::clamp(offset_, 0.0f, maxScrollOffset());
  layoutCells();
}

TableViewCell* TableView::dequeueCell() {
  if (reusable_.empty()) return nullptr;
  TableViewCell* cell = reusable_.front().get();
  // Handed over autoreleased: the queue's reference goes now.
  cell->retain();
  cell->autorelease();
  reusable_.pop_front();
  return cell;
}

TableViewCell* TableView::cellAt(size_t index) const {
  auto found = shown_.find(index);
  return found == shown_.end() ? nullptr : found->second.get();
}

float TableView::maxScrollOffset() const {
  return std::max(0.0f, cellCount_ * cellSize_.height - contentSize().height);
}

void TableView::setScrollOffset(float offset) {
  float clamped = std::clamp(offset, 0.0f, maxScrollOffset());
  // Pulling further at either end stops here, so the delegate hears only real changes, after the
  // cells are in place.
  if (clamped == offset_) return;
  offset_ = clamped;
  layoutCells();
  if (delegate_) delegate_->scrolled(*this);
}

void TableView::recycle(TableViewCell* cell) {
  // Holds the cell while the map and the parent let go of it, until the queue has its own
  // reference.
  RefPtr<TableViewCell> keep(cell);
  shown_.erase(cell->index_);
  cell->removeFromParent();
  cell->index_ = TableViewCell::kNoIndex;
  reusable_.push_back(keep);
}

void TableView::layoutCells() {
  // Row i covers [H - (i + 1) h, H - i h] in the container; the container
  // rises by the scroll offset.
  const float viewHeight = contentSize().height, h = cellSize_.height;
  container_->setPosition(0, offset_);
  size_t first = 0, end = 0;
  if (cellCount_ > 0) {
    // With rows of 50, a view of 120 and an offset of 60, first is 1 and end is ceil(180 / 50) =
    // 4, so the partly visible rows 1 and 3 are included.
    first = static_cast<size_t>(std::floor(offset_ / h));
    end = std::min(cellCount_, static_cast<size_t>(std::ceil((offset_ + viewHeight) / h)));
  }
  // Collected first because recycle erases from shown_, which would invalidate the loop's
  // iterator.
  std::vector<TableViewCell*> leaving;
  for (auto& [index, cell] : shown_) {
    if (index < first || index >= end) leaving.push_back(cell.get());
  }
  for (TableViewCell* cell : leaving) recycle(cell);
  for (size_t i = first; i < end; ++i) {
    if (shown_.count(i)) continue;
    TableViewCell* cell = dataSource_->cellAtIndex(*this, i);
    // The row stays blank and is asked for again at the next layout.
    if (!cell) continue;
    cell->index_ = i;
    cell->setAnchorPoint({0, 0});
    cell->setContentSize(cellSize_);
    cell->setPosition(0, viewHeight - (i + 1) * h);
    shown_[i] = cell;
    container_->addChild(cell);
  }
}

size_t TableView::rowAt(Vec2 screenPoint) const {
  if (cellSize_.height <= 0) return TableViewCell::kNoIndex;
  Vec2 local = container_->convertToNodeSpace(screenPoint);
  float fromTop = contentSize().height - local.y;
  // Tested before the cast, since converting a negative float to size_t is undefined.
  if (fromTop < 0) return TableViewCell::kNoIndex;
  auto row = static_cast<size_t>(fromTop / cellSize_.height);
  return row < cellCount_ ? row : TableViewCell::kNoIndex;
}

bool TableView::touchBegan(const Touch& touch) {
  if (touchDown_ || !PressListener::containsPoint(*this, touch.location)) return false;
  touchDown_ = true;
  dragging_ = false;
  return true;
}

void TableView::touchMoved(const Touch& touch) {
  if (!touchDown_) return;
  if (!dragging_ && touch.location.distance(touch.startLocation) <= kDragThreshold) return;
  // The first move past the threshold starts the drag from where the touch began.
  Vec2 from = dragging_ ? touch.previousLocation : touch.startLocation;
  dragging_ = true;
  // Both points are converted so the scroll follows the finger in the table's own scale and
  // rotation.
  Vec2 local = convertToNodeSpace(touch.location) - convertToNodeSpace(from);
  setScrollOffset(offset_ + local.y);
}

void TableView::touchEnded(const Touch& touch) {
  if (!touchDown_) return;
  touchDown_ = false;
  if (dragging_) {
    dragging_ = false;
    return;
  }
  if (!PressListener::containsPoint(*this, touch.location)) return;
  TableViewCell* cell = cellAt(rowAt(touch.location));
  if (cell && delegate_) delegate_->cellTouched(*this, *cell);
}

}  // namespace engine
