// The shipped recipes in assets/art/: they build, and they hold every frame
// and picture the game asks for by name, including the monster prefixes of
// the campaign tables and the tileset the maps use.

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/plist.h"
#include "support/picture_file.h"
#include "tools/art/art_builder.h"

namespace fs = std::filesystem;

namespace {

// Builds the recipes under assets/art into a temporary folder and checks the resulting sheets and
// pictures against the names and sizes the game uses. The wanted names are either written out here
// or collected from the config tables, the layouts, the tileset and the cover animation. The
// fixture holds the folder and the build's result as static state; the tests only read it, so they
// can run in any order. Most tests go through expectFrames for frames in a sheet or pictureSize
// for single files, both of which take paths relative to the build folder.
const fs::path kAssets = fs::path(TW_TEST_DATA_DIR) / ".." / ".." / "assets";

// Gives an empty string when the file cannot be opened, so a missing table shows up only when the
// caller checks what it parsed. Binary mode keeps the bytes as they are on disk.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> numbered(const std::string& before, int first, int last, const std::string& after) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back(before + std::to_string(i) + after);
  return names;
}

// Builds the shipped art once for all tests of this file.
class ShippedArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test programs that run at the same time out of each other's folders.
    out_ = new fs::path(fs::temp_directory_path() / ("tw_shipped_art_" + std::to_string(::getpid())));
    // A folder left by an earlier process with the same id could hold old pictures that make a
    // check pass, so the build starts from nothing.
    fs::remove_all(*out_);
    // The result is only stored here; the Builds test reports it. After a failed build the other
    // tests still run and report whatever they find missing.
    result_ = buildArt((kAssets / "art").string(), out_->string());
  }
  static void TearDownTestSuite() {
    fs::remove_all(*out_);
    delete out_;
  }

  // Takes the sheet's path without extension, because the same name leads to both the .plist and
  // the .png. A sheet that does not parse gives an empty set without failing here; expectFrames
  // then reports each wanted name as lacking.
  static std::set<std::string> frames(const std::string& sheet) {
    std::optional<engine::SpriteSheet> parsed =
        engine::parseSpriteSheet(readFile(*out_ / (sheet + ".plist")), sheet);
    std::set<std::string> names;
    if (!parsed) return names;
    std::pair<int, int> size = pictureSize(sheet + ".png");
    EXPECT_GT(size.first, 0) << sheet;
    for (const engine::SheetFrame& frame : parsed->frames) {
      names.insert(frame.name);
      // A frame must end inside the picture: one at x 100 with width 28 needs a picture at least
      // 128 wide. This runs for every sheet a test asks about, whichever names it wants.
      EXPECT_LE(frame.rect.origin.x + frame.rect.size.width, size.first) << sheet << " " << frame.name;
      EXPECT_LE(frame.rect.origin.y + frame.rect.size.height, size.second) << sheet << " " << frame.name;
    }
    return names;
  }

  // Frames beyond the wanted ones are allowed. Each missing name is its own failure, so one run
  // lists them all.
  static void expectFrames(const std::string& sheet, const std::vector<std::string>& wanted) {
    std::set<std::string> present = frames(sheet);
    for (const std::string& name : wanted) EXPECT_TRUE(present.count(name)) << sheet << " lacks " << name;
  }

  static std::pair<int, int> pictureSize(const std::string& file) {
    testing_support::Picture picture = testing_support::Picture::read((*out_ / file).string());
    return {picture.width(), picture.height()};
  }

  // Static because GoogleTest makes a new fixture object for each test, while the build has to
  // outlive them all. It is null outside the suite's set-up and tear-down.
  static inline fs::path* out_ = nullptr;
  // Starts at a value other than 0, so Builds cannot pass unless buildArt really returned success.
  static inline int result_ = -1;
};

TEST_F(ShippedArt, Builds) { EXPECT_EQ(result_, 0); }

struct PetSheet {
  const char* name;
  int attackFrames;
  // Full frame names, often just picks from a run: for "pop" the flying frames 1 and 4 are looked
  // up, but not 2 and 3.
  std::vector<std::string> shots;
};

TEST_F(ShippedArt, EveryPetSheetHoldsItsBodyAndShotFrames) {
  const std::vector<PetSheet> pets = {
      {"pop", 6, {"popbulletfly1.png", "popbulletfly4.png", "popbullethit1.png", "popbullethit6.png"}},
      {"inkfish", 10, {"inkfishbulletfly4.png", "inkfishbullethit5.png", "inkfishbuff1.png", "inkfishbuff5.png"}},
      {"tortoise", 11, {"tortoisebulletfly1_1.png", "tortoisebulletfly1_8.png", "tortoisebulletfly2_8.png",
                        "tortoisebullethit5.png"}},
      {"wind", 6, {"windbulletfly4.png", "windbullethit4.png"}},
      {"whale", 4, {"whalebulletfly1.png", "whalebulletfly4.png", "whalebullethit6.png"}},
      {"shell", 6, {"shellbulletfly1.png", "shellbulletfly2.png", "shellbulletfly3.png", "shellbullethit7.png"}},
      {"shark", 6, {"sharkbulletfly1_4.png", "sharkbulletfly2_4.png", "sharkbulletfly3_4.png", "sharkbullethit5.png"}},
      {"needle", 7, {"needlebulletfly5.png", "needlebullethit6.png"}},
      {"skeleton", 8, {"skeletonbulletfly.png", "skeletonbullethit6.png", "skeletonbuff6.png"}},
      {"mermaid", 5, {"mermaidbulletfly4.png", "mermaidbullethit6.png", "mermaidbuff4.png"}},
  };
  for (const PetSheet& pet : pets) {
    std::vector<std::string> wanted = pet.shots;
    // Every pet has four rows, each with six standing frames and its own number of attack frames.
    // For "pop" that is 4 * (6 + 6) = 48 names, pop_1_stand1.png to pop_4_atk6.png, plus its 4
    // shots.
    for (int row = 1; row <= 4; ++row) {
      std::string prefix = std::string(pet.name) + "_" + std::to_string(row);
      for (const std::string& n : numbered(prefix + "_stand", 1, 6, ".png")) wanted.push_back(n);
      for (const std::string& n : numbered(prefix + "_atk", 1, pet.attackFrames, ".png")) wanted.push_back(n);
    }
    expectFrames(std::string("Towers/") + pet.name, wanted);
  }
}

TEST_F(ShippedArt, SharedBattleSheetsHoldTheirFrames) {
  std::vector<std::string> effects = {"radar.png", "forbidden.png", "monblood1.png", "monblood2.png", "tear.png"};
  // The six runs add 35 names to the five single ones above, so 40 frames are wanted in this
  // sheet.
  for (auto group : {numbered("eff_death_", 1, 7, ".png"), numbered("eff_up_1_", 1, 6, ".png"),
                     numbered("eff_up_2_", 1, 6, ".png"), numbered("ani_aim", 1, 4, ".png"),
                     numbered("ani_lvup", 1, 6, ".png"), numbered("naughtybomb_", 1, 6, ".png")}) {
    effects.insert(effects.end(), group.begin(), group.end());
  }
  expectFrames("effect/eff_common", effects);

  std::vector<std::string> icons = {"build.png", "beginicon.png", "addmon1.png", "addmon2.png",
                                    "button_up1.png", "button_up2.png", "button_add1.png", "button_add2.png",
                                    "button_add3_en.png", "button_cancel.png", "button_change1_en.png",
                                    "button_change2_en.png", "button_open1.png", "button_open2.png",
                                    "bggold1.png", "bggold2.png", "bggold3.png", "bglife.png"};
  // Digits start at 0, unlike the animation runs, which start at 1.
  for (const char* digits : {"common_number5_", "common_number6_", "common_number7_"}) {
    for (const std::string& n : numbered(digits, 0, 9, ".png")) icons.push_back(n);
  }
  expectFrames("icon/icon", icons);

  // Only the first mood has hit frames here, while all three have standing ones: 5 + 3 * 6 = 23
  // names.
  std::vector<std::string> goal = numbered("second_1_hit", 1, 5, ".png");
  for (int mood = 1; mood <= 3; ++mood) {
    for (const std::string& n : numbered("second_" + std::to_string(mood) + "_stand", 1, 6, ".png")) goal.push_back(n);
  }
  expectFrames("Towers/second", goal);

  std::vector<std::string> gifts = numbered("gift1_", 1, 6, ".png");
  for (const std::string& n : numbered("gift2_", 1, 6, ".png")) gifts.push_back(n);
  expectFrames("Towers/gift", gifts);

  expectFrames("guide/beginnericon", {"loading_en.png"});
}

// The tutorial cards name their pictures in the guide tables: every one is a
// frame of the sheet the title screen and the battle load.
TEST_F(ShippedArt, EveryTutorialCardPictureIsInTheGuideSheet) {
  std::vector<std::string> wanted;
  // Each pair is a table and the position in its rows of the picture's name. The tables are
  // objects whose values are arrays, so the row's key is not needed.
  for (auto [table, field] : {std::pair{"guideTip", 2}, std::pair{"guidePet", 4}, std::pair{"guideProp", 3}}) {
    rapidjson::Document rows;
    rows.Parse(readFile(kAssets / "config" / (std::string(table) + ".json")).c_str());
    // A missing or broken file leaves the document null, and GetObject must not be called on that.
    ASSERT_TRUE(rows.IsObject()) << table;
    for (const auto& row : rows.GetObject()) wanted.push_back(row.value[field].GetString());
  }
  // Pins the number of rows in the three tables, repeats included. Adding or removing a card means
  // changing the matching number here.
  EXPECT_EQ(wanted.size(), 11u + 10u + 4u);
  expectFrames("guide/beginnericon", wanted);
  // These two are files of their own rather than frames, so a width above zero stands for being
  // there.
  for (const char* file : {"Items/cursor.png", "UI/UI/newskill/newskill_20.png"}) {
    EXPECT_GT(pictureSize(file).first, 0) << file;
  }
}

// Walks the whole JSON tree and collects the values that look like pictures. Member names are not
// looked at, numbers, booleans and nulls are passed over, and the set merges a picture named
// several times.
void picturesNamedIn(const rapidjson::Value& value, std::set<std::string>& names) {
  if (value.IsString()) {
    const std::string text = value.GetString();
    // The length check leaves out a string that is nothing but the extension.
    if (text.size() > 4 && (text.ends_with(".png") || text.ends_with(".jpg"))) names.insert(text);
  } else if (value.IsObject()) {
    for (const auto& member : value.GetObject()) picturesNamedIn(member.value, names);
  } else if (value.IsArray()) {
    for (const auto& element : value.GetArray()) picturesNamedIn(element, names);
  }
}

// Every picture a shipped layout names is drawn: a path is a file of its
// own, a bare name a frame of one of the sheets.
TEST_F(ShippedArt, EveryPictureALayoutNamesIsBuilt) {
  std::set<std::string> frameNames;
  for (const auto& entry : fs::recursive_directory_iterator(*out_)) {
    if (entry.path().extension() != ".plist") continue;
    // Turns the path of Towers/pop.plist in the build folder into "Towers/pop", the form frames()
    // expects, since it adds the extensions itself.
    std::string sheet = fs::relative(entry.path(), *out_).replace_extension().string();
    for (const std::string& name : frames(sheet)) frameNames.insert(name);
  }
  // Not recursive, unlike the walk over the sheets: only layouts directly in the UI folder are
  // read.
  for (const auto& layout : fs::directory_iterator(kAssets / "UI")) {
    if (layout.path().extension() != ".json") continue;
    rapidjson::Document doc;
    doc.Parse(readFile(layout.path()).c_str());
    ASSERT_TRUE(doc.IsObject()) << layout.path();
    std::set<std::string> names;
    picturesNamedIn(doc, names);
    for (const std::string& name : names) {
      // The slash decides where to look: "login/help.png" must exist on disk, while "help.png"
      // must be a frame in some sheet, no matter which.
      const bool built = name.find('/') == std::string::npos ? frameNames.count(name) > 0 : fs::exists(*out_ / name);
      EXPECT_TRUE(built) << layout.path().filename().string() << " names " << name;
    }
  }
}

// Splits the monsters between the shared sheet and the boss sheets. Kind 10 lies between these
// values but is not one of them.
bool isBoss(int kind) { return kind == 9 || kind == 11 || kind == 12; }

// Reads the tables by position: in a monster row, 0 is the kind and 12 the frame prefix; in a
// level row, 5 is the list of waves, whose groups hold a monster id at 1. A change of column order
// in the tables must be followed here.
TEST_F(ShippedArt, EveryMonsterOfTheTablesHasItsFramesInTheSheetItsLevelsLoad) {
  rapidjson::Document monsters, levels;
  monsters.Parse(readFile(kAssets / "config/monster.json").c_str());
  levels.Parse(readFile(kAssets / "config/level.json").c_str());
  ASSERT_TRUE(monsters.IsObject());
  ASSERT_TRUE(levels.IsObject());
  // Ids are numbers in the levels but string keys in the monster table. The id must exist there,
  // since rapidjson asserts on a missing member.
  auto prefixOf = [&](int id) { return std::string(monsters[std::to_string(id).c_str()][12].GetString()); };
  auto walkAndSkill = [](const std::string& prefix) { return numbered(prefix + "_", 1, 14, ".png"); };

  std::vector<std::string> regular = numbered("naughtyone_", 1, 6, ".png");
  for (const std::string& n : numbered("rock_", 1, 6, ".png")) regular.push_back(n);
  for (const auto& row : monsters.GetObject()) {
    int kind = row.value[0].GetInt();
    // Both ends of the range are skipped too: a row of kind 9 or 10000 asks nothing of Items/mon1,
    // while one of kind 10 needs its 14 frames there.
    if (isBoss(kind) || (kind >= 10000 && kind <= 20000)) continue;
    for (const std::string& n : walkAndSkill(row.value[12].GetString())) regular.push_back(n);
  }
  expectFrames("Items/mon1", regular);

  // Only the levels listed here are searched for bosses, so a new boss level needs its own entry.
  const std::map<std::string, std::string> bossSheetOfLevel = {
      {"10", "Items/boss1"}, {"26", "Items/boss1"}, {"32", "Items/boss2"}, {"41", "Items/boss3"}, {"42", "Items/boss3"}};
  for (const auto& [level, sheet] : bossSheetOfLevel) {
    std::vector<std::string> wanted;
    for (const auto& wave : levels[level.c_str()][5].GetArray()) {
      for (const auto& group : wave.GetArray()) {
        int id = group[1].GetInt();
        int kind = monsters[std::to_string(id).c_str()][0].GetInt();
        if (isBoss(kind)) {
          for (const std::string& n : walkAndSkill(prefixOf(id))) wanted.push_back(n);
        }
      }
    }
    // Without this, a level that lost its boss would pass, because expectFrames has nothing to
    // check in an empty list.
    EXPECT_FALSE(wanted.empty()) << "level " << level << " has a boss";
    expectFrames(sheet, wanted);
  }
}

TEST_F(ShippedArt, PicturesHaveTheSizesTheScreensUse) {
  // These five must match exactly; the buttons and titles below only need a width above zero.
  const std::map<std::string, std::pair<int, int>> pictures = {
      {"map/street_bg.jpg", {960, 640}}, {"map/snow_bg.jpg", {960, 640}}, {"map/base_bg.jpg", {960, 640}},
      {"map/lab_bg.jpg", {960, 640}},    {"ccseffect/cover/cover_bg.png", {960, 640}},
  };
  for (const auto& [file, size] : pictures) EXPECT_EQ(pictureSize(file), size) << file;
  for (const char* button : {"musicon", "musicoff", "help", "advise", "info", "start", "more", "exit"}) {
    std::string file = std::string("login/button_") + button + ".png";
    EXPECT_GT(pictureSize(file).first, 0) << file;
  }
  for (const char* file : {"login/company.png", "ccseffect/cover/corver_title_en.png", "ccseffect/cover/corver_title.png"}) {
    EXPECT_GT(pictureSize(file).first, 0) << file;
  }
}

TEST_F(ShippedArt, TheMapsTilesetPictureHasTheSizeItsTilesetNames) {
  pugi::xml_document tileset;
  ASSERT_TRUE(tileset.load_file((kAssets / "map/tiles.tsx").string().c_str()));
  pugi::xml_node image = tileset.child("tileset").child("image");
  std::string source = image.attribute("source").value();
  // The tileset names its picture relative to its own folder, hence the "map/" in front.
  EXPECT_EQ(pictureSize("map/" + source), std::make_pair(image.attribute("width").as_int(),
                                                         image.attribute("height").as_int()));
}

// The maps in the source tree open in the Tiled editor with the tileset's
// picture beside them, a copy of the painted one: a recipe change that is
// not copied over shows here.
TEST_F(ShippedArt, TheEditorsTilesetPictureIsThePaintedOne) {
  const testing_support::Picture painted = testing_support::Picture::read((*out_ / "map/tiles.png").string());
  const testing_support::Picture editors = testing_support::Picture::read((kAssets / "map/tiles.png").string());
  ASSERT_TRUE(painted.valid());
  // Must stop the test on a mismatch, because the loop below uses the same coordinates in both
  // pictures.
  ASSERT_EQ(std::make_pair(editors.width(), editors.height()), std::make_pair(painted.width(), painted.height()));
  int differing = 0;
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = 0; x < painted.width(); ++x) {
      const engine::Color4B a = painted.at(x, y), b = editors.at(x, y);
      // Adds 1 for a pixel that differs in any channel, alpha included, so the total counts pixels
      // and not channels.
      differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
    }
  }
  EXPECT_EQ(differing, 0) << "copy the built map/tiles.png over assets/map/tiles.png";
}

// The lost-level panel has no message for its window: the frightened
// guardian fills it, so a lost level never shows an empty dark box.
TEST_F(ShippedArt, TheLostLevelPanelShowsTheGuardianInItsWindow) {
  const testing_support::Picture panel =
      testing_support::Picture::read((*out_ / "UI/UI/fail02/fail02_bg.png").string());
  ASSERT_TRUE(panel.valid());
  int bright = 0, all = 0;
  // Samples the middle of the panel, from 25% to 55% of its height and 35% to 65% of its width. A
  // 400 by 400 panel gives y 100 to 219 and x 140 to 259, which is 14400 pixels, of which more
  // than 1440 must be bright.
  for (int y = panel.height() / 4; y < panel.height() * 11 / 20; ++y) {
    for (int x = panel.width() * 7 / 20; x < panel.width() * 13 / 20; ++x, ++all) {
      const engine::Color4B c = panel.at(x, y);
      // Bright means the three channels average above 150: (200, 200, 60) sums to 460 and counts,
      // (0, 100, 255) sums to 355 and does not.
      bright += c.r + c.g + c.b > 450;
    }
  }
  EXPECT_GT(bright, all / 10) << "the window's middle is deep water only";
}

TEST_F(ShippedArt, CoverAnimationPicturesExist) {
  rapidjson::Document cover;
  cover.Parse(readFile(kAssets / "ccseffect/cover/cover.ExportJson").c_str());
  ASSERT_TRUE(cover.IsObject());
  for (const auto& armature : cover["armatures"].GetArray()) {
    for (const auto& bone : armature["bones"].GetArray()) {
      for (const auto& display : bone["displays"].GetArray()) {
        // A display need not carry a picture, and reading an absent member would trip rapidjson's
        // assertion.
        if (!display.HasMember("image")) continue;
        std::string file = display["image"].GetString();
        EXPECT_GT(pictureSize(file).first, 0) << file;
      }
    }
  }
}

}  // namespace
