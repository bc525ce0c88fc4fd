#include "game/units/monster_grid.h"

#include <algorithm>
#include <cmath>

#include "game/units/j_enity.h"

namespace {

// What any look may test of a monster: its sprite's bounding box and the
// box of its content size around its position, with a margin for the whole
// points the circle tests round to.
engine::Rect reach(const JEnity& monster) {
  constexpr float kMargin = 2;
  const engine::Sprite& sprite = *monster.sprite;
  const engine::Rect drawn = sprite.boundingBox();
  const engine::Vec2 p = sprite.position();
  const engine::Size size = sprite.contentSize();
  const float x0 = std::min(drawn.minX(), p.x - size.width / 2) - kMargin;
  const float y0 = std::min(drawn.minY(), p.y - size.height / 2) - kMargin;
  const float x1 = std::max(drawn.maxX(), p.x + size.width / 2) + kMargin;
  const float y1 = std::max(drawn.maxY(), p.y + size.height / 2) + kMargin;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void MonsterGrid::open(const std::vector<engine::RefPtr<JEnity>>& monsters) {
  open_ = true;
  opened_ = monsters.size();
  reaches_.clear();
  for (const auto& monster : monsters) reaches_.push_back(reach(*monster));
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  for (const engine::Rect& r : reaches_) {
    x0 = first ? r.minX() : std::min(x0, r.minX());
    y0 = first ? r.minY() : std::min(y0, r.minY());
    x1 = first ? r.maxX() : std::max(x1, r.maxX());
    y1 = first ? r.maxY() : std::max(y1, r.maxY());
    first = false;
  }
  left_ = x0;
  bottom_ = y0;
  columns_ = std::clamp(static_cast<int>((x1 - x0) / kSquare) + 1, 1, kMaxSquares);
  rows_ = std::clamp(static_cast<int>((y1 - y0) / kSquare) + 1, 1, kMaxSquares);
  const size_t squares = static_cast<size_t>(columns_ * rows_);
  if (squares_.size() < squares) squares_.resize(squares);
  for (auto& square : squares_) square.clear();
  marked_.clear();
  for (size_t i = 0; i < monsters.size(); ++i) {
    if (monsters[i]->isSelected) marked_.push_back(static_cast<uint32_t>(i));
    const engine::Rect& r = reaches_[i];
    for (int c = column(r.minX()); c <= column(r.maxX()); ++c) {
      for (int w = row(r.minY()); w <= row(r.maxY()); ++w) {
        squares_[static_cast<size_t>(w * columns_ + c)].push_back(static_cast<uint32_t>(i));
      }
    }
  }
}

// Clamped, so whatever lies beyond the grid's edge counts in its edge squares.
int MonsterGrid::column(float x) const {
  return std::clamp(static_cast<int>(std::floor((x - left_) / kSquare)), 0, columns_ - 1);
}

int MonsterGrid::row(float y) const {
  return std::clamp(static_cast<int>(std::floor((y - bottom_) / kSquare)), 0, rows_ - 1);
}

MonsterGrid::Marks& MonsterGrid::mark(int c0, int w0, int c1, int w1) {
  if (marks_.size() <= depth_) marks_.resize(depth_ + 1);
  Marks& marks = marks_[depth_];
  marks.bits.resize((opened_ + 63) / 64);  // left clear by the last visit
  marks.first = marks.bits.size();
  marks.last = 0;
  for (int c = c0; c <= c1; ++c) {
    for (int w = w0; w <= w1; ++w) {
      const std::vector<uint32_t>& square = squares_[static_cast<size_t>(w * columns_ + c)];
      if (square.empty()) continue;
      // A square's monsters come in increasing order.
      marks.first = std::min<size_t>(marks.first, square.front() / 64);
      marks.last = std::max<size_t>(marks.last, square.back() / 64 + 1);
      for (uint32_t i : square) marks.bits[i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  return marks;
}
