// Clipping nodes: rectangle and circle stencils moved with the node,
// nesting that intersects, and the outer region back after an inner pop.

#include "engine/render/clipping_node.h"

#include "drawing_test_support.h"
#include "engine/render/color_layer.h"

using namespace engine;
using drawing_test::kBackground;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255};

class ClippingTest : public drawing_test::DrawingTest {};

ColorLayer* layer(Color4B colour, Rect where) {
  ColorLayer* l = ColorLayer::create(colour, where.size.width, where.size.height);
  l->setPosition(where.origin);
  return l;
}

struct Probe {
  Vec2 point;
  Color4B colour;
  const char* why;
};

void expectProbes(const SoftwareRenderer& renderer, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) {
    EXPECT_TRUE(render_test::near(renderer.pixelAtPoint(p.point), p.colour)) << p.why;
  }
}

TEST_F(ClippingTest, AStencilRectangleFollowsTheNodesTransform) {
  SoftwareRenderer renderer(240, 200, 2);
  ClippingNode* clip = ClippingNode::create();
  // 20 x 10 in the node, turned a quarter clockwise: x runs down the screen.
  clip->setStencilRect(Rect(0, 0, 20, 10));
  clip->setPosition(50, 50);
  clip->setRotation(90);
  // The layer covers far more than the stencil, in the node's own space.
  clip->addChild(layer(kRed, Rect(-100, -100, 200, 200)));
  drawTree(renderer, clip);
  EXPECT_TRUE(drawing_test::regionIs(renderer, Rect(50, 30, 10, 20), kRed));
  expectProbes(renderer, {{{45, 40}, kBackground, "left of the turned rectangle"},
                          {{65, 40}, kBackground, "right of it"},
                          {{55, 55}, kBackground, "above it"},
                          {{55, 25}, kBackground, "below it"}});
}

TEST_F(ClippingTest, ACircleStencilIsRoundAndScalesWithTheNode) {
  SoftwareRenderer renderer(240, 200, 2);
  ClippingNode* clip = ClippingNode::create();
  clip->setStencilCircle({0, 0}, 10);
  clip->setPosition(60, 60);
  clip->setScale(3);  // a 30-point circle on screen
  clip->addChild(layer(kWhite, Rect(-50, -50, 100, 100)));
  drawTree(renderer, clip);
  const Vec2 centre{60, 60};
  // Every pixel clearly inside is white, clearly outside is background.
  EXPECT_TRUE(drawing_test::pixelsMatch(renderer, Rect(20, 20, 80, 80), [&](Vec2 p) {
    float d = p.distance(centre);
    if (d < 29.5f) return kWhite;
    if (d > 30.5f) return kBackground;
    return renderer.pixelAtPoint(p);  // the rim may go either way
  }));
}

TEST_F(ClippingTest, NestedStencilsIntersectAndTheOuterOneReturnsAfterTheInnerPops) {
  SoftwareRenderer renderer(240, 200, 2);
  Node* root = Node::create();
  ClippingNode* outer = ClippingNode::create();
  outer->setStencilCircle({50, 50}, 30);
  root->addChild(outer);

  ClippingNode* inner = ClippingNode::create();
  inner->setStencilRect(Rect(30, 40, 60, 20));
  inner->addChild(layer(kWhite, Rect(0, 0, 200, 200)));
  outer->addChild(inner, 0);
  // Drawn after the inner node has popped its stencil, still inside the outer one.
  outer->addChild(layer(kBlue, Rect(35, 62, 30, 30)), 1);
  // Drawn after the outer node has popped: nothing clips it.
  root->addChild(layer(kYellow, Rect(0, 0, 10, 10)), 1);

  drawTree(renderer, root);
  expectProbes(renderer, {
                             {{50, 50}, kWhite, "inside both stencils"},
                             {{85, 50}, kBackground, "inside the rectangle, outside the circle"},
                             {{25, 50}, kBackground, "inside the circle, left of the rectangle"},
                             {{50, 70}, kBlue, "the outer circle alone clips the later sibling"},
                             {{50, 85}, kBackground, "the later sibling is still cut by the circle"},
                             {{5, 5}, kYellow, "no stencil after the outer node"},
                         });
  EXPECT_EQ(renderer.clipDepth(), 0u);
}

TEST_F(ClippingTest, WithoutAStencilChildrenAreDrawnWhole) {
  SoftwareRenderer renderer(100, 100, 2);
  ClippingNode* clip = ClippingNode::create();
  clip->addChild(layer(kRed, Rect(0, 0, 50, 50)));
  drawTree(renderer, clip);
  EXPECT_TRUE(drawing_test::regionIs(renderer, Rect(0, 0, 50, 50), kRed));
  clip->setStencilRect(Rect(0, 0, 10, 10));
  clip->clearStencil();
  drawTree(renderer, clip);
  EXPECT_TRUE(drawing_test::regionIs(renderer, Rect(0, 0, 50, 50), kRed));
}

}  // namespace
