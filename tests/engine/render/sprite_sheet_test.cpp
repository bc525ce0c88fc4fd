// Sprite sheets made by a texture packing tool, in both property-list
// layouts, and the texture and frame caches they load into.

#include <fstream>

#include "engine/assets/plist.h"
#include "engine/render/sprite.h"
#include "render_test_support.h"
#include "support/picture_file.h"

using namespace engine;
using render_test::LogCapture;
using render_test::makeTempDir;

namespace {

// Checks how packed sprite sheets become frames and textures, from parsing the text up to the two
// shared caches. The parser tests work on text alone: fixture files, edited copies and hand-built
// fragments, compared with a table of known frames. The cache tests use the render fixture, which
// sets the folder for relative names and empties both caches after each test. Broken input is
// expected to leave nothing behind, and usually exactly one log line, so a capture is opened just
// before the call it watches. Files that must be wrong are written to a temporary folder, which is
// removed at the end of the test.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fixture(const std::string& name) { return readText(TW_TEST_DATA_DIR "/render/" + name); }

// The stream is a temporary, so the file is flushed and closed at the end of the statement and can
// be loaded right after.
void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The result points into the sheet's own list, so it is valid only while that sheet lives and its
// frames are not changed. An unknown name gives null.
const SheetFrame* findFrame(const SpriteSheet& sheet, const std::string& name) {
  for (const SheetFrame& f : sheet.frames) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// Values are in pixels. A rotated frame's rect has its upright width and height: "bar" is 36x8 but
// takes up 8x36 in the sheet. The offset runs from the centre of the untrimmed picture to the
// centre of the trimmed part, with y up: the middle of "spot" is at (18, 5) in a 24x24 picture, so
// 18 - 12 = 6 and 12 - 5 = 7.
struct ExpectedFrame {
  const char* name;
  Rect rect;
  bool rotated;
  Vec2 offset;
  Size sourceSize;
};

// What the packer wrote: "quad" is whole and upright, "bar" and "spot" are
// trimmed and stored rotated, "quad_copy" is identical to "quad".
const ExpectedFrame kPackedFrames[] = {
    {"quad.png", {1, 1, 48, 10}, false, {0, 0}, {48, 10}},
    {"bar.png", {51, 1, 36, 8}, true, {0, -12}, {40, 40}},
    {"spot.png", {1, 39, 8, 6}, true, {6, 7}, {24, 24}},
    {"quad_copy.png", {1, 1, 48, 10}, false, {0, 0}, {48, 10}},
};

class SheetFormats : public ::testing::TestWithParam<const char*> {};

TEST_P(SheetFormats, ReadsEveryFrameWithRotationAndTrim) {
  std::optional<SpriteSheet> sheet = parseSpriteSheet(fixture(GetParam()), GetParam());
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->textureFile, "sheet.png");
  // The names in the table are distinct, so an equal count and a match for each name leave no room
  // for extra or repeated frames.
  ASSERT_EQ(sheet->frames.size(), std::size(kPackedFrames));
  for (const ExpectedFrame& want : kPackedFrames) {
    SCOPED_TRACE(want.name);
    const SheetFrame* got = findFrame(*sheet, want.name);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->rect, want.rect);
    EXPECT_EQ(got->rotated, want.rotated);
    EXPECT_EQ(got->offset, want.offset);
    EXPECT_EQ(got->sourceSize, want.sourceSize);
  }
}

// Both files describe the same packed picture, so one table of expected frames serves the two
// layouts.
INSTANTIATE_TEST_SUITE_P(Formats2And3, SheetFormats, ::testing::Values("sheet_v2.plist", "sheet_v3.plist"));

TEST(SpriteSheetParse, ToleratesADocumentTypeLine) {
  std::string text = fixture("sheet_v2.plist");
  // The line goes right before the root element, where XML allows it, and the four frames must
  // still be read.
  text.insert(text.find("<plist"), "<!DOCTYPE plist SYSTEM \"plist.dtd\">\n");
  std::optional<SpriteSheet> sheet = parseSpriteSheet(text, "with_doctype.plist");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->frames.size(), 4u);
}

struct BrokenSheet {
  const char* label;
  std::string text;
};

// Cutting a good sheet in half leaves elements open, so the text is no longer well-formed XML.
std::string truncatedSheet() {
  std::string text = fixture("sheet_v2.plist");
  return text.substr(0, text.size() / 2);
}

// Builds a sheet with a single frame that has only the given keys. The metadata around it is
// complete, so a rejection comes from those keys or from the format number.
std::string frameWithout(const char* format, const std::string& keysAndValues) {
  return std::string("<plist><dict><key>frames</key><dict><key>a.png</key><dict>") + keysAndValues +
         "</dict></dict><key>metadata</key><dict><key>format</key><integer>" + format +
         "</integer><key>textureFileName</key><string>a.png</string></dict></dict></plist>";
}

// The two layouts name their keys differently, so each has its own case with one key left out.
// "{{0,0},{4}}" has three numbers where a rectangle needs four. The table is filled before main
// runs, and that is when the truncated entry reads its fixture file.
const BrokenSheet kBrokenSheets[] = {
    {"truncated", truncatedSheet()},
    {"not a plist", "<html><body/></html>"},
    {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
    {"format 2 without offset",
     frameWithout("2", "<key>frame</key><string>{{0,0},{4,4}}</string><key>sourceSize</key><string>{4,4}</string>")},
    {"format 3 without textureRect",
     frameWithout("3", "<key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>{4,4}</string>")},
    {"short geometry",
     frameWithout("2", "<key>frame</key><string>{{0,0},{4}}</string><key>offset</key><string>{0,0}</string>"
                       "<key>sourceSize</key><string>{4,4}</string>")},
    {"words in geometry",
     frameWithout("2", "<key>frame</key><string>{{0,0},{4,four}}</string><key>offset</key><string>{0,0}</string>"
                       "<key>sourceSize</key><string>{4,4}</string>")},
    {"unknown format", frameWithout("7", "")},
};

TEST(SpriteSheetParse, BrokenSheetsGiveNothingAndOneLineNamingTheFile) {
  for (const BrokenSheet& broken : kBrokenSheets) {
    SCOPED_TRACE(broken.label);
    // A new capture for each sheet starts the count again, so each one has to produce its own
    // line.
    LogCapture log;
    EXPECT_FALSE(parseSpriteSheet(broken.text, "broken_sheet.plist"));
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken_sheet.plist"), std::string::npos) << lines[0];
  }
}

class FrameCacheTest : public render_test::RenderTest {};

TEST_F(FrameCacheTest, LoadsASheetOntoOneSharedTexture) {
  ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet_v3.plist"));
  // The sheet has already loaded this picture, so the cache hands back the same object, and the
  // pointer comparisons below show that the frames share it.
  Texture* sheet = TextureCache::instance().addImage("sheet.png");
  ASSERT_NE(sheet, nullptr);
  for (const ExpectedFrame& want : kPackedFrames) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(want.name);
    ASSERT_NE(frame, nullptr) << want.name;
    EXPECT_EQ(frame->texture(), sheet);
    EXPECT_EQ(frame->isRotated(), want.rotated);
  }
  // Points are pixels over the content scale.
  SpriteFrame* bar = SpriteFrameCache::instance().spriteFrameByName("bar.png");
  // At content scale 2 the 40x40 pixel source becomes 20x20 points and the offset (0, -12) becomes
  // (0, -6).
  EXPECT_EQ(bar->originalSizeInPoints(), Size(20, 20));
  EXPECT_EQ(bar->offsetInPoints(), Vec2(0, -6));
  EXPECT_TRUE(SpriteFrameCache::instance().isSheetLoaded("sheet_v3.plist"));
  SpriteFrameCache::instance().removeAll();
  EXPECT_FALSE(SpriteFrameCache::instance().hasSpriteFrame("bar.png"));
}

TEST_F(FrameCacheTest, RemovingASheetForgetsOnlyItsFramesAndLeavesShownSpritesAlone) {
  SpriteFrameCache& cache = SpriteFrameCache::instance();
  // This frame uses the sheet's texture but was added by hand, so removal has to go by the sheet
  // that brought a frame in, not by its texture.
  cache.addSpriteFrame(SpriteFrame::create(TextureCache::instance().addImage("sheet.png"), Rect(0, 0, 4, 4)),
                       "other.png");
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet_v3.plist"));
  // The reference keeps the sprite alive, and the sprite in turn holds the texture after both
  // caches have let go of it.
  RefPtr<Sprite> shown = Sprite::createWithSpriteFrameName("bar.png");
  cache.removeSpriteFramesFromFile("sheet_v3.plist");
  for (const ExpectedFrame& want : kPackedFrames) EXPECT_FALSE(cache.hasSpriteFrame(want.name)) << want.name;
  EXPECT_FALSE(cache.isSheetLoaded("sheet_v3.plist"));
  EXPECT_TRUE(cache.hasSpriteFrame("other.png"));
  TextureCache::instance().removeTextureForKey("sheet.png");
  EXPECT_EQ(TextureCache::instance().textureForKey("sheet.png"), nullptr);
  EXPECT_NE(shown->texture(), nullptr) << "a sprite keeps the texture it shows";
  // Removing a sheet that was not loaded is allowed and changes nothing.
  cache.removeSpriteFramesFromFile("never_loaded.plist");
  cache.removeAll();
}

TEST_F(FrameCacheTest, SheetWithoutItsTextureAddsNothing) {
  auto dir = makeTempDir();
  std::string text = fixture("sheet_v2.plist");
  // 26 is the length of the replaced element: 8 for the opening tag, 9 for the name and 9 for the
  // closing tag. The sheet stays well-formed and only its texture is missing.
  text.replace(text.find("<string>sheet.png</string>"), 26, "<string>absent.png</string>");
  writeText(dir / "orphan.plist", text);
  LogCapture log;
  EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile((dir / "orphan.plist").string()));
  // The frames themselves could be read, but without a texture none of them may be added.
  EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("absent.png"), std::string::npos) << lines[0];
  std::filesystem::remove_all(dir);
}

TEST_F(FrameCacheTest, TruncatedOrMissingSheetFileAddsNothing) {
  auto dir = makeTempDir();
  writeText(dir / "cut.plist", truncatedSheet());
  for (std::string file : {(dir / "cut.plist").string(), (dir / "nowhere.plist").string()}) {
    SCOPED_TRACE(file);
    LogCapture log;
    // The texture is named explicitly and does exist, so the failure can only come from the sheet
    // file.
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(file, "sheet.png"));
    EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::filesystem::path(file).filename().string()), std::string::npos) << lines[0];
  }
  std::filesystem::remove_all(dir);
}

TEST_F(FrameCacheTest, MissingFrameNameGivesAnEmptySpriteAndOneLine) {
  LogCapture log;
  Sprite* sprite = Sprite::createWithSpriteFrameName("nope.png");
  // Callers get a usable sprite with no texture and zero size, not null.
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture(), nullptr);
  EXPECT_EQ(sprite->contentSize(), Size());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"missing sprite frame: nope.png"});
}

// Textures ------------------------------------------------------------------

class TextureTest : public render_test::RenderTest {};

TEST_F(TextureTest, DecodesPngToStraightRgbaTopRowFirst) {
  Texture* texture = TextureCache::instance().addImage("sheet.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 60);
  EXPECT_EQ(texture->height(), 48);
  EXPECT_EQ(texture->contentSize(), Size(30, 24));
  EXPECT_EQ(texture->pixel(1, 1), (Color4B{255, 0, 0, 255}));   // quad, top-left quadrant
  // "quad" starts at (1, 1) and is 48x10 pixels, so this is its last pixel, while (1, 1) above is
  // its first. Together they would expose a flipped or shifted picture.
  EXPECT_EQ(texture->pixel(48, 10), (Color4B{255, 255, 0, 255}));  // quad, bottom-right quadrant
  EXPECT_EQ(texture->pixel(0, 0).a, 0);                           // padding
  // A second request returns the same object instead of a new one.
  EXPECT_EQ(TextureCache::instance().addImage("sheet.png"), texture);
}

// Pictures decoded side by side end in the cache as if added one by one:
// each decoded once, none twice, and a broken one left for addImage to report.
TEST_F(TextureTest, AddingImagesTogetherDecodesEachOnceAndLeavesBrokenOnesOut) {
  auto dir = makeTempDir();
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) {
    testing_support::Picture picture(4 + i, 3);
    // Width and red value both depend on i, from 4 and 0 up to 15 and 220, so a texture stored
    // under the wrong path would show.
    picture.fill(0, 0, 4 + i, 3, {static_cast<uint8_t>(20 * i), 100, 200, 255});
    paths.push_back((dir / ("p" + std::to_string(i) + ".png")).string());
    ASSERT_TRUE(picture.writePng(paths.back()));
  }
  writeText(dir / "broken.png", "not a picture");
  // Loaded before the counter exists, so this picture is expected at 0 decodes in the batch and
  // must keep its object.
  Texture* early = TextureCache::instance().addImage(paths[3]);
  std::vector<std::string> asked = paths;
  // The repeated path must still be decoded once only.
  asked.push_back(paths[5]);
  asked.push_back((dir / "broken.png").string());

  testing_support::DecodeCounter counter;
  {
    // The scope ends this capture before the later one starts. The batch stays silent about the
    // broken file; the single addImage at the end writes its line.
    LogCapture log;
    TextureCache::instance().addImages(asked);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  }
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(paths[i]);
    Texture* texture = TextureCache::instance().textureForKey(paths[i]);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4 + i);
    EXPECT_EQ(texture->pixel(1, 1), (Color4B{static_cast<uint8_t>(20 * i), 100, 200, 255}));
    EXPECT_EQ(counter.counts()[paths[i]], i == 3 ? 0 : 1);
  }
  EXPECT_EQ(TextureCache::instance().textureForKey(paths[3]), early);
  EXPECT_EQ(TextureCache::instance().textureForKey((dir / "broken.png").string()), nullptr);
  LogCapture log;
  EXPECT_EQ(TextureCache::instance().addImage((dir / "broken.png").string()), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
  TextureCache::instance().removeAll();
  std::filesystem::remove_all(dir);
}

TEST_F(TextureTest, DecodesJpeg) {
  // 16 x 8 pixels of one green, saved at quality 95.
  Texture* texture = TextureCache::instance().addImage(TW_TEST_DATA_DIR "/render/green.jpg");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(texture->height(), 8);
  // JPEG is lossy, so the colour may differ by up to 6 in each channel.
  EXPECT_TRUE(render_test::near(texture->pixel(8, 4), {20, 200, 90, 255}, 6));
}

TEST_F(TextureTest, MissingOrUndecodableImageGivesNullAndOneLine) {
  auto dir = makeTempDir();
  writeText(dir / "garbage.png", "this is not an image");
  for (std::string file : {(dir / "garbage.png").string(), (dir / "absent.png").string()}) {
    SCOPED_TRACE(file);
    LogCapture log;
    EXPECT_EQ(TextureCache::instance().addImage(file), nullptr);
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::filesystem::path(file).filename().string()), std::string::npos) << lines[0];
  }
  // Failures are not remembered as empty entries, so the cache stays at size 0.
  EXPECT_EQ(TextureCache::instance().size(), 0u);
  std::filesystem::remove_all(dir);
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
  RefPtr<Texture> held = TextureCache::instance().addImage("sheet.png");
  // Draining the pool lets go of temporary references first. Otherwise one of them could make the
  // texture look used and hide whether `held` is what keeps it.
  AutoreleasePool::instance().drain();
  TextureCache::instance().removeUnused();
  EXPECT_EQ(TextureCache::instance().textureForKey("sheet.png"), held.get());
  // Sprite frames hold their texture too.
  ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet_v2.plist"));
  AutoreleasePool::instance().drain();
  // Once this reference is gone, the sheet's frames are the remaining holders, so the texture has
  // to survive the next sweep.
  held.reset();
  TextureCache::instance().removeUnused();
  EXPECT_NE(TextureCache::instance().textureForKey("sheet.png"), nullptr);
  SpriteFrameCache::instance().removeAll();
  // With the frames gone as well, only the cache still holds the texture, and the sweep drops it.
  TextureCache::instance().removeUnused();
  EXPECT_EQ(TextureCache::instance().textureForKey("sheet.png"), nullptr);
}

}  // namespace
