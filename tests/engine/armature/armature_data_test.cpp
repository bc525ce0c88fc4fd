/*
 * Checks how armature files become bone, display and movement data, and how the manager keeps
 * track of what is loaded. Files are registered and removed by path, while armatures are looked up
 * by the name inside them, so two files may offer the same name. Most tests go through the one
 * shared manager; the defaults test calls the parser directly and registers nothing. Several tests
 * expect an exact number of loaded files, so data left in the manager by an earlier test would
 * break them. A load that fails must log a single line and leave the manager unchanged.
 */
#include "engine/assets/armature_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "armature_test_support.h"
#include "engine/assets/sprite_frame.h"
#include "engine/render/armature.h"

namespace engine::testing {
namespace {

using ArmatureDataTest = ArmatureTest;

ArmatureDataManager& manager() { return ArmatureDataManager::instance(); }

// The expected numbers mirror the hero fixture file, so a change to that file has to be matched
// here. Bones are checked by position because their order in the file is kept.
TEST_F(ArmatureDataTest, ReadsBonesDisplaysAndMovementsOfTheFixture) {
  LogCapture log;
  ASSERT_TRUE(manager().addArmatureFile(kHeroFile));
  // A good file loads without a word, so a new warning in the loader shows up here.
  EXPECT_TRUE(log.lines().empty());
  std::shared_ptr<const ArmatureData> hero = manager().armature("hero");
  ASSERT_TRUE(hero);

  ASSERT_EQ(hero->bones.size(), 3u);
  const BoneData& body = hero->bones[0];
  EXPECT_EQ(body.parent, "");
  // An index into the bone's displays, with -1 for showing nothing.
  EXPECT_EQ(body.display, 0);
  ASSERT_EQ(body.displays.size(), 2u);
  EXPECT_EQ(body.displays[1].kind, DisplayData::Kind::Frame);
  EXPECT_EQ(body.displays[1].name, "hero_green.png");
  EXPECT_EQ(body.rest.scaleX, 1);
  EXPECT_EQ(body.rest.opacity, 255);
  const BoneData& arm = hero->bones[1];
  EXPECT_EQ(arm.parent, "body");
  EXPECT_EQ(arm.rest.x, 10);
  EXPECT_EQ(arm.rest.y, 5);
  EXPECT_EQ(arm.z, 1);
  const BoneData& hat = hero->bones[2];
  // The hat does have a display; -1 means that it starts out hidden, not that the list is empty.
  EXPECT_EQ(hat.display, -1);
  EXPECT_EQ(hat.rest.opacity, 128);
  EXPECT_EQ(hat.displays[0].kind, DisplayData::Kind::Image);
  EXPECT_EQ(hat.displays[0].name, "armature/hat.png");

  ASSERT_EQ(hero->movements.size(), 3u);
  const MovementData* walk = hero->movement("walk");
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->frames, 12);
  EXPECT_EQ(walk->frameRate, 24);
  EXPECT_TRUE(walk->loop);
  // Frames over frame rate: 12 / 24 = 0.5 s.
  EXPECT_DOUBLE_EQ(walk->durationSeconds(), 0.5);
  const std::vector<BoneKeyframe>& walkBody = walk->boneKeyframes.at("body");
  ASSERT_EQ(walkBody.size(), 2u);
  EXPECT_EQ(walkBody[1].frame, 12);
  EXPECT_EQ(walkBody[1].pose.x, 24);
  EXPECT_EQ(walkBody[1].pose.y, 0);  // left out: the rest value
  EXPECT_TRUE(walkBody[1].tween);
  // No value means that the keyframe says nothing about the display, which differs from -1, a
  // request to show none.
  EXPECT_FALSE(walkBody[1].display.has_value());

  const MovementData* wave = hero->movement("wave");
  ASSERT_TRUE(wave);
  EXPECT_FALSE(wave->loop);
  EXPECT_EQ(wave->durationTo, 4);
  EXPECT_FALSE(wave->boneKeyframes.at("arm")[1].tween);
  EXPECT_EQ(wave->boneKeyframes.at("arm")[1].pose.rotation, 90);
  EXPECT_EQ(wave->boneKeyframes.at("arm")[1].pose.x, 10);  // the arm's rest x
  EXPECT_EQ(wave->boneKeyframes.at("body")[1].display, 1);
  // A bone that the movement does not mention gets no entry at all, so code reading this map must
  // check before calling at().
  EXPECT_EQ(wave->boneKeyframes.count("hat"), 0u);

  const MovementData* blink = hero->movement("blink");
  ASSERT_TRUE(blink);
  // A movement's own rate takes precedence over the 24 that walk runs at: at 60 a second, 0.25 s
  // is 15 frames.
  EXPECT_EQ(blink->frameRate, 60);
  EXPECT_DOUBLE_EQ(blink->durationSeconds(), 0.25);
  EXPECT_EQ(blink->boneKeyframes.at("hat")[1].pose.opacity, 128);

  std::shared_ptr<const ArmatureData> boxed = manager().armature("boxed");
  ASSERT_TRUE(boxed);
  ASSERT_TRUE(boxed->size.has_value());
  EXPECT_EQ(*boxed->size, Size(100, 50));
  EXPECT_EQ(boxed->anchor, Vec2(0.25f, 0));
  // The size is optional, and its absence is kept as such instead of being turned into a zero
  // size.
  EXPECT_FALSE(hero->size.has_value());

  // The file's sprite sheet went into the frame cache.
  EXPECT_TRUE(SpriteFrameCache::instance().hasSpriteFrame("hero_blue.png"));
}

TEST_F(ArmatureDataTest, OptionalMembersTakeDefaultsAndUnknownOnesAreIgnored) {
  // Parses from text without touching the manager. "editor" and "note" are the unknown members;
  // nearly every optional one is left out.
  auto file = parseArmatureFile(
      R"({"editor": {"saved": "yesterday"},
          "armatures": [{"name": "a", "bones": [{"name": "b", "note": 1}],
                         "movements": [{"name": "m", "frames": 3, "bones": {"b": [{"frame": 1}]}}]}]})",
      "minimal.ExportJson");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->frameRate, 24);
  EXPECT_TRUE(file->sheets.empty());
  const ArmatureData& a = file->armatures.at(0);
  EXPECT_FALSE(a.size.has_value());
  EXPECT_EQ(a.anchor, Vec2(0.5f, 0.5f));
  EXPECT_EQ(a.bones.at(0).display, -1);  // no displays: nothing shown
  const MovementData& m = a.movements.at(0);
  EXPECT_FALSE(m.loop);
  EXPECT_EQ(m.durationTo, 0);
  // The movement names no rate, so it ends up with the file's, which is itself the default 24.
  EXPECT_EQ(m.frameRate, 24);
}

struct BrokenFile {
  const char* text;
  // Matched as a substring, so a row may give just the telling part of the message, often with the
  // path to the bad member.
  const char* complaint;  // part of the log line
};

TEST_F(ArmatureDataTest, BrokenFilesLogOneLineNamingTheFileAndLoadNothing) {
  // The rows go roughly from the outside in: JSON syntax, top level, armature, bone, display,
  // movement, keyframe. Some pin down limits. A parent must be listed before its child, so "c"
  // naming the later "b" fails. With one display the valid choices are -1 and 0, so 2 fails. A
  // keyframe may sit on the movement's last frame, as walk's does at 12 of 12, but frame 5 of 4 is
  // out of range.
  const std::vector<BrokenFile> cases = {
      {"", "broken JSON"},
      {R"({"armatures": [)", "broken JSON"},
      {"[1, 2]", "the top level: expected an object"},
      {R"({"version": 1})", "missing 'armatures'"},
      {R"({"version": 2, "armatures": []})", "version 2 is not supported"},
      {R"({"frameRate": 0, "armatures": []})", "frameRate: must be above 0 and at most 1000"},
      {R"({"armatures": [{"name": "a", "bones": [], "movements": [{"name": "m", "frames": 2, "frameRate": 5000}]}]})",
       "armatures[0].movements[0].frameRate: must be above 0"},
      {R"({"armatures": {}})", "armatures: expected an array"},
      {R"({"armatures": [{"bones": []}]})", "armatures[0]: missing 'name'"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b", "x": "ten"}]}]})",
       "armatures[0].bones[0].x: expected a number"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b", "z": 1.5}]}]})",
       "armatures[0].bones[0].z: expected an integer"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b", "opacity": 300}]}]})",
       "opacity: must be between 0 and 255"},
      {R"({"armatures": [{"name": "a", "size": [10], "bones": []}]})",
       "armatures[0].size: expected an array of two numbers"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "c", "parent": "b"}, {"name": "b"}]}]})",
       "'b' is not a bone listed before this one"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b"}, {"name": "b"}]}]})", "duplicate bone 'b'"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b", "displays": [{"frame": "x.png"}], "display": 2}]}]})",
       "display 2 is not -1 or one of the bone's 1 displays"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b", "displays": [{"frame": "x.png", "image": "y.png"}]}]}]})",
       "exactly one of 'frame' or 'image'"},
      {R"({"armatures": [{"name": "a", "bones": [], "movements": [{"name": "m"}]}]})",
       "armatures[0].movements[0]: missing 'frames'"},
      {R"({"armatures": [{"name": "a", "bones": [], "movements": [{"name": "m", "frames": 2, "loop": "yes"}]}]})",
       "armatures[0].movements[0].loop: expected true or false"},
      {R"({"armatures": [{"name": "a", "bones": [], "movements": [{"name": "m", "frames": 2, "bones": {"ghost": []}}]}]})",
       "no bone named 'ghost'"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b"}], "movements": [{"name": "m", "frames": 4,
           "bones": {"b": [{"frame": 3}, {"frame": 1}]}}]}]})",
       "armatures[0].movements[0].bones.b[1].frame: keyframes must be in increasing frame order"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b"}], "movements": [{"name": "m", "frames": 4,
           "bones": {"b": [{"frame": 5}]}}]}]})",
       "must be between 0 and the movement's 4 frames"},
      {R"({"armatures": [{"name": "a", "bones": [{"name": "b"}], "movements": [{"name": "m", "frames": 4,
           "bones": {"b": [{"x": 1}]}}]}]})",
       "bones.b[0]: missing 'frame'"},
      {R"({"armatures": [{"name": "a", "bones": []}, {"name": "a", "bones": []}]})", "duplicate armature 'a'"},
  };
  TempDir dir;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    // The index gives each case its own path, so the checks on this path below can't be answered
    // by an earlier case.
    std::string path = dir.file("broken" + std::to_string(i) + ".ExportJson", cases[i].text);
    // Created anew on each pass, after the file is written, so the count of one line covers this
    // load alone.
    LogCapture log;
    EXPECT_FALSE(manager().addArmatureFile(path));
    std::vector<std::string> lines = log.lines();
    // Stops the test here if nothing was logged, since the next checks read the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(cases[i].complaint), std::string::npos) << lines[0];
    EXPECT_FALSE(manager().isFileLoaded(path));
    EXPECT_EQ(manager().fileCount(), 0u);
    // Many rows call their armature "a". In the duplicate row the first "a" is fine by itself, yet
    // it must not be registered either: a file loads whole or not at all.
    EXPECT_FALSE(manager().armature("a"));
  }
}

// A file that can't be found is reported like a broken one, with one line that gives the path as
// it was passed in.
TEST_F(ArmatureDataTest, MissingFileLogsOneLine) {
  LogCapture log;
  EXPECT_FALSE(manager().addArmatureFile("armature/nowhere.ExportJson"));
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("missing"), std::string::npos);
  EXPECT_NE(lines[0].find("armature/nowhere.ExportJson"), std::string::npos);
  EXPECT_EQ(manager().fileCount(), 0u);
}

// The second add succeeds without loading another copy, and adds are not counted: one removal is
// enough to drop the file after two of them.
TEST_F(ArmatureDataTest, AddingTwiceKeepsOneCopyAndRemovingFreesIt) {
  ASSERT_TRUE(manager().addArmatureFile(kHeroFile));
  ASSERT_TRUE(manager().addArmatureFile(kHeroFile));
  EXPECT_EQ(manager().fileCount(), 1u);
  // Made while the data is still loaded, to check below that a living armature does not depend on
  // the manager keeping its file.
  RefPtr<Armature> before = Armature::create("hero");

  manager().removeArmatureFile(kHeroFile);
  EXPECT_FALSE(manager().isFileLoaded(kHeroFile));
  EXPECT_EQ(manager().fileCount(), 0u);
  EXPECT_FALSE(manager().armature("hero"));
  {
    // The inner scope limits the capture to the one create call, so the single line must come from
    // the unknown name.
    LogCapture log;
    // An unknown name gives an empty armature instead of null, so callers can go on using the
    // result without a null check.
    EXPECT_TRUE(Armature::create("hero")->isEmpty());
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // An armature made before the removal still has its bones and movements.
  EXPECT_EQ(before->boneCount(), 3u);
  // Playing needs the movement data as well as the bones, so both have to survive the removal.
  EXPECT_TRUE(before->animation().play("walk"));
}

// Both files define "hero", and the second has no bones, which makes it easy to tell which one
// answers.
TEST_F(ArmatureDataTest, TheFileAddedLastWinsANameAndRemovingItUncoversTheFirst) {
  TempDir dir;
  std::string other = dir.file("other.ExportJson", R"({"armatures": [{"name": "hero", "bones": []}]})");
  ASSERT_TRUE(manager().addArmatureFile(kHeroFile));
  ASSERT_TRUE(manager().addArmatureFile(other));
  EXPECT_TRUE(manager().armature("hero")->bones.empty());
  manager().removeArmatureFile(other);
  // Back to the fixture's three bones without loading it again: the earlier file was covered up,
  // not replaced.
  EXPECT_EQ(manager().armature("hero")->bones.size(), 3u);
}

}  // namespace
}  // namespace engine::testing
