#pragma once
// Where the obstacles stand, square by square, for whatever looks for them
// at a point or within a circle: a projectile's contact, a ring, a splash, a
// tower's range. Obstacles never move, so the grid is built once over the
// battle's list and again only when the list changes its length. A look
// gives the obstacles in the order of the list, destroyed ones included, so
// a rule that takes the first of them makes the same choice as a walk of
// the whole list.

#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/geometry.h"

class JBarrier;

class BarrierGrid {
 public:
  // Call visit(i) for the index i in `list` (the battle's obstacles or a copy
  // of them, in the same order) of every obstacle whose box may hold `p`,
  // or may meet `area`, in increasing order. A visit may look again.
  template <class List, class Visit>
  void forEachAt(engine::Vec2 p, const List& list, Visit visit);
  template <class List, class Visit>
  void forEachNear(const engine::Rect& area, const List& list, Visit visit);

 private:
  // Two cells of the field: a point is one square, a range a few.
  static constexpr float kSquare = 80;
  static constexpr int kMaxSquares = 64;

  template <class List>
  void fit(const List& list);
  static engine::Rect boxOf(const JBarrier& barrier);
  void build(const std::vector<engine::Rect>& boxes);
  int column(float x) const { return clampedSquare((x - left_) / kSquare, columns_); }
  int row(float y) const { return clampedSquare((y - bottom_) / kSquare, rows_); }
  // Clamped, so whatever lies beyond the grid's edge counts in its edge
  // squares; a point that is no number counts in the first.
  static int clampedSquare(float at, int count) {
    const float square = std::floor(at);
    if (!(square >= 0)) return 0;
    return square >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(square);
  }
  // The obstacles of the squares from (c0, w0) to (c1, w1), each once, in
  // increasing order, in a buffer of this look's own.
  const std::vector<uint32_t>& gather(int c0, int w0, int c1, int w1);
  template <class List, class Visit>
  void visitGathered(int c0, int w0, int c1, int w1, const List& list, Visit visit);

  static constexpr size_t kUnbuilt = SIZE_MAX;
  size_t built_ = kUnbuilt;  // the list's length when the grid was built
  float left_ = 0, bottom_ = 0;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<uint32_t>> squares_;
  std::vector<engine::Rect> boxes_;    // reused while building
  // One per look in progress, so a visit that looks again (a shockwave
  // from a contact) leaves the outer look's obstacles alone; a deque keeps
  // them where they are while it grows.
  std::deque<std::vector<uint32_t>> found_;
  size_t depth_ = 0;
};

// Not while a look is in progress: it walks the squares as they were.
template <class List>
void BarrierGrid::fit(const List& list) {
  if (list.size() == built_ || depth_ > 0) return;
  boxes_.clear();
  for (const auto& barrier : list) boxes_.push_back(boxOf(*barrier));
  build(boxes_);
  built_ = list.size();
}

template <class List, class Visit>
void BarrierGrid::forEachAt(engine::Vec2 p, const List& list, Visit visit) {
  fit(list);
  // A square lists its obstacles in increasing order, each once.
  const std::vector<uint32_t>& here = squares_[static_cast<size_t>(row(p.y) * columns_ + column(p.x))];
  ++depth_;
  for (uint32_t i : here) {
    if (i < list.size()) visit(static_cast<size_t>(i));
  }
  --depth_;
}

template <class List, class Visit>
void BarrierGrid::forEachNear(const engine::Rect& area, const List& list, Visit visit) {
  fit(list);
  visitGathered(column(area.minX()), row(area.minY()), column(area.maxX()), row(area.maxY()), list, visit);
}

template <class List, class Visit>
void BarrierGrid::visitGathered(int c0, int w0, int c1, int w1, const List& list, Visit visit) {
  const std::vector<uint32_t>& near = gather(c0, w0, c1, w1);
  ++depth_;
  for (uint32_t i : near) {
    if (i < list.size()) visit(static_cast<size_t>(i));
  }
  --depth_;
}
