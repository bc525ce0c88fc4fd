#pragma once
// The units a projectile has struck, for the kinds that strike each unit at
// most once however long they fly: a set found by the unit's address, so
// asking costs the same whether the projectile has struck three monsters
// or three hundred. A unit that is gone no longer counts as struck, and a
// new unit made where a gone one lay is a stranger to the set.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

template <class T>
class StruckUnits {
 public:
  bool contains(const T* unit) const {
    if (!unit || slots_.empty()) return false;
    const Slot& slot = slots_[slotOf(unit)];
    return slot.address == unit && slot.unit == unit;
  }

  // Remembers a unit that is not among the struck; null is no unit.
  void add(T* unit) {
    if (!unit) return;
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    Slot& slot = slots_[slotOf(unit)];
    // The address may be that of a unit struck before and gone since.
    if (!slot.address) ++used_;
    slot.address = unit;
    slot.unit = unit;
    ++count_;
  }

  // How many strikes it remembers.
  size_t size() const { return count_; }

 private:
  // Room for the first strikes, so a ring or a shot through a crowd does
  // not grow the set one doubling at a time.
  static constexpr int kFirstBits = 4;

  struct Slot {
    const T* address = nullptr;  // kept past the unit's end, to be found again
    engine::WeakPtr<T> unit;
  };

  // Open addressing: the slot holding the address, or the empty one where
  // it would go.
  size_t slotOf(const T* unit) const {
    const size_t mask = slots_.size() - 1;
    size_t at = hash(unit);
    while (slots_[at].address && slots_[at].address != unit) at = (at + 1) & mask;
    return at;
  }

  size_t hash(const T* unit) const {
    const uint64_t mixed = (reinterpret_cast<uintptr_t>(unit) >> 4) * uint64_t{0x9E3779B97F4A7C15};
    return static_cast<size_t>(mixed >> (64 - bits_));
  }

  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    bits_ = old.empty() ? kFirstBits : bits_ + 1;
    slots_.resize(size_t{1} << bits_);
    for (Slot& slot : old) {
      if (slot.address) slots_[slotOf(slot.address)] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  int bits_ = 0;
  size_t used_ = 0;   // slots holding an address
  size_t count_ = 0;  // strikes remembered
};
