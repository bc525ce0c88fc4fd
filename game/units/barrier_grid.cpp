/*
 * Sorts obstacle boxes into a coarse grid of squares and collects the obstacles of a block of
 * squares. The build step sets the grid's origin and size before it files any box, because finding
 * a square depends on both; gathering then merges the squares' lists into one ordered list without
 * repeats.
 */
#include "game/units/barrier_grid.h"

#include <algorithm>

#include "game/units/j_barrier.h"

namespace {

// A box reaches the squares of its borders too, and the whole points the
// circle tests round to.
constexpr float kMargin = 2;

}  // namespace

engine::Rect BarrierGrid::boxOf(const JBarrier& barrier) { return barrier.box(); }

void BarrierGrid::build(const std::vector<engine::Rect>& boxes) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const engine::Rect& r = boxes[i];
    x0 = i == 0 ? r.minX() : std::min(x0, r.minX());
    y0 = i == 0 ? r.minY() : std::min(y0, r.minY());
    x1 = i == 0 ? r.maxX() : std::max(x1, r.maxX());
    y1 = i == 0 ? r.maxY() : std::max(y1, r.maxY());
  }
  left_ = x0 - kMargin;
  bottom_ = y0 - kMargin;
  // Boxes spanning 300 points give (300 + 4) / 80, cut to 3, plus 1: four columns. With no boxes
  // the bounds stay zero and one empty square remains.
  columns_ = std::clamp(static_cast<int>((x1 - x0 + 2 * kMargin) / kSquare) + 1, 1, kMaxSquares);
  rows_ = std::clamp(static_cast<int>((y1 - y0 + 2 * kMargin) / kSquare) + 1, 1, kMaxSquares);
  squares_.resize(static_cast<size_t>(columns_ * rows_));
  for (auto& square : squares_) square.clear();
  // Filing by rising index keeps each square's list in increasing order, which forEachAt relies on
  // since it does not sort.
  for (size_t i = 0; i < boxes.size(); ++i) {
    const engine::Rect& r = boxes[i];
    for (int c = column(r.minX() - kMargin); c <= column(r.maxX() + kMargin); ++c) {
      for (int w = row(r.minY() - kMargin); w <= row(r.maxY() + kMargin); ++w) {
        squares_[static_cast<size_t>(w * columns_ + c)].push_back(static_cast<uint32_t>(i));
      }
    }
  }
}

const std::vector<uint32_t>& BarrierGrid::gather(int c0, int w0, int c1, int w1) {
  if (found_.size() <= depth_) found_.resize(depth_ + 1);
  std::vector<uint32_t>& found = found_[depth_];
  found.clear();
  for (int c = c0; c <= c1; ++c) {
    for (int w = w0; w <= w1; ++w) {
      const std::vector<uint32_t>& square = squares_[static_cast<size_t>(w * columns_ + c)];
      found.insert(found.end(), square.begin(), square.end());
    }
  }
  // One square lists its obstacles in order, each once; several may share one.
  if (c0 != c1 || w0 != w1) {
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
  return found;
}
