// Weak references: they follow their object while it lives and read as null
// from the moment it is destroyed, however many there are and whoever
// frees it.

#include <gtest/gtest.h>

#include <new>

#include "engine/core/ref.h"

namespace {

class Counted : public engine::Ref {
 public:
  static Counted* create() { return engine::makeAutoreleased<Counted>(); }
  bool init() { return true; }
  int value = 7;
};

TEST(WeakPtr, FollowsItsObjectUntilTheLastStrongReferenceGoes) {
  engine::RefPtr<Counted> owner(Counted::create());
  engine::AutoreleasePool::instance().drain();
  engine::WeakPtr<Counted> first(owner.get());
  engine::WeakPtr<Counted> copy = first;
  ASSERT_TRUE(first);
  EXPECT_EQ(copy->value, 7);
  EXPECT_TRUE(first == owner.get());
  EXPECT_EQ(owner->referenceCount(), 1u) << "a weak reference holds nothing";

  owner.reset();
  EXPECT_FALSE(first);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_TRUE(first == nullptr);
}

TEST(WeakPtr, OutlivesTheAutoreleasePoolDrainThatFreesItsObject) {
  engine::WeakPtr<Counted> weak(Counted::create());
  ASSERT_TRUE(weak) << "the pool still holds it";
  engine::AutoreleasePool::instance().drain();
  EXPECT_FALSE(weak);
}

TEST(WeakPtr, EmptyAndResetReadAsNull) {
  engine::WeakPtr<Counted> none;
  EXPECT_FALSE(none);
  engine::RefPtr<Counted> owner(Counted::create());
  engine::WeakPtr<Counted> weak(owner.get());
  weak.reset();
  EXPECT_FALSE(weak);
  EXPECT_TRUE(owner) << "resetting a weak reference leaves the object alone";
  engine::AutoreleasePool::instance().drain();
}

// A new object where a destroyed one stood is not the one the reference
// followed, whatever its address.
TEST(WeakPtr, DoesNotEqualANewObjectAtTheAddressOfItsDestroyedOne) {
  alignas(Counted) unsigned char place[sizeof(Counted)];
  auto* first = new (place) Counted();
  engine::WeakPtr<Counted> weak(first);
  EXPECT_TRUE(weak == first);
  first->~Counted();
  auto* second = new (place) Counted();
  EXPECT_FALSE(weak == second);
  EXPECT_TRUE(weak == nullptr);
  second->~Counted();
}

}  // namespace
