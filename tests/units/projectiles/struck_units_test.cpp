// What a projectile that strikes each unit once remembers: every unit it
// was given, however many, and none other; a unit gone no longer counts,
// and one made where it lay is a stranger until struck itself.

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "engine/core/ref.h"
#include "game/units/struck_units.h"

namespace {

struct Unit : engine::Ref {};

TEST(StruckUnits, RemembersEveryUnitGivenAndNoOther) {
  for (size_t count : {0u, 1u, 12u, 13u, 300u}) {
    SCOPED_TRACE(count);
    std::vector<std::unique_ptr<Unit>> struck, spared;
    StruckUnits<Unit> set;
    for (size_t i = 0; i < count; ++i) {
      struck.push_back(std::make_unique<Unit>());
      spared.push_back(std::make_unique<Unit>());
      set.add(struck.back().get());
    }
    EXPECT_EQ(set.size(), count);
    for (size_t i = 0; i < count; ++i) {
      EXPECT_TRUE(set.contains(struck[i].get())) << i;
      EXPECT_FALSE(set.contains(spared[i].get())) << i;
    }
    EXPECT_FALSE(set.contains(nullptr));
  }
}

TEST(StruckUnits, UnitMadeWhereAGoneOneLayIsAStranger) {
  alignas(Unit) unsigned char place[sizeof(Unit)];
  Unit other;
  StruckUnits<Unit> set;
  Unit* gone = new (place) Unit;
  set.add(gone);
  set.add(&other);
  gone->~Unit();
  Unit* stranger = new (place) Unit;
  ASSERT_EQ(static_cast<void*>(stranger), static_cast<void*>(place));
  EXPECT_FALSE(set.contains(stranger));
  EXPECT_TRUE(set.contains(&other));
  set.add(stranger);
  EXPECT_TRUE(set.contains(stranger));
  EXPECT_TRUE(set.contains(&other));
  EXPECT_EQ(set.size(), 3u);
  stranger->~Unit();
}

}  // namespace
