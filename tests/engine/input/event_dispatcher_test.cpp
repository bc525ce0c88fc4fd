/*
 * Feeds touches, keys and wheel turns into the Director's event dispatcher and checks who hears
 * them and in what order. Tests hang nodes in a running scene, register listeners on a node or
 * under a fixed priority, then send events in. Most callbacks append a string to one log, so a
 * single comparison covers the calls, their order and the absence of further calls. Negative
 * priorities come first, then node listeners from front to back, then positive priorities. The
 * Director is reset after each test, which drops the listeners before the log they write to is
 * gone.
 */
#include "engine/input/event_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Looked up on every call rather than kept, so a test that resets the Director midway holds no
// reference across the reset.
EventDispatcher& dispatcher() { return Director::instance().eventDispatcher(); }

class EventDispatcherTest : public ::testing::Test {
 protected:
  // Node listeners are heard only while their node is in the running scene, so a scene must run
  // before any node is added. The pointer is not refreshed: once a test resets the Director
  // itself, it no longer names the running scene.
  void SetUp() override {
    Director::instance().runWithScene(Scene::create());
    scene = Director::instance().runningScene();
  }
  // The recorders capture this fixture, while the dispatcher is reached through a process-wide
  // Director. Without the reset, a listener left over from one test could write into a log that no
  // longer exists.
  void TearDown() override { Director::instance().reset(); }

  // A listener that writes "name:phase" into the log for every call.
  TouchListener* recorder(const std::string& name, bool claims = true, bool swallows = false) {
    // The result is a plain pointer that the autorelease pool keeps alive at first; a test that
    // drains the pool must register the listener before that or hold it in a RefPtr.
    TouchListener* l = TouchListener::create();
    l->swallowTouches = swallows;
    // The return value decides whether this listener claims the touch, and only claimers hear its
    // later phases. The name is captured by copy because the callback outlives this call.
    l->onBegan = [this, name, claims](Touch&) {
      log.push_back(name + ":began");
      return claims;
    };
    l->onMoved = [this, name](Touch&) { log.push_back(name + ":moved"); };
    l->onEnded = [this, name](Touch&) { log.push_back(name + ":ended"); };
    l->onCancelled = [this, name](Touch&) { log.push_back(name + ":cancelled"); };
    return l;
  }

  KeyListener* keyRecorder(const std::string& name) {
    KeyListener* l = KeyListener::create();
    // Only Back is told apart from the other keys; a release is logged below without its key.
    l->onPressed = [this, name](KeyCode key) {
      log.push_back(name + (key == KeyCode::Back ? ":back" : ":other"));
    };
    l->onReleased = [this, name](KeyCode) { log.push_back(name + ":released"); };
    return l;
  }

  // The parent's reference is what keeps the node alive after a pool drain, so the returned
  // pointer is good only while the node stays in the tree. A test that takes the node out and goes
  // on using it wraps the result in a RefPtr.
  Node* addNode(Node* parent, int z) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
  }

  // A complete touch without movement. It ends what it began, so the same id can be used again by
  // the next tap.
  void tap(int id = 1) {
    dispatcher().touchBegan(id, {10, 10});
    dispatcher().touchEnded(id, {10, 10});
  }

  Scene* scene = nullptr;
  // Grows over the whole test in call order; tests that check in stages clear it between them.
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// The node tree of the ordering tests, drawn in this order:
//   under (z -1, added last), back (z 0), later (z 0, added after back),
//   behindFront (z -1 child of front), front (z 1).
// Fixed listeners: neg5, neg1, pos2, pos2b (same priority, added after
// pos2), pos7. Registration order is shuffled on purpose.
struct OrderCase {
  const char* swallower;  // "" for none
  // What the swallower's onBegan returns. The other listeners claim the touch in every case.
  bool swallowerClaims;
  Log expectedBegan;
};

class TouchOrderTest : public EventDispatcherTest,
                       public ::testing::WithParamInterface<OrderCase> {};

// Sends one touchBegan to ten listeners and compares the whole log. With "front" as a claiming
// swallower the log is neg5, neg1, front and nothing after; if front declines, all ten are heard.
TEST_P(TouchOrderTest, BeganFollowsPriorityAndStopsAtSwallowingClaimer) {
  const OrderCase& c = GetParam();
  Node* back = addNode(scene, 0);
  Node* later = addNode(scene, 0);
  Node* front = addNode(scene, 1);
  Node* behindFront = addNode(front, -1);
  Node* under = addNode(scene, -1);

  // The others claim without swallowing, which shows that a claim alone does not stop the touch.
  auto listener = [&](const std::string& name) {
    bool swallows = name == c.swallower;
    return recorder(name, swallows ? c.swallowerClaims : true, swallows);
  };
  // Among the fixed listeners only the order of pos2 before pos2b matters here: they share
  // priority 2, and equal priorities are heard in order of adding.
  dispatcher().addTouchListener(listener("pos7"), 7);
  dispatcher().addTouchListener(listener("back"), back);
  dispatcher().addTouchListener(listener("neg1"), -1);
  dispatcher().addTouchListener(listener("front"), front);
  dispatcher().addTouchListener(listener("pos2"), 2);
  dispatcher().addTouchListener(listener("under"), under);
  dispatcher().addTouchListener(listener("neg5"), -5);
  dispatcher().addTouchListener(listener("behindFront"), behindFront);
  dispatcher().addTouchListener(listener("later"), later);
  dispatcher().addTouchListener(listener("pos2b"), 2);

  dispatcher().touchBegan(1, {5, 5});
  EXPECT_EQ(log, c.expectedBegan);
}

// The middle five are the drawing order reversed: what is drawn last lies on top and hears first.
// So front precedes its own child behindFront, whose z is -1, and later precedes back although
// both have z 0.
const Log kFullOrder = {"neg5:began",  "neg1:began", "front:began", "behindFront:began",
                        "later:began", "back:began", "under:began", "pos2:began",
                        "pos2b:began", "pos7:began"};

// Copies the full order up to and including the given name: "front" gives neg5, neg1 and front. A
// name that is not in the list yields the whole list, so a misspelt case would expect no
// swallowing.
Log prefixThrough(const std::string& name) {
  Log out;
  for (const auto& entry : kFullOrder) {
    out.push_back(entry);
    if (entry == name + ":began") break;
  }
  return out;
}

// The claiming swallowers come from all three bands: negative, node and positive. The pos2 case
// also shows that a swallower cuts off a later listener of its own priority.
INSTANTIATE_TEST_SUITE_P(
    Swallowing, TouchOrderTest,
    ::testing::Values(OrderCase{"", true, kFullOrder},
                      OrderCase{"neg5", true, prefixThrough("neg5")},
                      OrderCase{"neg1", true, prefixThrough("neg1")},
                      OrderCase{"front", true, prefixThrough("front")},
                      OrderCase{"later", true, prefixThrough("later")},
                      OrderCase{"under", true, prefixThrough("under")},
                      OrderCase{"pos2", true, prefixThrough("pos2")},
                      // A swallowing listener that declines the touch lets it pass.
                      OrderCase{"front", false, kFullOrder},
                      OrderCase{"neg1", false, kFullOrder}));

// Both listeners claim and swallow, so each touch logs only the one in front. At equal z that is
// b, added last; after a moves to z 5 it is a. The second touch has its own id because the first
// is still in progress.
TEST_F(EventDispatcherTest, ChangingZOrderChangesWhoHearsFirst) {
  Node* a = addNode(scene, 0);
  Node* b = addNode(scene, 0);
  dispatcher().addTouchListener(recorder("a", true, true), a);
  dispatcher().addTouchListener(recorder("b", true, true), b);
  dispatcher().touchBegan(1, {0, 0});
  a->setLocalZOrder(5);
  dispatcher().touchBegan(2, {0, 0});
  EXPECT_EQ(log, (Log{"b:began", "a:began"}));
}

// Within one node the earlier listener goes first, the reverse of sibling nodes with equal z,
// where the later one does.
TEST_F(EventDispatcherTest, ListenersOfOneNodeHearInOrderOfAdding) {
  Node* n = addNode(scene, 0);
  dispatcher().addTouchListener(recorder("first"), n);
  dispatcher().addTouchListener(recorder("second"), n);
  dispatcher().touchBegan(1, {0, 0});
  EXPECT_EQ(log, (Log{"first:began", "second:began"}));
}

// Each listener has a different fate: one claims, one declines, one claims and swallows, and one
// comes after the swallower. The decliner hears only the beginning, and the last hears nothing at
// all.
TEST_F(EventDispatcherTest, MovedEndedAndCancelledGoOnlyToClaimers) {
  dispatcher().addTouchListener(recorder("claims"), -2);
  dispatcher().addTouchListener(recorder("declines", false), -1);
  dispatcher().addTouchListener(recorder("swallows", true, true), addNode(scene, 0));
  dispatcher().addTouchListener(recorder("after"), 1);

  dispatcher().touchBegan(1, {1, 1});
  dispatcher().touchMoved(1, {2, 2});
  dispatcher().touchEnded(1, {3, 3});
  EXPECT_EQ(log, (Log{"claims:began", "declines:began", "swallows:began", "claims:moved",
                      "swallows:moved", "claims:ended", "swallows:ended"}));

  // Cancelling finishes a touch just as ending does, so the move sent afterwards has no claimers
  // left.
  log.clear();
  dispatcher().touchBegan(2, {1, 1});
  dispatcher().touchCancelled(2, {1, 1});
  dispatcher().touchMoved(2, {1, 1});  // over: nobody hears it
  EXPECT_EQ(log, (Log{"claims:began", "declines:began", "swallows:began", "claims:cancelled",
                      "swallows:cancelled"}));
}

TEST_F(EventDispatcherTest, EachTouchKeepsItsOwnClaimers) {
  // Replaces only the recorder's onBegan, so that the claim depends on the touch id; the ended
  // callback stays and logs no id.
  auto claimsOnly = [this](const std::string& name, int id) {
    TouchListener* l = recorder(name);
    l->onBegan = [this, name, id](Touch& t) {
      log.push_back(name + ":began" + std::to_string(t.id));
      return t.id == id;
    };
    return l;
  };
  dispatcher().addTouchListener(claimsOnly("one", 1), -1);
  dispatcher().addTouchListener(claimsOnly("two", 2), 1);
  // Both listeners hear both beginnings, since neither swallows. Touch 2 is ended first, so
  // "two:ended" comes before "one:ended"; a claimer list shared by the touches would send each end
  // to both.
  dispatcher().touchBegan(1, {0, 0});
  dispatcher().touchBegan(2, {0, 0});
  dispatcher().touchEnded(2, {0, 0});
  dispatcher().touchEnded(1, {0, 0});
  EXPECT_EQ(log, (Log{"one:began1", "two:began1", "one:began2", "two:began2", "two:ended",
                      "one:ended"}));
}

TEST_F(EventDispatcherTest, TouchCarriesStartPreviousAndCurrentLocations) {
  std::vector<Touch> seen;
  TouchListener* l = TouchListener::create();
  // Stores a copy of the Touch, which fixes the locations as they were at this call; a kept
  // pointer could show later values.
  l->onBegan = [&](Touch& t) {
    seen.push_back(t);
    return true;
  };
  l->onMoved = [&](Touch& t) { seen.push_back(t); };
  l->onEnded = [&](Touch& t) { seen.push_back(t); };
  dispatcher().addTouchListener(l, 1);

  dispatcher().touchBegan(7, {10, 20});
  dispatcher().touchMoved(7, {15, 25});
  dispatcher().touchEnded(7, {30, 40});
  // An assertion that stops the test, because the checks below index into the vector.
  ASSERT_EQ(seen.size(), 3u);
  for (const Touch& t : seen) {
    EXPECT_EQ(t.id, 7);
    EXPECT_EQ(t.startLocation, (Vec2{10, 20}));
  }
  // The previous location is that of the event just before, not the start: at the end of the touch
  // it is {15, 25}, while the start is still {10, 20}.
  EXPECT_EQ(seen[1].previousLocation, (Vec2{10, 20}));
  EXPECT_EQ(seen[1].location, (Vec2{15, 25}));
  EXPECT_EQ(seen[2].previousLocation, (Vec2{15, 25}));
  EXPECT_EQ(seen[2].location, (Vec2{30, 40}));
}

// Each case takes a listening node (child of `parent`, in the running
// scene) out of reach in its own way.
struct UnreachableCase {
  // Printed on failure, to tell which case broke.
  const char* what;
  std::function<void(Node* node, Node* parent)> makeUnreachable;
};

class UnreachableNodeTest : public EventDispatcherTest,
                            public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableNodeTest, TouchesAndKeysSkipIt) {
  Node* parent = addNode(scene, 0);
  // Held by a RefPtr so that the node outlives its removal from the parent. Otherwise silence
  // could come from its destruction rather than from being out of reach.
  RefPtr<Node> node = addNode(parent, 0);
  dispatcher().addTouchListener(recorder("node"), node.get());
  dispatcher().addKeyListener(keyRecorder("node"), node.get());

  tap();
  dispatcher().keyPressed(KeyCode::Back);
  // The node must be heard first, or the empty log expected further down would prove nothing.
  ASSERT_EQ(log, (Log{"node:began", "node:ended", "node:back"}));

  log.clear();
  GetParam().makeUnreachable(node.get(), parent);
  tap();
  dispatcher().keyPressed(KeyCode::Back);
  EXPECT_EQ(log, Log{}) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableNodeTest,
    ::testing::Values(
        UnreachableCase{"node hidden", [](Node* n, Node*) { n->setVisible(false); }},
        UnreachableCase{"parent hidden", [](Node*, Node* p) { p->setVisible(false); }},
        UnreachableCase{"removed without cleanup",
                        [](Node* n, Node* p) { p->removeChild(n, false); }},
        UnreachableCase{"moved to a scene that is not running",
                        [](Node* n, Node* p) {
                          // Cleanup is off so that the node keeps its listeners; with cleanup they
                          // would be dropped, and the silence would say nothing about the other
                          // scene.
                          p->removeChild(n, false);
                          Scene* other = Scene::create();
                          other->addChild(n);
                          other->onEnter();  // running, but not the director's scene
                        }}));

// Being hidden keeps a node from new touches, but visibility is not asked again for a touch it has
// claimed, so a listener that saw the beginning still sees the end.
TEST_F(EventDispatcherTest, AClaimedTouchStillEndsAfterItsNodeIsHidden) {
  Node* n = addNode(scene, 0);
  dispatcher().addTouchListener(recorder("n"), n);
  dispatcher().touchBegan(1, {0, 0});
  n->setVisible(false);
  dispatcher().touchEnded(1, {0, 0});
  EXPECT_EQ(log, (Log{"n:began", "n:ended"}));
}

TEST_F(EventDispatcherTest, DisabledListenerHearsNothing) {
  TouchListener* l = recorder("l");
  dispatcher().addTouchListener(l, addNode(scene, 0));
  l->enabled = false;
  tap();
  EXPECT_EQ(log, Log{});

  // Unlike a node's visibility, the enabled flag also counts for a touch already claimed: the end
  // is not delivered once the listener is disabled.
  l->enabled = true;
  dispatcher().touchBegan(1, {0, 0});
  l->enabled = false;
  dispatcher().touchEnded(1, {0, 0});
  EXPECT_EQ(log, Log{"l:began"});
}

// Zero lies between the negative and positive bands, where the node listeners have their place.
// The listener is not registered at all, so the tap logs nothing.
TEST_F(EventDispatcherTest, FixedPriorityZeroIsRefused) {
  dispatcher().addTouchListener(recorder("zero"), 0);
  tap();
  EXPECT_EQ(log, Log{});
}

// The priorities differ, yet one touch is logged once, so registration goes by the listener and
// not by listener and priority.
TEST_F(EventDispatcherTest, AddingTheSameListenerTwiceRegistersItOnce) {
  TouchListener* l = recorder("l");
  dispatcher().addTouchListener(l, -1);
  dispatcher().addTouchListener(l, 1);
  dispatcher().touchBegan(1, {0, 0});
  EXPECT_EQ(log, Log{"l:began"});
}

// Covers removal of a listener still waiting for its turn and of one that is just running. The
// first callback takes out "later" before the same touch reaches it; "quitter" removes itself
// during the move and so misses the end, while "first" goes on hearing the touch.
TEST_F(EventDispatcherTest, ListenerRemovedInsideACallbackHearsNothingMore) {
  TouchListener* later = recorder("later");
  TouchListener* first = recorder("first");
  first->onBegan = [&](Touch&) {
    log.push_back("first:began");
    dispatcher().removeListener(later);
    return true;
  };
  TouchListener* quitter = recorder("quitter");
  quitter->onMoved = [&](Touch&) {
    log.push_back("quitter:moved");
    dispatcher().removeListener(quitter);
  };
  dispatcher().addTouchListener(first, -1);
  dispatcher().addTouchListener(quitter, addNode(scene, 0));
  dispatcher().addTouchListener(later, 1);

  dispatcher().touchBegan(1, {0, 0});
  dispatcher().touchMoved(1, {0, 0});
  dispatcher().touchEnded(1, {0, 0});
  EXPECT_EQ(log, (Log{"first:began", "quitter:began", "first:moved", "quitter:moved",
                      "first:ended"}));
}

// Priority -9 would put the new listener ahead of the adder, yet the first tap logs only the
// adder, both beginning and end. In the second tap it comes first, and the adder's repeated
// attempt to add it changes nothing.
TEST_F(EventDispatcherTest, ListenerAddedInsideACallbackHearsFromTheNextTouch) {
  TouchListener* added = recorder("added");
  TouchListener* adder = recorder("adder");
  adder->onBegan = [&](Touch&) {
    log.push_back("adder:began");
    dispatcher().addTouchListener(added, -9);
    return true;
  };
  dispatcher().addTouchListener(adder, 1);

  tap();
  tap();
  EXPECT_EQ(log, (Log{"adder:began", "adder:ended", "added:began", "adder:began", "added:ended",
                      "adder:ended"}));
}

TEST_F(EventDispatcherTest, NodeDestroyedInsideACallbackIsNotCalled) {
  Node* doomed = addNode(scene, 0);
  TouchListener* killer = recorder("killer");
  killer->onBegan = [&](Touch&) {
    log.push_back("killer:began");
    doomed->removeFromParent();  // the scene held the only lasting reference
    return true;
  };
  dispatcher().addTouchListener(killer, -1);
  dispatcher().addTouchListener(recorder("doomed"), doomed);
  // Lets go of the pool's references, leaving doomed to the scene and the listeners to the
  // dispatcher. Without the drain, the pool would keep doomed alive through removeFromParent, and
  // nothing would be destroyed inside the callback.
  AutoreleasePool::instance().drain();

  tap();
  EXPECT_EQ(log, (Log{"killer:began", "killer:ended"}));
}

// Removing with cleanup drops the node's listeners for good; removing
// without it keeps them for when the node comes back.
class RemovalCleanupTest : public EventDispatcherTest, public ::testing::WithParamInterface<bool> {};

// The key listener sits on a grandchild, which shows that cleanup reaches down the removed subtree
// and not just the node itself.
TEST_P(RemovalCleanupTest, ListenersSurviveOnlyRemovalWithoutCleanup) {
  bool cleanup = GetParam();
  Node* parent = addNode(scene, 0);
  // Keeps the node alive between removal and return, when no parent holds it.
  RefPtr<Node> node = addNode(parent, 0);
  Node* grandchild = addNode(node.get(), 0);
  dispatcher().addTouchListener(recorder("node"), node.get());
  dispatcher().addKeyListener(keyRecorder("grandchild"), grandchild);

  node->removeFromParent(cleanup);
  parent->addChild(node.get());
  tap();
  dispatcher().keyPressed(KeyCode::Back);
  Log expected = cleanup ? Log{} : Log{"node:began", "node:ended", "grandchild:back"};
  EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, RemovalCleanupTest, ::testing::Bool());

// The node never enters a scene, so registering does not depend on that. Once it is gone, a count
// of 1 leaves just the test's own RefPtr; a higher count would mean the dispatcher still held the
// listener.
TEST_F(EventDispatcherTest, DestroyedNodeReleasesItsListeners) {
  RefPtr<TouchListener> touch = TouchListener::create();
  RefPtr<KeyListener> key = KeyListener::create();
  Node* node = Node::create();
  dispatcher().addTouchListener(touch.get(), node);
  dispatcher().addKeyListener(key.get(), node);
  AutoreleasePool::instance().drain();  // destroys the node: nothing else held it

  EXPECT_EQ(touch->referenceCount(), 1u);
  EXPECT_EQ(key->referenceCount(), 1u);
}

// Key callbacks return nothing, so no listener can stop a key. The order is the same as for
// touches: negative, nodes from front to back, positive. The disabled listener is passed over
// without holding up the other one on its node.
TEST_F(EventDispatcherTest, KeysReachEveryEnabledListenerInPriorityOrder) {
  Node* back = addNode(scene, 0);
  Node* front = addNode(scene, 1);
  KeyListener* disabled = keyRecorder("disabled");
  disabled->enabled = false;
  dispatcher().addKeyListener(keyRecorder("pos1"), 1);
  dispatcher().addKeyListener(keyRecorder("back"), back);
  dispatcher().addKeyListener(disabled, front);
  dispatcher().addKeyListener(keyRecorder("front"), front);
  dispatcher().addKeyListener(keyRecorder("neg1"), -1);

  dispatcher().keyPressed(KeyCode::Back);
  dispatcher().keyReleased(KeyCode::Back);
  EXPECT_EQ(log, (Log{"neg1:back", "front:back", "back:back", "pos1:back", "neg1:released",
                      "front:released", "back:released", "pos1:released"}));
}

// The first press shows that a removal counts within the delivery under way. In the second the
// remover runs again and removes a listener that is already gone, which must do no harm.
TEST_F(EventDispatcherTest, KeyListenerRemovedByAnEarlierOneIsSkipped) {
  KeyListener* victim = keyRecorder("victim");
  KeyListener* remover = keyRecorder("remover");
  remover->onPressed = [&](KeyCode) {
    log.push_back("remover:back");
    dispatcher().removeListener(victim);
  };
  dispatcher().addKeyListener(remover, -1);
  dispatcher().addKeyListener(victim, 1);
  dispatcher().keyPressed(KeyCode::Back);
  dispatcher().keyPressed(KeyCode::Back);
  EXPECT_EQ(log, (Log{"remover:back", "remover:back"}));
}

TEST_F(EventDispatcherTest, WheelGoesFrontToBackUntilOneTakesIt) {
  Node* back = addNode(scene, 0);
  Node* middle = addNode(scene, 1);
  Node* front = addNode(scene, 2);
  Node* hidden = addNode(scene, 3);
  hidden->setVisible(false);
  // Logs the x of the location and the y of the delta as whole numbers, so {12, 30} with {0, -2}
  // reads "12,-2". The returned value says whether the listener takes the event.
  auto wheelRecorder = [this](const std::string& name, bool takes) {
    WheelListener* l = WheelListener::create();
    l->onScrolled = [this, name, takes](const WheelEvent& e) {
      log.push_back(name + ":" + std::to_string(int(e.location.x)) + "," + std::to_string(int(e.delta.y)));
      return takes;
    };
    return l;
  };
  dispatcher().addWheelListener(wheelRecorder("back", true), back);
  dispatcher().addWheelListener(wheelRecorder("middle", true), middle);
  dispatcher().addWheelListener(wheelRecorder("front", false), front);
  dispatcher().addWheelListener(wheelRecorder("hidden", true), hidden);
  // The hidden node is frontmost and would take the event, but is not asked. Front declines,
  // middle takes it, and back is never reached.
  dispatcher().wheelScrolled({12, 30}, {0, -2});
  EXPECT_EQ(log, (Log{"front:12,-2", "middle:12,-2"}));
}

// The end of touch 1 checks that its claim is forgotten; the tap with a new id checks that the
// listener itself is gone. A new scene runs first, so the silence is not due to a missing one.
TEST_F(EventDispatcherTest, ResetDropsListenersAndTouchesInProgress) {
  dispatcher().addTouchListener(recorder("l"), 1);
  dispatcher().touchBegan(1, {0, 0});
  Director::instance().reset();
  Director::instance().runWithScene(Scene::create());
  dispatcher().touchEnded(1, {0, 0});
  tap(2);
  EXPECT_EQ(log, Log{"l:began"});
}

}  // namespace
}  // namespace engine
