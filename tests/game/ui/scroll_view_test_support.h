#pragma once
// Shared by the scroll view and control button tests: a director set up
// like the game's (480 x 320 points on a 960 x 640 frame, so the scroll
// threshold is 3.5 points) running a scene, and a horizontal scroll view
// 480 x 100 over a 2400 x 100 container, with a delegate that counts its
// calls.

#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/my_scroll_view.h"
#include "game/ui/my_scroll_view_delegate.h"
#include "tests/engine/ui/ui_test_support.h"

namespace scroll_test {

using ui_test::events;
using ui_test::runFrames;

// A finger going down at `from`, moving in steps of one point to `to`
// (one event per step, as a finger reports), and lifting there.
inline void drag(engine::Vec2 from, engine::Vec2 to, int id = 1) {
  events().touchBegan(id, from);
  engine::Vec2 way = to - from;
  int steps = static_cast<int>(std::ceil(std::max(std::fabs(way.x), std::fabs(way.y))));
  for (int i = 1; i <= steps; ++i) events().touchMoved(id, from + way * (static_cast<float>(i) / steps));
  events().touchEnded(id, to);
}

struct CountingDelegate : MyScrollViewDelegate {
  void scrollViewDidScroll(MyScrollView*) override { ++scrolls; }
  void scrollViewDidZoom(MyScrollView*) override { ++zooms; }
  int scrolls = 0;
  int zooms = 0;
};

class ScrollViewTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    content = engine::Node::create();
    content->setContentSize({2400, 100});
    view = MyScrollView::create({480, 100}, content);
    view->setDirection(MyScrollView::HORIZONTAL);
    view->setContentSize(content->contentSize());
    view->setDelegate(&delegate);
    view->setPosition(0, 50);
    scene->addChild(view);
    runFrames(1);
  }
  // Runs frames until the content stops moving (or a few seconds pass).
  void settle() {
    for (int i = 0; i < 600; ++i) {
      engine::Vec2 before = view->getContentOffset();
      runFrames(1);
      if (view->getContentOffset() == before && !view->getContainer()->runningActionCount() &&
          !view->isScheduled("deaccelerateScrolling")) {
        return;
      }
    }
  }

  float offsetX() const { return view->getContentOffset().x; }

  engine::Node* content = nullptr;
  MyScrollView* view = nullptr;
  CountingDelegate delegate;
};

}  // namespace scroll_test
