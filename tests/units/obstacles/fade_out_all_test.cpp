// The subtree fade: every descendant takes the root's opacity at each step,
// whatever it had before, and all of them end fully transparent.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/action.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "game/battle/fade_out_all.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A gold label: a background with digit sprites, one of them holding a
// child of its own, with assorted opacities of their own.
struct GoldLabel {
  GoldLabel() {
    background->setOpacity(200);
    for (int i = 0; i < 3; ++i) {
      engine::Sprite* digit = engine::Sprite::create();
      digit->setOpacity(static_cast<uint8_t>(60 * i + 10));
      background->addChild(digit);
      nodes.push_back(digit);
    }
    engine::Node* deep = engine::Node::create();
    deep->setOpacity(255);
    nodes.back()->addChild(deep);
    nodes.push_back(deep);
  }
  engine::RefPtr<engine::Sprite> background{engine::Sprite::create()};
  std::vector<engine::Node*> nodes;  // every descendant
};

TEST(FadeOutAll, EveryDescendantFollowsTheRootFrameByFrameToTransparent) {
  GoldLabel label;
  engine::ActionManager actions;
  FadeOutAll* fade = FadeOutAll::create(1.0f);
  ASSERT_NE(fade, nullptr);
  actions.addAction(fade, label.background.get(), false);
  for (int frame = 1; frame <= 60; ++frame) {
    actions.update(kFrame);
    float progress = std::min(1.0f, fade->elapsed() / 1.0f);
    if (actions.runningActionCount(label.background.get()) == 0) progress = 1;
    auto expected = static_cast<uint8_t>(static_cast<unsigned>(200 - 200 * progress));
    EXPECT_EQ(label.background->opacity(), expected) << frame;
    for (engine::Node* node : label.nodes) EXPECT_EQ(node->opacity(), expected) << frame;
  }
  actions.update(kFrame);
  EXPECT_EQ(actions.runningActionCount(label.background.get()), 0u);
  EXPECT_EQ(label.background->opacity(), 0);
  for (engine::Node* node : label.nodes) EXPECT_EQ(node->opacity(), 0);
}

// The opacity is cut, not rounded: 255 at a quarter of the way is 191.25.
TEST(FadeOutAll, OpacityIsTruncated) {
  GoldLabel label;
  label.background->setOpacity(255);
  engine::RefPtr<FadeOutAll> fade(FadeOutAll::create(1.0f));
  fade->startWithTarget(label.background.get());
  struct Case { float progress; uint8_t opacity; };
  for (Case c : {Case{0, 255}, Case{0.25f, 191}, Case{0.5f, 127}, Case{0.999f, 0}, Case{1, 0}}) {
    fade->update(c.progress);
    EXPECT_EQ(label.background->opacity(), c.opacity) << c.progress;
    for (engine::Node* node : label.nodes) EXPECT_EQ(node->opacity(), c.opacity) << c.progress;
  }
  fade->stop();
}

TEST(FadeOutAll, FadesFromTheRootsOpacityAtTheStartNotTheChildrens) {
  GoldLabel label;
  label.background->setOpacity(100);
  label.nodes.front()->setOpacity(250);
  engine::RefPtr<FadeOutAll> fade(FadeOutAll::create(2.0f));
  fade->startWithTarget(label.background.get());
  fade->update(0.5f);
  for (engine::Node* node : label.nodes) EXPECT_EQ(node->opacity(), 50);
  fade->stop();
}

TEST(FadeOutAll, ACopyFadesTheWholeSubtreeToo) {
  GoldLabel label;
  engine::RefPtr<FadeOutAll> copy(FadeOutAll::create(0.5f)->clone());
  ASSERT_TRUE(copy);
  EXPECT_FLOAT_EQ(copy->duration(), 0.5f);
  copy->startWithTarget(label.background.get());
  copy->update(1);
  for (engine::Node* node : label.nodes) EXPECT_EQ(node->opacity(), 0);
  copy->stop();
}

}  // namespace
