#pragma once
// Where the monsters stand, square by square, for whatever looks for the
// monsters at a point or within a circle: a projectile's contact, a ring, a
// splash, a shockwave, a tower's range. The battle opens it over its list of
// monsters for the steps in which nothing walks (the projectiles', the
// towers'); closed, a look walks the whole list. Either way the monsters
// come in the order of the list, so a rule that takes the first or the last
// of them makes the same choice, and monsters that enter the field while it
// is open (a split, a summons) are always looked at, after the others.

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
  // order; the list is measured again after every visit.
  template <class List, class Visit>
  void forEachNear(const engine::Rect& area, const List& list, Visit visit);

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
  // Marks the monsters near `area` in a set of their own (a visit may look
  // again, as a shockwave inside a contact does); visiting clears them.
  Marks& mark(const engine::Rect& area);
  template <class Visit>
  void visitNear(const engine::Rect& area, Visit visit);

  bool open_ = false;
  size_t opened_ = 0;  // the list's size when it opened
  float left_ = 0, bottom_ = 0;
  int columns_ = 0, rows_ = 0;
  std::vector<std::vector<uint32_t>> squares_;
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

template <class Visit>
void MonsterGrid::visitNear(const engine::Rect& area, Visit visit) {
  Marks& marks = mark(area);
  ++depth_;
  for (size_t w = marks.first; w < marks.last; ++w) {
    while (uint64_t word = marks.bits[w]) {
      marks.bits[w] = word & (word - 1);
      visit(w * 64 + static_cast<size_t>(__builtin_ctzll(word)));
    }
  }
  --depth_;
}
