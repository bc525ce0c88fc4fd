// The order of a node's children (z, then the order they were added) under
// long mixes of adds, removals and z changes, against a plain list that is
// re-sorted after every change; and removal taking exactly the child asked
// for, whether or not a sort is pending.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

using engine::Node;
using engine::RefPtr;

namespace {

// What the children should be: kept in the order they were added, sorted
// on demand by z alone with a stable sort.
class ChildrenModel {
 public:
  void add(Node* child) { nodes_.push_back(child); }
  void remove(Node* child) { std::erase(nodes_, child); }
  std::vector<Node*> ordered() const {
    std::vector<Node*> sorted = nodes_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Node* a, const Node* b) { return a->localZOrder() < b->localZOrder(); });
    return sorted;
  }
  size_t size() const { return nodes_.size(); }
  Node* at(size_t i) const { return nodes_[i]; }

 private:
  std::vector<Node*> nodes_;  // in the order they were added
};

enum class Step { Add, Remove, Move, Look };

struct MixCase {
  const char* name;
  int zRange;     // z values are drawn from [-zRange, zRange]
  int lookEvery;  // how often the order is read (and so sorted), in steps
  bool running;   // whether the parent is in a running scene
  int startWith;  // children added before the mix, so long lists are covered too
};
void PrintTo(const MixCase& c, std::ostream* out) { *out << c.name; }

class NodeChildren : public ::testing::TestWithParam<MixCase> {
 protected:
  void SetUp() override { engine::Director::instance().reset(); }
  void TearDown() override { engine::Director::instance().reset(); }
};

TEST_P(NodeChildren, KeepZThenArrivalOrderThroughAddsRemovalsAndMoves) {
  const MixCase& c = GetParam();
  std::mt19937 random(12345);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto someZ = [&] { return pick(2 * c.zRange + 1) - c.zRange; };

  RefPtr<Node> parent = Node::create();
  if (c.running) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().mainLoop(1.0f / 60);
    scene->addChild(parent.get());
  }
  ChildrenModel model;
  std::vector<RefPtr<Node>> alive;  // every child made, so removed ones stay valid
  for (int i = -c.startWith; i < 3000; ++i) {
    const int roll = pick(10);
    const Step step = i < 0 || model.size() < 5 || roll < 4 ? Step::Add
                      : roll < 7                  ? Step::Remove
                      : roll < 9                  ? Step::Move
                                                  : Step::Look;
    if (step == Step::Add) {
      Node* child = Node::create();
      alive.emplace_back(child);
      parent->addChild(child, someZ());
      model.add(child);
    } else if (step == Step::Remove) {
      Node* child = model.at(pick(static_cast<int>(model.size())));
      parent->removeChild(child);
      model.remove(child);
      ASSERT_EQ(child->parent(), nullptr);
    } else if (step == Step::Move) {
      model.at(pick(static_cast<int>(model.size())))->setLocalZOrder(someZ());
    }
    ASSERT_EQ(parent->childCount(), model.size()) << "step " << i;
    if (step == Step::Look || i % c.lookEvery == 0) {
      ASSERT_EQ(parent->children(), model.ordered()) << "step " << i;
    }
  }
  EXPECT_EQ(parent->children(), model.ordered());
}

INSTANTIATE_TEST_SUITE_P(Mixes, NodeChildren,
                         ::testing::Values(MixCase{"ManyTies", 2, 7, false, 0},
                                           MixCase{"FewTies", 1000, 3, false, 0},
                                           MixCase{"RarelyRead", 5, 97, false, 0},
                                           MixCase{"LongList", 4, 13, false, 1000},
                                           MixCase{"InARunningScene", 3, 11, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A removal takes the child it names, not a neighbour of equal z, and
// leaves the rest in order; asking for a child of another node changes
// nothing.
TEST(NodeChildrenRemoval, TakesExactlyTheChildNamed) {
  for (bool pendingSort : {false, true}) {
    SCOPED_TRACE(pendingSort ? "with a sort pending" : "sorted");
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> other = Node::create();
    std::vector<RefPtr<Node>> kids;
    for (int z : {1, 1, 1, 0, 2, 1}) {
      kids.emplace_back(Node::create());
      parent->addChild(kids.back().get(), z);
    }
    Node* stranger = Node::create();
    other->addChild(stranger, 1);
    if (pendingSort) kids[4]->setLocalZOrder(-1);

    parent->removeChild(kids[1].get());
    parent->removeChild(stranger);
    parent->removeChild(kids[1].get());

    EXPECT_EQ(stranger->parent(), other.get());
    EXPECT_EQ(kids[1]->parent(), nullptr);
    std::vector<Node*> expected = {kids[3].get(), kids[0].get(), kids[2].get(), kids[5].get(), kids[4].get()};
    if (pendingSort) std::rotate(expected.begin(), expected.end() - 1, expected.end());
    EXPECT_EQ(parent->children(), expected);
  }
}

}  // namespace
