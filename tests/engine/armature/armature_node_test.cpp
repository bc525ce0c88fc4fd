/*
 * Checks playback, posing, drawing and sizing of armatures built from the hero file, against the
 * real director, scene and renderer. Most tests add a hero to the running scene, start a movement
 * and step the main loop, then compare frames, poses or recorded events. Playing a movement
 * reports its start inside the call, while completions and loops arrive during later main loop
 * steps, in the order the shared event list keeps. The drawing tests change displays directly and
 * read pixels back from a software renderer, with no time passing.
 */
#include "engine/render/armature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "armature_test_support.h"
#include "engine/assets/texture.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"

namespace engine::testing {
namespace {

using ArmatureNodeTest = ArmatureTest;

// An unknown name still yields a usable, empty node rather than null. The file is loaded before
// the log capture begins, so the single expected line can only come from the create call.
TEST_F(ArmatureNodeTest, UnknownNameGivesAnEmptyArmatureAndOneLogLine) {
  ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFile(kHeroFile));
  LogCapture log;
  Armature* armature = Armature::create("villain");
  ASSERT_TRUE(armature);
  EXPECT_TRUE(armature->isEmpty());
  EXPECT_EQ(armature->boneCount(), 0u);
  EXPECT_EQ(armature->contentSize(), Size());
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("villain"), std::string::npos);
}

TEST_F(ArmatureNodeTest, TheNodeIsNamedAfterItsArmatureAndBonesFormAHierarchy) {
  Armature* hero = addHero();
  EXPECT_EQ(hero->name(), "hero");
  EXPECT_EQ(hero->armatureName(), "hero");
  ASSERT_TRUE(hero->bone("arm"));
  EXPECT_EQ(hero->bone("arm")->parentBone(), hero->bone("body"));
  EXPECT_EQ(hero->bone("body")->parentBone(), nullptr);
  EXPECT_EQ(hero->bone("ghost"), nullptr);
}

// A failed play returns false and leaves the running movement untouched, so a caller need not
// restart it.
TEST_F(ArmatureNodeTest, UnknownMovementLogsOneLineAndKeepsTheCurrentOne) {
  Armature* hero = addHero();
  ASSERT_TRUE(hero->animation().play("walk"));
  LogCapture log;
  EXPECT_FALSE(hero->animation().play("fly"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(hero->animation().currentMovementName(), "walk");
  EXPECT_TRUE(hero->animation().isPlaying());
}

// The step counts follow from length over rate: 12 frames at 24 fps take 0.5 s, or 4 steps, and 15
// frames at 60 fps take 0.25 s, or 2 steps.
struct OneShot {
  const char* movement;
  int stepsToComplete;  // of 1/8 s
};

TEST_F(ArmatureNodeTest, MovementStartsAtPlayAndCompletesAfterItsFramesAtItsFrameRate) {
  // wave: 12 frames at the file's 24 fps; blink: 15 frames at its own 60 fps.
  for (OneShot c : {OneShot{"wave", 4}, OneShot{"blink", 2}}) {
    SCOPED_TRACE(c.movement);
    events.clear();
    Armature* hero = addHero();
    recordEvents(hero);
    ASSERT_TRUE(hero->animation().play(c.movement));
    EXPECT_EQ(events, (Events{{kMovementStart, c.movement}}));
    // Stops one step short of the end, so an early completion would show up as a second event.
    advance(kStep * (c.stepsToComplete - 1));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(hero->animation().isPlaying());
    advance(kStep);
    EXPECT_EQ(events, (Events{{kMovementStart, c.movement}, {kMovementComplete, c.movement}}));
    EXPECT_FALSE(hero->animation().isPlaying());
    // A finished movement rests on its full frame count, 12 for wave, and does not go back to 0.
    EXPECT_FLOAT_EQ(hero->animation().currentFrame(),
                    static_cast<float>(hero->data()->movement(c.movement)->frames));
    // A further second of updates must not report the completion again.
    advance(1);
    EXPECT_EQ(events.size(), 2u);
    hero->removeFromParent();
  }
}

// Event types are written as numbers here: 0 is a start, 1 a completion and 2 the end of a loop. A
// loop value of -1 leaves the choice to the file, while 0 and 1 override it.
struct LoopCase {
  const char* movement;
  int loop;  // as play takes it
  Events expected;
};

TEST_F(ArmatureNodeTest, LoopingMovementReportsEveryLoop) {
  // Both movements last 0.5 s; 1.25 s covers two whole rounds.
  const std::vector<LoopCase> cases = {
      {"walk", -1, {{0, "walk"}, {2, "walk"}, {2, "walk"}}},  // loops by the file
      {"wave", 1, {{0, "wave"}, {2, "wave"}, {2, "wave"}}},   // looped by the caller
      {"walk", 0, {{0, "walk"}, {1, "walk"}}},                // played once by the caller
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(std::string(c.movement) + " loop " + std::to_string(c.loop));
    events.clear();
    Armature* hero = addHero();
    recordEvents(hero);
    ASSERT_TRUE(hero->animation().play(c.movement, -1, c.loop));
    advance(1.25f);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(hero->animation().isPlaying(), c.loop != 0);
    // Without this, a looping armature from one case would stay in the scene and add its events to
    // the next case's list.
    hero->removeFromParent();
  }
}

// Uses single long main loop calls so that the end of a round falls inside a frame. After 0.75 s
// of a 0.5 s movement, 0.25 s is left over, which is frame 6 at 24 fps. Resetting to 0 at the loop
// would lose that remainder. One more second is exactly two rounds, so the frame is 6 again and
// two more loop events appear.
TEST_F(ArmatureNodeTest, LoopKeepsTheTimePastItsEnd) {
  Armature* hero = addHero();
  recordEvents(hero);
  hero->animation().play("walk");
  Director::instance().mainLoop(0.375f);
  Director::instance().mainLoop(0.375f);  // 0.25 s into the second round
  EXPECT_FLOAT_EQ(hero->animation().currentFrame(), 6);
  EXPECT_FLOAT_EQ(hero->bone("body")->pose().x, 12);
  Director::instance().mainLoop(1.0f);  // two more rounds in one long frame
  EXPECT_EQ(events, (Events{{0, "walk"}, {2, "walk"}, {2, "walk"}, {2, "walk"}}));
  EXPECT_FLOAT_EQ(hero->animation().currentFrame(), 6);
}

// The callback re-enters the animation while it is reporting the completion, so the update must
// not overwrite the new movement's state afterwards. The start of walk is recorded from inside
// that nested call, hence its place right after wave's completion. Wave ends exactly on a step, so
// walk begins at frame 0 with no time carried over.
TEST_F(ArmatureNodeTest, CompleteCallbackCanPlayTheNextMovement) {
  Armature* hero = addHero();
  hero->animation().setMovementEventCallback([this](Armature* armature, int type, const std::string& name) {
    events.emplace_back(type, name);
    if (type == kMovementComplete) armature->animation().play("walk");
  });
  hero->animation().play("wave");
  advance(0.5f);
  EXPECT_EQ(events, (Events{{0, "wave"}, {1, "wave"}, {0, "walk"}}));
  EXPECT_EQ(hero->animation().currentMovementName(), "walk");
  EXPECT_TRUE(hero->animation().isPlaying());
  EXPECT_FLOAT_EQ(hero->animation().currentFrame(), 0);
  advance(0.5f);
  EXPECT_EQ(events.back(), (std::pair<int, std::string>{2, "walk"}));
}

// One frame of 1.25 s spans two loop ends, but stopping in the first callback must suppress the
// second. The playing state therefore has to be looked at again after each report.
TEST_F(ArmatureNodeTest, LoopCallbackCanStopTheMovement) {
  Armature* hero = addHero();
  hero->animation().setMovementEventCallback([this](Armature* armature, int type, const std::string& name) {
    events.emplace_back(type, name);
    if (type == kMovementLoopComplete) armature->animation().stop();
  });
  hero->animation().play("walk");
  Director::instance().mainLoop(1.25f);  // two and a half rounds in one frame
  EXPECT_EQ(events, (Events{{0, "walk"}, {2, "walk"}}));
  EXPECT_FALSE(hero->animation().isPlaying());
}

// Removal drops the scene's reference while the armature's own update is still running, so the
// update must cope with losing its node in the callback. The hero pointer may dangle after the
// advance, which is why only the scene's child count is checked. Half a second is enough for both
// cases: blink completes at 0.25 s and walk loops at 0.5 s.
TEST_F(ArmatureNodeTest, EventCallbackCanRemoveTheArmature) {
  struct RemoveCase {
    const char* movement;
    int removeOn;
  };
  for (RemoveCase c : {RemoveCase{"blink", kMovementComplete}, RemoveCase{"walk", kMovementLoopComplete}}) {
    SCOPED_TRACE(c.movement);
    Armature* hero = addHero();
    Director::instance().mainLoop(kStep);  // the scene is now the only owner
    hero->animation().setMovementEventCallback([c](Armature* armature, int type, const std::string&) {
      if (type == c.removeOn) armature->removeFromParent(true);
    });
    hero->animation().play(c.movement);
    advance(0.5f);
    EXPECT_EQ(scene()->childCount(), 0u);
  }
}

// Frames passed while paused are not caught up on resume: 0.25 s gives frame 6, and 0.125 s after
// resuming adds 3 to reach 9. Stopping keeps the frame and the movement name, and reports no
// completion.
TEST_F(ArmatureNodeTest, PauseAndStopFreezeTheMovement) {
  Armature* hero = addHero();
  recordEvents(hero);
  ArmatureAnimation& animation = hero->animation();
  animation.play("walk");
  advance(0.25f);
  animation.pause();
  EXPECT_FALSE(animation.isPlaying());
  advance(1);
  EXPECT_FLOAT_EQ(animation.currentFrame(), 6);
  EXPECT_FLOAT_EQ(hero->bone("body")->pose().x, 12);
  animation.resume();
  advance(0.125f);
  EXPECT_FLOAT_EQ(animation.currentFrame(), 9);
  animation.stop();
  EXPECT_FALSE(animation.isPlaying());
  advance(1);
  EXPECT_FLOAT_EQ(animation.currentFrame(), 9);
  EXPECT_EQ(events, (Events{{0, "walk"}}));
  EXPECT_EQ(animation.currentMovementName(), "walk");
}

TEST_F(ArmatureNodeTest, ArmatureOutsideARunningSceneDoesNotAdvance) {
  ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFile(kHeroFile));
  // No parent owns this armature, so the strong reference keeps it alive while the main loop runs.
  RefPtr<Armature> hero = Armature::create("hero");
  hero->animation().play("walk");
  advance(0.25f);
  EXPECT_FLOAT_EQ(hero->animation().currentFrame(), 0);
}

struct PoseCase {
  const char* movement;
  float seconds;
  const char* bone;
  BonePose expected;
};

// Each case starts with a new hero, so no pose carries over from the case before. Frame positions
// may be fractional: blink at 0.125 s stands at frame 7.5 of 15, which puts the hat's opacity at
// 64.
TEST_F(ArmatureNodeTest, BonesFollowTheirKeyframes) {
  const std::vector<PoseCase> cases = {
      {"walk", 0.25f, "body", {12, 0, 1, 1, 0, 255}},    // halfway from x 0 to 24
      {"walk", 0.375f, "body", {18, 0, 1, 1, 0, 255}},   // three quarters
      {"walk", 0.625f, "body", {6, 0, 1, 1, 0, 255}},    // a quarter into the second loop
      {"wave", 0.125f, "arm", {10, 5, 1, 1, 45, 255}},   // frame 3: rotating towards 90
      {"wave", 0.375f, "arm", {10, 5, 1, 1, 90, 255}},   // frame 9: held, no tween after frame 6
      {"wave", 0.125f, "body", {0, 2, 1, 1, 0, 255}},    // y towards the keyframe's 4
      {"wave", 0.375f, "body", {0, 4, 1, 1, 0, 255}},    // after the last keyframe
      {"wave", 0.375f, "hat", {0, 20, 1, 1, 0, 128}},    // no keyframes: the rest pose
      {"blink", 0.125f, "hat", {0, 20, 1, 1, 0, 64}},    // opacity halfway from 0 to 128
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(std::string(c.movement) + " " + c.bone + " at " + std::to_string(c.seconds));
    Armature* hero = addHero();
    hero->animation().play(c.movement);
    advance(c.seconds);
    const BonePose& pose = hero->bone(c.bone)->pose();
    EXPECT_NEAR(pose.x, c.expected.x, 1e-4);
    EXPECT_NEAR(pose.y, c.expected.y, 1e-4);
    EXPECT_NEAR(pose.rotation, c.expected.rotation, 1e-4);
    EXPECT_NEAR(pose.opacity, c.expected.opacity, 1e-4);
    hero->removeFromParent();
  }
}

// The result is in the armature's own space, so the node's position of (240, 160) does not appear
// in it.
TEST_F(ArmatureNodeTest, ChildBonesMoveWithTheirParent) {
  Armature* hero = addHero();
  hero->animation().play("walk");
  advance(0.25f);
  NullRenderer renderer;
  Director::instance().drawScene(renderer);  // bone transforms are brought up to date for drawing
  Vec2 armOrigin = hero->bone("arm")->toSkeleton().apply({0, 0});
  EXPECT_NEAR(armOrigin.x, 22, 1e-4);  // the body's 12 plus the arm's own 10
  EXPECT_NEAR(armOrigin.y, 5, 1e-4);
}

// A keyframe sets the display only when playback reaches it, not on every update, so a choice made
// by the game lasts until the next keyframe that names one. Starting a movement applies frame 0 at
// once. The 0.75 s of walk passes a loop end, showing that going round again does not disturb the
// choice either.
TEST_F(ArmatureNodeTest, KeyframesSwitchDisplaysAndOtherwiseKeepTheGamesChoice) {
  Armature* hero = addHero();
  Bone* body = hero->bone("body");
  body->changeDisplayByIndex(1);
  hero->animation().play("wave");  // its frame 0 names display 0
  EXPECT_EQ(body->displayIndex(), 0);
  body->changeDisplayByIndex(-1);
  advance(0.125f);                 // frame 3: still under frame 0's keyframe
  EXPECT_EQ(body->displayIndex(), -1);
  advance(0.125f);                 // frame 6 names display 1
  EXPECT_EQ(body->displayIndex(), 1);

  hero->animation().play("walk");  // names no display
  body->changeDisplayByIndex(0);
  advance(0.75f);
  EXPECT_EQ(body->displayIndex(), 0);
}

class ArmatureDrawingTest : public ArmatureTest {
 protected:
  // Redraws the whole scene before reading, so a display change is visible to the next probe
  // without a main loop step.
  Color4B at(Vec2 point) {
    Director::instance().drawScene(renderer);
    return renderer.pixelAtPoint(point);
  }
  static Sprite* solidSprite(Color4B c) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return Sprite::createWithTexture(Texture::createWithPixels(8, 8, rgba));
  }

  SoftwareRenderer renderer{480, 320, 1};
  static constexpr Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
      kBlue{0, 0, 255, 255}, kPurple{128, 0, 128, 255}, kYellow{255, 255, 0, 255};
};

TEST_F(ArmatureDrawingTest, DisplaysDecideWhatEachBoneDraws) {
  Armature* hero = addHero();  // origin at (240, 160)
  Bone* body = hero->bone("body");
  Bone* hat = hero->bone("hat");
  // Each point is the armature's origin plus the bone's rest offset: (10, 5) for the arm and (0,
  // 20) for the hat.
  const Vec2 bodyPoint{240, 160}, armPoint{250, 165}, hatPoint{240, 180};
  EXPECT_EQ(at(bodyPoint), kRed);
  EXPECT_EQ(at(armPoint), kBlue);
  EXPECT_EQ(at(hatPoint), kBlack);  // hidden at rest

  body->changeDisplayByIndex(1);
  EXPECT_EQ(at(bodyPoint), kGreen);

  // A skin replacing the display the bone shows, as the title screen does.
  body->addDisplay(solidSprite(kPurple), body->displayIndex());
  EXPECT_EQ(at(bodyPoint), kPurple);
  // Adding at an index already in use replaces that slot, so the count stays at 2. Adding at index
  // 4 below then makes slots 2 and 3 empty and the count 5.
  EXPECT_EQ(body->displayCount(), 2u);

  body->changeDisplayByIndex(-1);
  EXPECT_EQ(at(bodyPoint), kBlack);
  EXPECT_EQ(body->currentDisplay(), nullptr);

  // A display added past the end leaves empty slots, which show nothing.
  body->addDisplay(DisplayData{DisplayData::Kind::Image, "armature/hat.png"}, 4);
  EXPECT_EQ(body->displayCount(), 5u);
  body->changeDisplayByIndex(4);
  EXPECT_EQ(at(bodyPoint), kYellow);
  body->changeDisplayByIndex(3);
  EXPECT_EQ(at(bodyPoint), kBlack);

  // The hat's image at the bone's half opacity, over the black background.
  hat->changeDisplayByIndex(0);
  // Opacity 128 of 255 scales the yellow's 255 to about 128 over black; the tolerance of 2 allows
  // for rounding in the blend.
  Color4B halfYellow = at(hatPoint);
  EXPECT_NEAR(halfYellow.r, 128, 2);
  EXPECT_NEAR(halfYellow.g, 128, 2);
  EXPECT_EQ(halfYellow.b, 0);
}

TEST_F(ArmatureDrawingTest, ContentBoxComesFromTheDisplaysOrFromTheFile) {
  // hero: the body's 8 x 8 picture round the origin and the arm's at (10, 5).
  Armature* hero = addHero("hero", {100, 100});
  // The body covers -4 to 4 on both axes and the arm 6 to 14 by 1 to 9, so together they span 18
  // by 13 from (-4, -4). The hidden hat, 20 up, does not count.
  EXPECT_EQ(hero->contentSize(), Size(18, 13));
  EXPECT_EQ(hero->boundingBox(), Rect(96, 96, 18, 13));

  // boxed: 100 x 50 with its origin a quarter along the bottom edge.
  Armature* boxed = addHero("boxed", {200, 100});
  EXPECT_EQ(boxed->contentSize(), Size(100, 50));
  EXPECT_EQ(boxed->anchorPoint(), Vec2(0.25f, 0));
  // The left edge is 200 less a quarter of 100, which is 175; the bottom edge stays at 100.
  EXPECT_EQ(boxed->boundingBox(), Rect(175, 100, 100, 50));
  EXPECT_EQ(at({200, 101}), kGreen);  // the plate is drawn round the origin
  EXPECT_EQ(at({200, 95}), kBlack);
}

}  // namespace
}  // namespace engine::testing
