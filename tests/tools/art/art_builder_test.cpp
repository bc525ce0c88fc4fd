// The art generator end to end: recipes in a temp folder in, sheets and
// pictures out, read back the way the game reads them.

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "engine/assets/plist.h"
#include "support/picture_file.h"
#include "tools/art/art_builder.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder for each object, named from the process id and a running counter, so a test that
// makes two or three of them (recipes in, art out) and other test processes running beside it stay
// apart. In process 70 the first is tw_art_70_0 and the next tw_art_70_1. The folder goes with the
// object, whatever is in it.
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() / ("tw_art_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    // Process ids come round again, so a run that ended without its destructors may have left a
    // folder of this name. Clearing it first keeps old output from passing for new.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The stream buffer iterators take every byte as it is, where >> would drop white space. A file
  // that cannot be opened gives an empty string, which the callers see as a failed parse or
  // comparison.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
  // Lets a test write into a subfolder that is not there yet, as "sub/broken.json" needs.
  fs::create_directories(path.parent_path());
  // The unnamed stream closes at the end of this statement, so the text is on disk before the art
  // is built from it.
  std::ofstream(path, std::ios::binary) << text;
}

struct PixelSize {
  int width = 0, height = 0;
};

// A missing or undecodable picture comes back as 0 by 0, so callers get an ordinary failed size
// check.
PixelSize pictureSize(const fs::path& path) {
  testing_support::Picture picture = testing_support::Picture::read(path.string());
  return {picture.width(), picture.height()};
}

// Parses a written sheet and checks that every frame lies inside its texture.
std::set<std::string> checkedSheetFrames(const fs::path& plist) {
  std::optional<engine::SpriteSheet> sheet = engine::parseSpriteSheet(readFile(plist), plist.string());
  EXPECT_TRUE(sheet.has_value()) << plist;
  // The ASSERT macros need a function returning void, so the failure is recorded above and the
  // empty set ends the check here.
  if (!sheet) return {};
  // The sheet names its texture relative to its own folder: Towers/tiny.plist with "tiny.png"
  // means Towers/tiny.png.
  fs::path texture = plist.parent_path() / sheet->textureFile;
  PixelSize size = pictureSize(texture);
  EXPECT_GT(size.width, 0) << texture;
  std::set<std::string> names;
  for (const engine::SheetFrame& frame : sheet->frames) {
    EXPECT_GE(frame.rect.origin.x, 0) << frame.name;
    EXPECT_GE(frame.rect.origin.y, 0) << frame.name;
    // The far edge may equal the texture's size: a frame 80 wide at x 0 just fits a texture 80
    // wide.
    EXPECT_LE(frame.rect.origin.x + frame.rect.size.width, size.width) << frame.name;
    EXPECT_LE(frame.rect.origin.y + frame.rect.size.height, size.height) << frame.name;
    // Sizes are compared as they stand, with no swap of width and height, so a frame has to be
    // stored upright.
    EXPECT_FALSE(frame.rotated);
    // A set would silently swallow a second frame of the same name; the flag that insert returns
    // brings it to light.
    EXPECT_TRUE(names.insert(frame.name).second) << "repeated " << frame.name;
  }
  return names;
}

// A small recipe that reaches sheets, ranges, sizes and both picture formats. The first entry
// gives 2 levels x 3 frames = 6 names, the second 2 and the third 1, so the sheet has 9 frames.
// The sheet's 80 by 80 holds for entries without a size of their own. In all it makes four files:
// the sheet, its texture and two pictures.
const char* kSmallSet = R"({
  "sheets": [{
    "sheet": "Towers/tiny",
    "size": [80, 80],
    "frames": [
      {"name": "tiny_{level}_stand{frame}.png", "each": {"level": [1, 2], "frame": [1, 3]},
       "painter": "pet", "params": {"kind": "shark", "pose": "stand", "frames": 3}},
      {"name": "tinybulletfly{frame}.png", "each": {"frame": [1, 2]}, "size": [48, 30],
       "painter": "projectile", "params": {"style": "bubble", "frames": 2}},
      {"name": "tinyhit.png", "size": [100, 20], "painter": "effect", "params": {"kind": "bar", "part": "back"}}
    ]
  }],
  "pictures": [
    {"file": "login/button_x.png", "size": [76, 70], "painter": "button", "params": {"icon": "help"}},
    {"file": "map/tiny_bg.jpg", "size": [96, 64], "painter": "background", "params": {"theme": "snow"}}
  ]
})";

// Keys are paths relative to the root, so trees built in different folders compare equal when
// names and bytes agree. The map also sorts them, since directory iteration has no fixed order.
std::map<std::string, std::string> allFiles(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = readFile(entry.path());
  }
  return files;
}

TEST(ArtBuilder, WritesSheetsWhoseFramesLieInsideTheirTexture) {
  TempDir recipes, out;
  writeFile(recipes.path() / "small.json", kSmallSet);
  ASSERT_EQ(buildArt(recipes.path().string(), out.path().string()), 0);

  std::set<std::string> names = checkedSheetFrames(out.path() / "Towers/tiny.plist");
  // Ranges take in both ends, and two placeholders in one name give every combination. The sets
  // are compared whole, so an extra frame fails the test just as a missing one does.
  std::set<std::string> expected = {"tiny_1_stand1.png", "tiny_1_stand2.png", "tiny_1_stand3.png",
                                    "tiny_2_stand1.png", "tiny_2_stand2.png", "tiny_2_stand3.png",
                                    "tinybulletfly1.png", "tinybulletfly2.png", "tinyhit.png"};
  EXPECT_EQ(names, expected);

  // The helper above returns names only, so the sheet is parsed again for its sizes.
  std::optional<engine::SpriteSheet> sheet =
      engine::parseSpriteSheet(readFile(out.path() / "Towers/tiny.plist"), "tiny");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->textureFile, "tiny.png");
  for (const engine::SheetFrame& frame : sheet->frames) {
    // The hit bar and the bullets carry sizes of their own in the recipe; what is left must have
    // the sheet's 80 by 80.
    if (frame.name == "tinyhit.png") {
      EXPECT_EQ(frame.rect.size.width, 100);
      EXPECT_EQ(frame.rect.size.height, 20);
      // The source size is the frame's size before any trimming, so 100 here shows that the bar
      // kept its full width.
      EXPECT_EQ(frame.sourceSize.width, 100);
    } else if (frame.name.rfind("tinybulletfly", 0) == 0) {
      EXPECT_EQ(frame.rect.size.width, 48);
      EXPECT_EQ(frame.rect.size.height, 30);
    } else {
      EXPECT_EQ(frame.rect.size.width, 80);
      EXPECT_EQ(frame.rect.size.height, 80);
    }
  }
}

TEST(ArtBuilder, FramesOfASheetNeverOverlap) {
  TempDir recipes, out;
  writeFile(recipes.path() / "small.json", kSmallSet);
  ASSERT_EQ(buildArt(recipes.path().string(), out.path().string()), 0);
  auto sheet = engine::parseSpriteSheet(readFile(out.path() / "Towers/tiny.plist"), "tiny");
  ASSERT_TRUE(sheet);
  const auto& f = sheet->frames;
  for (size_t i = 0; i < f.size(); ++i) {
    // Starting at i + 1 meets each pair once and never compares a frame with itself: 9 frames make
    // 36 pairs.
    for (size_t j = i + 1; j < f.size(); ++j) {
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // Touching is allowed: a frame at x 0 that is 80 wide and one at x 80 pass, as 80 <= 80.
      bool apart = f[i].rect.origin.x + f[i].rect.size.width <= f[j].rect.origin.x ||
                   f[j].rect.origin.x + f[j].rect.size.width <= f[i].rect.origin.x ||
                   f[i].rect.origin.y + f[i].rect.size.height <= f[j].rect.origin.y ||
                   f[j].rect.origin.y + f[j].rect.size.height <= f[i].rect.origin.y;
      EXPECT_TRUE(apart) << f[i].name << " overlaps " << f[j].name;
    }
  }
}

TEST(ArtBuilder, PicturesHaveTheSizeTheRecipeGives) {
  TempDir recipes, out;
  writeFile(recipes.path() / "small.json", kSmallSet);
  ASSERT_EQ(buildArt(recipes.path().string(), out.path().string()), 0);
  PixelSize button = pictureSize(out.path() / "login/button_x.png");
  EXPECT_EQ(button.width, 76);
  EXPECT_EQ(button.height, 70);
  PixelSize background = pictureSize(out.path() / "map/tiny_bg.jpg");
  EXPECT_EQ(background.width, 96);
  EXPECT_EQ(background.height, 64);
  // A real JPEG, not a PNG under a .jpg name.
  std::string bytes = readFile(out.path() / "map/tiny_bg.jpg");
  // Stops the test on a missing or nearly empty file before its bytes are indexed.
  ASSERT_GE(bytes.size(), 3u);
  // A JPEG stream opens with the bytes FF D8, whatever the file is called; a PNG opens with 89.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
}

TEST(ArtBuilder, PicturesKeepTheirTransparency) {
  TempDir recipes, out;
  writeFile(recipes.path() / "small.json", kSmallSet);
  ASSERT_EQ(buildArt(recipes.path().string(), out.path().string()), 0);
  cairo_surface_t* png = cairo_image_surface_create_from_png((out.path() / "login/button_x.png").string().c_str());
  // On failure cairo returns a surface in an error state, not null, so the status has to be
  // checked before the pixels are touched.
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const uint32_t* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
  // The stride is in bytes and may include padding, so rows are stepped by it and not by the
  // width. Dividing by 4 turns it into 32-bit pixels.
  int stride = cairo_image_surface_get_stride(png) / 4;
  // Cairo keeps a pixel with alpha as one 32-bit number with alpha in the top byte, so the shift
  // works on any byte order.
  EXPECT_EQ(pixels[0] >> 24, 0u) << "the corner outside the round button is clear";
  // Row 35, column 38 is the middle of the 76 by 70 button.
  EXPECT_EQ(pixels[35 * stride + 38] >> 24, 255u) << "the button's face is opaque";
  cairo_surface_destroy(png);
}

TEST(ArtBuilder, SameRecipesGiveTheSameBytes) {
  TempDir recipes, first, second;
  writeFile(recipes.path() / "small.json", kSmallSet);
  ASSERT_EQ(buildArt(recipes.path().string(), first.path().string()), 0);
  ASSERT_EQ(buildArt(recipes.path().string(), second.path().string()), 0);
  std::map<std::string, std::string> a = allFiles(first.path()), b = allFiles(second.path());
  // Two empty trees would also be equal, so the count shows first that something was built.
  EXPECT_EQ(a.size(), 4u);
  // Compared inside EXPECT_TRUE so that a difference does not print whole binary files into the
  // log.
  EXPECT_TRUE(a == b);
}

// One recipe that must be refused: `what` becomes the test's name, `recipe` is the file's text,
// and `message` is a piece of the error output that must appear.
struct BrokenCase {
  const char* what;
  const char* recipe;
  const char* message;
};

class BrokenRecipe : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecipe, FailsNamingTheRecipe) {
  TempDir recipes, out;
  writeFile(recipes.path() / "good.json", kSmallSet);
  // The broken recipe sits in a subfolder, so the error has to give its path below the recipe
  // folder and not just a file name.
  writeFile(recipes.path() / "sub/broken.json", GetParam().recipe);
  testing::internal::CaptureStderr();
  int result = buildArt(recipes.path().string(), out.path().string());
  // Ends the capture begun before the build, so it has to come before the checks for their own
  // messages to reach the console.
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(result, 0);
  EXPECT_NE(errors.find("sub/broken.json"), std::string::npos) << errors;
  EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
  // The search is for "recipe good.json" and not the bare name, because the clash of outputs
  // rightly says "also written by good.json".
  EXPECT_EQ(errors.find("recipe good.json"), std::string::npos) << "only the broken recipe is named: " << errors;
  EXPECT_TRUE(fs::exists(out.path() / "Towers/tiny.plist")) << "good recipes are still built";
}

// Each case breaks one rule, some only after ranges are expanded: "f{n}.png" with n from 1 to 2
// gives f1.png and f2.png, so the plain "f2.png" after it is a repeat. The last case needs
// good.json beside it, whose login/button_x.png it writes again.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRecipe,
    ::testing::Values(
        BrokenCase{"bad JSON", R"({"pictures": [)", "bad JSON"},
        BrokenCase{"unknown painter",
                   R"({"pictures": [{"file": "a.png", "size": [8, 8], "painter": "sparkler"}]})",
                   "unknown painter \"sparkler\""},
        BrokenCase{"missing size", R"({"pictures": [{"file": "a.png", "painter": "button"}]})", "missing \"size\""},
        BrokenCase{"size not two numbers",
                   R"({"pictures": [{"file": "a.png", "size": [8], "painter": "button"}]})", "\"size\""},
        BrokenCase{"unknown pet kind",
                   R"({"pictures": [{"file": "a.png", "size": [80, 80], "painter": "pet", "params": {"kind": "cat"}}]})",
                   "unknown pet kind \"cat\""},
        BrokenCase{"missing painter parameter",
                   R"({"pictures": [{"file": "a.png", "size": [80, 80], "painter": "pet"}]})", "\"kind\" is missing"},
        BrokenCase{"frame listed twice",
                   R"({"sheets": [{"sheet": "s", "size": [8, 8], "frames": [
                        {"name": "f{n}.png", "each": {"n": [1, 2]}, "painter": "digit", "params": {"digit": 1}},
                        {"name": "f2.png", "painter": "digit", "params": {"digit": 2}}]}]})",
                   "\"f2.png\" listed twice"},
        BrokenCase{"range backwards",
                   R"({"pictures": [{"file": "a{n}.png", "each": {"n": [3, 1]}, "size": [8, 8], "painter": "digit"}]})",
                   "range \"n\""},
        BrokenCase{"placeholder without range",
                   R"({"pictures": [{"file": "a{n}.png", "size": [8, 8], "painter": "digit", "params": {"digit": 1}}]})",
                   "placeholder"},
        BrokenCase{"bad colour",
                   R"({"pictures": [{"file": "a.png", "size": [8, 8], "painter": "digit", "params": {"digit": 1, "color": "red"}}]})",
                   "\"color\" is not a #rrggbb colour"},
        BrokenCase{"same output as another recipe",
                   R"({"pictures": [{"file": "login/button_x.png", "size": [8, 8], "painter": "button"}]})",
                   "also written by good.json"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "bad JSON" becomes bad_JSON.
      // The cast is needed because isalnum is undefined for negative values, which a plain char
      // can have.
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(ArtBuilder, MissingRecipeFolderFails) {
  TempDir out;
  testing::internal::CaptureStderr();
  // The output folder exists but this child of it is never made, so the build has to fail and name
  // the path it could not find.
  EXPECT_NE(buildArt((out.path() / "nothing_here").string(), out.path().string()), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing_here"), std::string::npos);
}

}  // namespace
