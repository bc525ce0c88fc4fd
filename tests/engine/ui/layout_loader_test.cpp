// Layout files: every widget type built with its properties, widgets found
// by tag and by name at any depth, and malformed files refused with one
// log line naming the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_widget.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using namespace engine;
using ui_test::UiTest;

using LayoutLoaderTest = UiTest;

TEST_F(LayoutLoaderTest, BuildsEveryWidgetTypeWithItsProperties) {
  Widget* root = LayoutLoader::load("UI/sample.json");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), 1);
  EXPECT_EQ(root->contentSize(), Size(480, 320));
  EXPECT_TRUE(root->isTouchEnabled());

  // The cast gives null both for a missing widget and for one of another type, so the single
  // ASSERT after each lookup covers both cases.
  auto* frame = dynamic_cast<Panel*>(root->findByTag(10));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->position(), Vec2(140, 80));
  EXPECT_EQ(frame->anchorPoint(), Vec2(0, 0));  // panels default to their corner
  EXPECT_EQ(frame->localZOrder(), 2);
  ASSERT_TRUE(frame->backgroundColor().has_value());
  EXPECT_EQ(*frame->backgroundColor(), (Color4B{0, 0, 0, 128}));
  EXPECT_TRUE(frame->isClippingEnabled());
  EXPECT_FALSE(frame->isTouchEnabled());

  auto* yes = dynamic_cast<Button*>(root->findByTag(11));
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->contentSize(), Size(20, 10));  // the normal picture's size in points
  EXPECT_EQ(yes->anchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_TRUE(yes->isTouchEnabled());  // buttons default to touch on
  // The extra pictures are present from the start and switched by visibility, so the pressed one
  // must exist and be hidden while the button is idle.
  ASSERT_NE(yes->pressedPicture(), nullptr);
  ASSERT_NE(yes->disabledPicture(), nullptr);
  EXPECT_TRUE(yes->normalPicture()->isVisible());
  EXPECT_FALSE(yes->pressedPicture()->isVisible());

  auto* title = dynamic_cast<ImageView*>(root->findByTag(13));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->contentSize(), Size(30, 8));

  auto* counters = dynamic_cast<Panel*>(root->findByTag(14));
  ASSERT_NE(counters, nullptr);
  ASSERT_NE(counters->backgroundImage(), nullptr);
  // The 8 x 8 point picture is stretched over the 180 x 40 panel.
  EXPECT_FLOAT_EQ(counters->backgroundImage()->scaleX(), 180.0f / 8);
  // The factors are 22.5 across and 5 up, so the picture fills the panel without keeping its
  // proportions.
  EXPECT_FLOAT_EQ(counters->backgroundImage()->scaleY(), 40.0f / 8);

  auto* count = dynamic_cast<AtlasLabel*>(root->findByTag(15));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->string(), "12");

  auto* bar = dynamic_cast<LoadingBar*>(root->findByTag(16));
  ASSERT_NE(bar, nullptr);
  // The 40 percent decides the rectangle checked below: 50 * 0.4 = 20 points wide, starting at x =
  // 50 - 20 = 30.
  EXPECT_FLOAT_EQ(bar->percent(), 40);
  EXPECT_EQ(bar->direction(), BarDirection::FromRight);
  EXPECT_EQ(bar->anchorPoint(), Vec2(0, 0.5f));
  // Filling from the right: the right 40 % of the 50-point bar shows.
  EXPECT_EQ(bar->shownRect(), Rect(30, 0, 20, 5));

  auto* message = dynamic_cast<TextWidget*>(root->findByTag(17));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->string(), "Hello");
  EXPECT_EQ(message->textColor(), (Color3B{80, 180, 255}));
  // A hidden widget is still found by its tag; the search does not skip it.
  EXPECT_FALSE(message->isVisible());

  auto* flag = dynamic_cast<ImageView*>(root->findByTag(20));
  ASSERT_NE(flag, nullptr);
  // Scaling leaves the content size alone: it stays 10 x 4 although the widget is scaled by 2 and
  // 0.5.
  EXPECT_EQ(flag->contentSize(), Size(10, 4));  // the frame's size
  EXPECT_FLOAT_EQ(flag->scaleX(), 2);
  EXPECT_FLOAT_EQ(flag->scaleY(), 0.5f);
  EXPECT_FLOAT_EQ(flag->rotation(), 30);
  EXPECT_EQ(flag->opacity(), 200);
}

TEST_F(LayoutLoaderTest, FindsWidgetsByTagAndNameAtAnyDepth) {
  Widget* root = LayoutLoader::load("UI/sample.json");
  ASSERT_NE(root, nullptr);
  struct Case {
    int tag;
    const char* name;
  };
  // Each pair must belong to one widget, because the loop compares the pointers found by tag and
  // by name.
  for (Case c : {Case{10, "frame"}, Case{12, "no"}, Case{14, "counters"}, Case{16, "bar"}, Case{17, "message"},
                 Case{20, "flag"}}) {
    Widget* byTag = root->findByTag(c.tag);
    ASSERT_NE(byTag, nullptr) << c.tag;
    EXPECT_EQ(byTag->name(), c.name);
    EXPECT_EQ(root->findByName(c.name), byTag) << c.name;
  }
  // Searches start below the widget they are asked of.
  Widget* counters = root->findByName("counters");
  // Tag 15 lies under the counters panel, so both searches reach the same widget. Tag 11 exists
  // elsewhere under the root, so the null that follows shows that a search stays within its own
  // subtree.
  EXPECT_EQ(counters->findByTag(15), root->findByTag(15));
  EXPECT_EQ(counters->findByTag(11), nullptr);
  EXPECT_EQ(root->findByTag(999), nullptr);
  EXPECT_EQ(root->findByName("absent"), nullptr);
}

TEST_F(LayoutLoaderTest, OptionalMembersTakeTheirDefaults) {
  // Capturing starts before the parse, so that the last check can show that leaving out optional
  // members logs nothing.
  render_test::LogCapture log;
  // The root has no type and the children give nothing but theirs, so nearly every value checked
  // below is a default.
  auto layout = parseLayout(R"({"root": {"children": [{"type": "image"}, {"type": "button"}]}})", "mini.json");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->designSize, Size(480, 320));
  const WidgetData& root = layout->root;
  EXPECT_EQ(root.kind, WidgetKind::Panel);
  // -1 is the tag of a widget whose layout gives none.
  EXPECT_EQ(root.tag, -1);
  EXPECT_TRUE(root.visible);
  EXPECT_FALSE(root.touchEnabled);
  EXPECT_EQ(root.anchor, Vec2(0, 0));
  ASSERT_EQ(root.children.size(), 2u);
  // The default anchor depends on the kind: the corner for a panel, the centre for an image or a
  // button. Touch differs too, being on by default for the button but not for the image or the
  // panel.
  EXPECT_EQ(root.children[0].anchor, Vec2(0.5f, 0.5f));
  EXPECT_FALSE(root.children[0].touchEnabled);
  EXPECT_TRUE(root.children[1].touchEnabled);
  EXPECT_EQ(root.children[0].opacity, 255);
  EXPECT_TRUE(layout->actions.empty());
  EXPECT_TRUE(log.lines().empty());
}

// One malformed layout. The label ends up in the test's name, so it must be unique and use only
// letters, digits and underscores.
struct BrokenLayout {
  const char* label;
  const char* text;
  const char* problem;  // part of the one log line
};

// UiTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class BrokenLayoutTest : public UiTest, public ::testing::WithParamInterface<BrokenLayout> {};

TEST_P(BrokenLayoutTest, LogsOneLineNamingTheFileAndGivesNull) {
  render_test::LogCapture log;
  std::filesystem::path dir = render_test::makeTempDir();
  std::string path = (dir / "broken.json").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before load reads it.
  std::ofstream(path) << GetParam().text;
  Widget* root = LayoutLoader::load(path);
  EXPECT_EQ(root, nullptr);
  std::vector<std::string> lines = log.lines();
  // Exactly one line is expected, so an error must not be reported again by the callers above it.
  // This is an ASSERT because the checks below read lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().problem), std::string::npos) << lines[0];
  // A broken layout registers nothing to play.
  EXPECT_FALSE(UiActions::instance().isPlaying("broken.json", "a"));
  std::filesystem::remove_all(dir);
}

// The expected texts also fix how a problem is located: member names joined by dots, array
// positions counted from 0. For the colour [0, 300, 0] the message names index 1, since 300 does
// not fit a channel that ends at 255. Values are not converted, so the tag "5" in quotes is
// refused. An empty file counts as broken JSON, and a newer version is refused even when its root
// is valid.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLayoutTest,
    ::testing::Values(
        BrokenLayout{"BrokenJson", R"({"root": {"type": "panel",)", "broken JSON"},
        BrokenLayout{"Empty", "", "broken JSON"},
        BrokenLayout{"NotAnObject", "[1, 2]", "expected an object"},
        BrokenLayout{"MissingRoot", R"({"version": 1, "designSize": [480, 320]})", "missing 'root'"},
        BrokenLayout{"TagAsString", R"({"root": {"children": [{"type": "button", "tag": "5"}]}})",
                     "root.children[0].tag: expected an integer"},
        BrokenLayout{"UnknownType", R"({"root": {"type": "slider"}})", "unknown widget type 'slider'"},
        BrokenLayout{"ChildrenNotArray", R"({"root": {"children": {}}})", "root.children: expected an array"},
        BrokenLayout{"BadColour", R"({"root": {"backgroundColor": [0, 300, 0]}})", "backgroundColor[1]"},
        BrokenLayout{"BadImage", R"({"root": {"type": "image", "image": 7}})", "root.image"},
        BrokenLayout{"NewerVersion", R"({"version": 2, "root": {}})", "unsupported version 2"},
        BrokenLayout{"KeyframeWithoutTime",
                     R"({"root": {}, "actions": [{"name": "a", "tracks": [{"widget": 1, "keyframes": [{"x": 1}]}]}]})",
                     "actions[0].tracks[0].keyframes[0]: missing 'frame' or 'time'"},
        BrokenLayout{"TrackWidgetWrongType",
                     R"({"root": {}, "actions": [{"name": "a", "tracks": [{"widget": true}]}]})",
                     "expected a tag or a name"},
        BrokenLayout{"ZeroFrameRate", R"({"root": {}, "actions": [{"name": "a", "frameRate": 0}]})",
                     "frameRate: must be positive"}),
    [](const auto& info) { return std::string(info.param.label); });

// Kept out of the table above because those cases write a file first. The message must show the
// path as the caller gave it.
TEST_F(LayoutLoaderTest, MissingFileLogsOneLineAndGivesNull) {
  render_test::LogCapture log;
  EXPECT_EQ(LayoutLoader::load("UI/absent.json"), nullptr);
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("missing layout UI/absent.json"), std::string::npos) << lines[0];
}

TEST_F(LayoutLoaderTest, DeepNestingIsRefusedNotCrashed) {
  render_test::LogCapture log;
  // Every level opens an object and an array, so 5000 levels make 10000 nested brackets. They are
  // all closed again, which leaves valid JSON that can be refused only for its depth. Without a
  // limit, a recursive reader could run out of stack here.
  std::string text = R"({"root": )";
  for (int i = 0; i < 5000; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < 5000; ++i) text += "]}";
  text += "}";
  EXPECT_EQ(parseLayout(text, "deep.json"), nullptr);
  // The refusal is logged once, not once for every level on the way back out.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("nested too deeply"), std::string::npos);
}

TEST_F(LayoutLoaderTest, KeyframesByFrameUseTheFrameRateAndComeOutInTimeOrder) {
  // Action a lists frame 30 before frame 15 to show the sorting. At 30 frames a second they become
  // 30 / 30 = 1.0 and 15 / 30 = 0.5 seconds, so the second one written comes first. Action b gives
  // its time in seconds and needs no frame rate.
  auto layout = parseLayout(R"({"root": {}, "actions": [
      {"name": "a", "frameRate": 30, "tracks": [{"widget": "w", "keyframes": [{"frame": 30}, {"frame": 15}]}]},
      {"name": "b", "loop": true, "tracks": [{"widget": 4, "keyframes": [{"time": 0.75}]}]}]})",
                            "frames.json");
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(layout->actions.size(), 2u);
  const LayoutActionData& a = layout->actions[0];
  EXPECT_FALSE(a.loop);
  // The widget member of a track may be text or a number: text fills the name, as here, and a
  // number fills the tag, as in action b.
  EXPECT_EQ(a.tracks[0].name, "w");
  EXPECT_FLOAT_EQ(a.tracks[0].keyframes[0].time, 0.5f);
  EXPECT_FLOAT_EQ(a.tracks[0].keyframes[1].time, 1.0f);
  // The duration is the time of the latest keyframe, 1.0 here and 0.75 for action b.
  EXPECT_FLOAT_EQ(a.duration(), 1.0f);
  EXPECT_TRUE(layout->actions[1].loop);
  EXPECT_EQ(layout->actions[1].tracks[0].tag, 4);
  EXPECT_FLOAT_EQ(layout->actions[1].duration(), 0.75f);
}

}  // namespace
