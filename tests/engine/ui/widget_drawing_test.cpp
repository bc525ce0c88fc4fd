// What a loaded layout looks like on screen: pictures where their widgets
// are, the pressed picture while held, the loading bar's shown part and a
// clipping panel cutting off what lies outside it.

#include <gtest/gtest.h>

#include "engine/render/software_renderer.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/panel.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using namespace engine;
using render_test::near;

constexpr Color4B kGreen{0, 200, 0, 255}, kRed{200, 0, 0, 255}, kBlue{0, 0, 200, 255};
constexpr Color4B kCyan{0, 200, 200, 255}, kMagenta{255, 0, 255, 255}, kYellow{255, 255, 0, 255};

class WidgetDrawingTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = LayoutLoader::load("UI/sample.json");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
  }

  Color4B pixelAt(Vec2 point) {
    Director::instance().drawScene(renderer);
    return renderer.pixelAtPoint(point);
  }

  Widget* root = nullptr;
  SoftwareRenderer renderer{960, 640, 2};
};

TEST_F(WidgetDrawingTest, ButtonsShowTheirPictureAndThePressedOneWhileHeld) {
  EXPECT_TRUE(near(pixelAt({290, 120}), kGreen));
  EXPECT_TRUE(near(pixelAt({190, 120}), kBlue));
  ui_test::events().touchBegan(1, {290, 120});
  EXPECT_TRUE(near(pixelAt({290, 120}), kRed));
  ui_test::events().touchEnded(1, {290, 120});
  EXPECT_TRUE(near(pixelAt({290, 120}), kGreen));
}

TEST_F(WidgetDrawingTest, LoadingBarShowsOnlyItsPercentFromItsSide) {
  // The 50-point bar starts at x 240, centred on y 160; 40 % from the right.
  EXPECT_TRUE(near(pixelAt({280, 160}), kCyan));
  EXPECT_TRUE(near(pixelAt({250, 160}), kMagenta));  // the panel's picture behind
}

TEST_F(WidgetDrawingTest, ClippingPanelCutsOffChildrenOutsideIt) {
  Widget* title = root->findByTag(13);
  title->setPosition(100, 170);  // above the 160-point-high frame
  Vec2 titleOnScreen{240, 250};
  EXPECT_FALSE(near(pixelAt(titleOnScreen), kYellow));
  dynamic_cast<Panel*>(root->findByTag(10))->setClippingEnabled(false);
  EXPECT_TRUE(near(pixelAt(titleOnScreen), kYellow));
}

}  // namespace
