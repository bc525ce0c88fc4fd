// Frame animation on a sprite, stepped by the director's fixed frames.

#include "engine/actions/animate.h"

#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "render_test_support.h"

using namespace engine;

namespace {

// Plays a short animation on a sprite in a running scene and checks which picture shows after each
// game frame. The fixture cuts four frames from one strip: the first three form the animation and
// the fourth is what the sprite shows beforehand. Time moves only through the director's mainLoop,
// called with a fixed step, so the frame due at each step can be worked out exactly. The last test
// needs no clock and builds an animation from cached frame names.
constexpr float kFrame = 1.0f / 60;
// Six game frames per animation frame.
constexpr float kDelay = 0.1f;

class AnimateTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Texture* strip = render_test::blockTexture({"rgbw"}, 2);
    // The strip is 8x2 pixels, so frame i covers x from 2i to 2i + 2 and each frame has a colour
    // of its own.
    for (int i = 0; i < 4; ++i) frames_.push_back(SpriteFrame::create(strip, Rect(i * 2.0f, 0, 2, 2)));
    scene_ = Scene::create();
    Director::instance().runWithScene(scene_);
    sprite_ = Sprite::createWithSpriteFrame(original());
    scene_->addChild(sprite_);
  }

  SpriteFrame* original() const { return frames_[3].get(); }
  // Three frames of 0.1 s played twice last 0.6 s, which is 36 game frames.
  Animation* threeFramesTwice(bool restore) {
    Animation* animation = Animation::create({frames_[0].get(), frames_[1].get(), frames_[2].get()}, kDelay, 2);
    animation->setRestoreOriginalFrame(restore);
    return animation;
  }
  // Which of our frames the sprite shows (3 is the original).
  int shownFrame() const {
    for (size_t i = 0; i < frames_.size(); ++i) {
      if (sprite_->isFrameDisplayed(frames_[i].get())) return static_cast<int>(i);
    }
    // No known frame is shown; -1 matches no expected value, so the comparison fails.
    return -1;
  }

  std::vector<RefPtr<SpriteFrame>> frames_;
  Scene* scene_ = nullptr;
  Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, SwitchesFramesAtTheirTimesThenEndsAsAsked) {
  for (bool restore : {true, false}) {
    SCOPED_TRACE(restore ? "restoring" : "keeping the last frame");
    // Both rounds share one sprite, so each starts by putting the original frame back.
    sprite_->setSpriteFrame(original());
    Animate* animate = Animate::create(threeFramesTwice(restore));
    EXPECT_FLOAT_EQ(animate->duration(), 0.6f);
    sprite_->runAction(animate);
    std::vector<int> shown, expected;
    // Game frame n (from 1) steps the action to n/60 s: animation frame
    // n / 6, until frame 36 ends the run.
    for (int n = 1; n <= 40; ++n) {
      Director::instance().mainLoop(kFrame);
      shown.push_back(shownFrame());
      // For example, n = 5 gives frame 0, n = 6 frame 1, n = 18 frame 0 again and n = 35 frame 2.
      // The steps from 36 to 40 check that the final picture stays.
      expected.push_back(n < 36 ? (n / 6) % 3 : (restore ? 3 : 2));
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(sprite_->runningActionCount(), 0u);
  }
}

TEST_F(AnimateTest, StoppingEarlyRestoresTheOriginalFrame) {
  sprite_->runAction(Animate::create(threeFramesTwice(true)));
  // After eight steps the action is at 8 / 6 = 1, the second frame, so the restore that follows is
  // a visible change.
  for (int n = 1; n <= 8; ++n) Director::instance().mainLoop(kFrame);
  EXPECT_EQ(shownFrame(), 1);
  sprite_->stopAllActions();
  EXPECT_EQ(shownFrame(), 3);
}

TEST_F(AnimateTest, FramesByNameSkipMissingOnesWithALine) {
  SpriteFrameCache::instance().addSpriteFrame(frames_[0].get(), "walk_0");
  SpriteFrameCache::instance().addSpriteFrame(frames_[1].get(), "walk_1");
  render_test::LogCapture log;
  Animation* animation = Animation::createWithFrameNames({"walk_0", "walk_9", "walk_1"}, kDelay);
  ASSERT_EQ(animation->frames().size(), 2u);
  // The missing name leaves no gap: walk_1 moves up to index 1.
  EXPECT_EQ(animation->frames()[1].get(), frames_[1].get());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"missing sprite frame: walk_9"});
}

}  // namespace
