/*
 * Checks the process-wide notification center, where an observer is an owner address plus a name,
 * and a post calls the observers of its name in order of registration. The fixture lends out the
 * addresses of array elements as owners and removes them after each test, since the center
 * outlives them. Callbacks log one letter per owner. The last group changes the observer list from
 * inside a callback and compares that post with the next.
 */
#include "engine/input/notification_center.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

NotificationCenter& center() { return NotificationCenter::instance(); }

// Members are public because the change functions of the delivery cases call owner and observe
// from outside the class.
class NotificationCenterTest : public ::testing::Test {
 public:
  void TearDown() override {
    // Must loop by reference: owners are known by address, and a copy would have another one, so
    // nothing would be removed.
    for (const auto& owner : owners) center().removeAllObservers(&owner);
    AutoreleasePool::instance().drain();
  }

  // Observer i writes its letter into the log.
  const void* owner(int i) const { return &owners[i]; }
  void observe(int i, const std::string& name) {
    center().addObserver(owner(i), name, [this, i](Ref*) { log.push_back(letter(i)); });
  }
  static std::string letter(int i) { return std::string(1, static_cast<char>('a' + i)); }

  // Only the addresses matter, never the values; there is one for each letter from a to e.
  int owners[5] = {};
  Log log;
};

// Registered out of owner order, so the result c, a, d can come only from the order of
// registration.
TEST_F(NotificationCenterTest, ObserversHearTheirNameInOrderOfRegistration) {
  observe(2, "n");
  observe(0, "n");
  observe(1, "other");
  observe(3, "n");
  center().post("n");
  EXPECT_EQ(log, (Log{"c", "a", "d"}));
}

TEST_F(NotificationCenterTest, AddingTheSameObserverTwiceForANameIsIgnored) {
  observe(0, "n");
  observe(0, "n");
  center().post("n");
  EXPECT_EQ(log, Log{"a"});
}

TEST_F(NotificationCenterTest, TextPayloadArrivesAsAStringObject) {
  std::vector<std::string> texts;
  center().addObserver(owner(0), "box", [&](Ref* object) {
    AutoreleasePool::instance().drain();  // the payload must outlive the frame's pool here
    texts.push_back(StringRef::textOf(object));
  });
  center().post("box", "4");
  center().post("box", std::string("achievement name"));
  EXPECT_EQ(texts, (std::vector<std::string>{"4", "achievement name"}));
}

TEST_F(NotificationCenterTest, ObjectPayloadIsPassedAsIsAndNoneIsNull) {
  std::vector<Ref*> seen;
  center().addObserver(owner(0), "n", [&](Ref* object) { seen.push_back(object); });
  // The RefPtr keeps the object alive up to the comparison below, which is by pointer.
  RefPtr<Ref> node = StringRef::create("x");
  center().post("n", node.get());
  center().post("n");
  EXPECT_EQ(seen, (std::vector<Ref*>{node.get(), nullptr}));
  EXPECT_EQ(StringRef::textOf(nullptr), "");
}

TEST_F(NotificationCenterTest, RemoveObserverLeavesItsOtherNames) {
  observe(0, "n");
  observe(0, "m");
  center().removeObserver(owner(0), "n");
  center().post("n");
  center().post("m");
  EXPECT_EQ(log, Log{"a"});

  center().removeAllObservers(owner(0));
  center().post("m");
  EXPECT_EQ(log, Log{"a"});
}

// Observers a, b, c, d listen to "n" in that order; one of them changes the
// list once, while the first post is being delivered.
struct DuringDeliveryCase {
  const char* what;
  // Index of the observer that makes the change: 0 is a, 1 is b.
  int actor;
  std::function<void(NotificationCenterTest& test)> change;
  Log firstPost;
  Log secondPost;
};

class DuringDeliveryTest : public NotificationCenterTest,
                           public ::testing::WithParamInterface<DuringDeliveryCase> {};

TEST_P(DuringDeliveryTest, ChangesTakeEffectSafely) {
  const DuringDeliveryCase& c = GetParam();
  // Limits the change to the first post; otherwise the second would repeat it instead of showing
  // its lasting effect.
  bool acted = false;
  for (int i = 0; i < 4; ++i) {
    center().addObserver(owner(i), "n", [this, &c, &acted, i](Ref*) {
      log.push_back(letter(i));
      if (i == c.actor && !acted) {
        acted = true;
        c.change(*this);
      }
    });
  }
  center().post("n");
  EXPECT_EQ(log, c.firstPost) << c.what;
  log.clear();
  center().post("n");
  EXPECT_EQ(log, c.secondPost) << c.what;
}

// A removed observer is skipped at once if its turn has not come, as c is when a removes it; an
// added one waits for the next post, where e comes last.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuringDeliveryTest,
    ::testing::Values(
        DuringDeliveryCase{"b removes itself", 1,
                           [](auto& t) { center().removeObserver(t.owner(1), "n"); },
                           {"a", "b", "c", "d"},
                           {"a", "c", "d"}},
        DuringDeliveryCase{"a removes c, not yet called", 0,
                           [](auto& t) { center().removeObserver(t.owner(2), "n"); },
                           {"a", "b", "d"},
                           {"a", "b", "d"}},
        DuringDeliveryCase{"c removes a, already called", 2,
                           [](auto& t) { center().removeAllObservers(t.owner(0)); },
                           {"a", "b", "c", "d"},
                           {"b", "c", "d"}},
        DuringDeliveryCase{"a removes everyone", 0,
                           [](auto& t) {
                             // Includes a itself, whose callback is running at this moment.
                             for (int i = 0; i < 4; ++i) center().removeAllObservers(t.owner(i));
                           },
                           {"a"},
                           {}},
        DuringDeliveryCase{"b adds e", 1, [](auto& t) { t.observe(4, "n"); },
                           {"a", "b", "c", "d"},
                           {"a", "b", "c", "d", "e"}}));

}  // namespace
}  // namespace engine
