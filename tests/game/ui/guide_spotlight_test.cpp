// The tutorial's spotlight as drawn: the screen dimmed but for a circle
// around the target, one spotlight at a time, moved with its hole, and
// nothing made by a move when there is no spotlight to move.

#include "dialog_test_support.h"
#include "engine/render/color_layer.h"
#include "engine/render/software_renderer.h"
#include "game/ui/ui_guide_layer.h"

namespace {

using namespace dialog_test;

// Over a white backdrop one colour channel is enough to measure the dimming: 255 * (1 - 153 / 255)
// = 102, against 255 inside the hole.
constexpr engine::Color4B kWhite{255, 255, 255, 255};
// White under black at opacity 153.
constexpr int kDimmed = 102;

class GuideSpotlightTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A failed assertion in the base SetUp returns from that function only; without this check,
    // screen could still be null on the next line.
    if (HasFatalFailure()) return;
    screen->addChild(engine::ColorLayer::create(kWhite), -1);
  }
  void TearDown() override {
    // The guide is kept through static functions, not by the fixture, so it is removed while the
    // screen it sits on still exists.
    UIGuideLayer::removeGuide();
    DialogTest::TearDown();
  }

  int brightnessAt(engine::Vec2 point) {
    // Draws the scene anew on each call, so a change to the guide shows without running a frame.
    engine::Director::instance().drawScene(renderer);
    return renderer.pixelAtPoint(point).r;
  }
  size_t spotlights() { return childrenOfType<GuideSpotlight>(screen).size(); }

  engine::SoftwareRenderer renderer{960, 640, 2};
};

TEST_F(GuideSpotlightTest, DimsTheScreenButACircleAroundItsTarget) {
  UIGuideLayer::loadCircleGuide(screen, {200, 100, 40, 40});
  const engine::Vec2 centre{220, 120};
  struct Probe {
    engine::Vec2 at;
    bool lit;
  };
  // The target's centre is 200 + 20, 100 + 20. Points 33 away are lit and points 38 away are
  // dimmed, so the circle's edge lies between, beyond the target's own corners at about 28.
  const Probe probes[] = {{centre, true},         {centre + engine::Vec2(33, 0), true},
                          {centre + engine::Vec2(0, -33), true}, {centre + engine::Vec2(38, 0), false},
                          {centre + engine::Vec2(0, 38), false}, {{3, 3}, false},
                          {{477, 317}, false}};
  for (const Probe& probe : probes) {
    EXPECT_NEAR(brightnessAt(probe.at), probe.lit ? 255 : kDimmed, 3) << probe.at.x << ", " << probe.at.y;
  }
}

TEST_F(GuideSpotlightTest, OneAtATimeMovedWithItsHoleAndGoneForGood) {
  UIGuideLayer::loadCircleGuide(screen, {200, 100, 40, 40});
  UIGuideLayer::loadCircleSkillGuide(screen, {40, 40, 40, 40});
  EXPECT_EQ(spotlights(), 1u) << "a second spotlight must replace the first, not darken over it";

  EXPECT_TRUE(UIGuideLayer::loadCircletoOhterPosGuide(screen, {300, 200, 40, 40}));
  EXPECT_EQ(brightnessAt({320, 220}), 255);
  // The hole left its old place around (60, 60), which must be dimmed again.
  EXPECT_NEAR(brightnessAt({60, 60}), kDimmed, 3);

  EXPECT_TRUE(UIGuideLayer::removeGuide());
  EXPECT_FALSE(UIGuideLayer::removeGuide());
  EXPECT_EQ(brightnessAt({60, 60}), 255);
  // With no spotlight left, a move reports false and must not create one.
  EXPECT_FALSE(UIGuideLayer::loadCircletoOhterPosGuide(screen, {300, 200, 40, 40}));
  EXPECT_EQ(spotlights(), 0u);
  EXPECT_EQ(UIGuideLayer::hand, nullptr);
}

}  // namespace
