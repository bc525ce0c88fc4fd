#pragma once
// Shared by the drawing tests: the render tests' director set-up, a frame
// drawn into the offscreen renderer over a known background, and checks of
// the colour of every pixel in a region.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/core/node.h"
#include "engine/render/render_test_support.h"
#include "engine/render/software_renderer.h"

namespace drawing_test {

// Not a colour any fixture uses, so "nothing drawn here" is unambiguous.
constexpr engine::Color4B kBackground{40, 40, 40, 255};

class DrawingTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::FileSystem::instance().setAssetRoot(TW_TEST_DATA_DIR "/drawing");
  }

  static void drawTree(engine::SoftwareRenderer& renderer, engine::Node* root) {
    renderer.beginFrame(kBackground);
    root->visit(renderer, engine::Transform::identity(), 255, engine::Color3B{});
    renderer.endFrame();
  }
};

// The screen point at the centre of a device pixel.
inline engine::Vec2 pixelCentre(const engine::SoftwareRenderer& renderer, int x, int y) {
  float s = renderer.pointsToPixels();
  return {(x + 0.5f) / s, (renderer.height() - y - 0.5f) / s};
}

// Checks every pixel whose centre lies in `region` (screen points) against
// the colour expected at that point. Reports the first few mismatches.
inline ::testing::AssertionResult pixelsMatch(const engine::SoftwareRenderer& renderer, engine::Rect region,
                                              const std::function<engine::Color4B(engine::Vec2)>& expected,
                                              int tolerance = 3) {
  std::ostringstream failures;
  int wrong = 0, checked = 0;
  for (int y = 0; y < renderer.height(); ++y) {
    for (int x = 0; x < renderer.width(); ++x) {
      engine::Vec2 p = pixelCentre(renderer, x, y);
      if (!region.contains(p)) continue;
      ++checked;
      ::testing::AssertionResult same = render_test::near(renderer.pixel(x, y), expected(p), tolerance);
      if (!same && ++wrong <= 5) failures << "\n  at (" << p.x << ", " << p.y << "): " << same.message();
    }
  }
  if (checked == 0) return ::testing::AssertionFailure() << "no pixel lies in the region";
  if (wrong > 0) return ::testing::AssertionFailure() << wrong << " of " << checked << " pixels differ" << failures.str();
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult regionIs(const engine::SoftwareRenderer& renderer, engine::Rect region,
                                           engine::Color4B colour) {
  return pixelsMatch(renderer, region, [&](engine::Vec2) { return colour; });
}

// The bounding box (screen points) of the pixels that differ from the
// background; empty when there are none.
inline engine::Rect inkBounds(const engine::SoftwareRenderer& renderer) {
  float s = renderer.pointsToPixels();
  int x0 = renderer.width(), y0 = renderer.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < renderer.height(); ++y) {
    for (int x = 0; x < renderer.width(); ++x) {
      if (renderer.pixel(x, y) == kBackground) continue;
      x0 = std::min(x0, x); x1 = std::max(x1, x);
      y0 = std::min(y0, y); y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  return {x0 / s, (renderer.height() - y1 - 1) / s, (x1 - x0 + 1) / s, (y1 - y0 + 1) / s};
}

}  // namespace drawing_test
