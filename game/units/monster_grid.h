#pragma once
// Where the monsters stand, square by square, for whatever looks for the
// monsters at a point or within a circle: a projectile's contact, a ring, a
// splash, a shockwave, a tower's range. The battle opens it over its list of
// monsters for the steps in which nothing walks (the projectiles', the
// towers'); closed, a look walks the whole list. Either way the monsters
// come in the order of the list, so a rule that takes the first or the last
// of them makes the same choice, and monsters that enter the field while it
// is open (a split, a summons) are always looked at, after the others.
// It also keeps the monsters the player had marked when it opened, for the
// towers that look for those first: marks change only by touch, between
// frames.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

class JEnity;

class MonsterGrid {
 public:
  // The monsters must stand still until close().
  void open(const std::vector<engine::RefPtr<JEnity>>& monsters);
  void close() { open_ = false; }

  // Calls visit(i) for the index i in `list` (the list it opened over, or a
  // copy of it) of every monster whose box may meet `area`, in increasing
  // order; the list is measured again after every visit. Open, it passes
  // over the monsters of the squares looked at whose reach (the most any
  // look may test of them) misses `area`, without touching them.
  template <class List, class Visit>
  void forEachNear(const engine::Rect& area, const List& list, Visit visit);
  // The same for every monster that may be marked (isSelected).
  template <class List, class Visit>
  void forEachMarked(const List& list, Visit visit);

 private:
  // Squares a little bigger than a cell of the field; the grid spans the
  // monsters standing when it opened.
  static constexpr float kSquare = 48;
  static constexpr int kMaxSquares = 64;

  // One bit per monster of the list, and the words that hold any.
  struct Marks {
    std::vector<uint64_t> bits;
    size_t first = 0, last = 0;
  };

  int column(float x) const;
  int row(float y) const;
  // Marks the monsters of the squares from (c0, w0) to (c1, w1) in a set of
  // their own (a visit may look again, as a shockwave inside a contact
  // does); visiting clears them.
  Marks& mark(int c0, int w0, int c1, int w1);
  template <class Visit>
  void visitNear(const engine::Rect& area, Visit visit);

  bool open_ = false;
  size_t opened_ = 0;  // the list's size when it opened
  float left_ = 0, bottom_ = 0;
  int columns_ = 0, rows_ = 0;
  std::vector<std::vector<uint32_t>> squares_;
  std::vector<uint32_t> marked_;  // in increasing order
  std::vector<engine::Rect> reaches_;  // of each monster, as it stood when the grid opened
  std::deque<Marks> marks_;  // one per look in progress; stays put while it grows
  size_t depth_ = 0;
};

template <class List, class Visit>
void MonsterGrid::forEachNear(const engine::Rect& area, const List& list, Visit visit) {
  size_t from = 0;
  if (open_ && list.size() >= opened_) {
    visitNear(area, visit);
    from = opened_;
  }
  for (size_t i = from; i < list.size(); ++i) visit(i);
}

template <class List, class Visit>
void MonsterGrid::forEachMarked(const List& list, Visit visit) {
  size_t from = 0;
  if (open_ && list.size() >= opened_) {
    for (uint32_t i : marked_) visit(static_cast<size_t>(i));
    from = opened_;
  }
  for (size_t i = from; i < list.size(); ++i) visit(i);
}

template <class Visit>
void MonsterGrid::visitNear(const engine::Rect& area, Visit visit) {
  const int c0 = column(area.minX()), c1 = column(area.maxX());
  const int w0 = row(area.minY()), w1 = row(area.maxY());
  if (c0 == c1 && w0 == w1) {
    // One square lists its monsters in increasing order, each once, and
    // stays as it is while the grid is open.
    for (uint32_t i : squares_[static_cast<size_t>(w0 * columns_ + c0)]) {
      if (reaches_[i].intersects(area)) visit(static_cast<size_t>(i));
    }
    return;
  }
  Marks& marks = mark(c0, w0, c1, w1);
  ++depth_;
  for (size_t w = marks.first; w < marks.last; ++w) {
    while (uint64_t word = marks.bits[w]) {
      marks.bits[w] = word & (word - 1);
      const size_t i = w * 64 + static_cast<size_t>(__builtin_ctzll(word));
      if (reaches_[i].intersects(area)) visit(i);
    }
  }
  --depth_;
}
