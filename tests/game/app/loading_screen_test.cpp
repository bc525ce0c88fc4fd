// The loading screen: its random tip and pet, the preload that empties the
// caches and loads the next screen's sheets, and the hand-over.
//
// The asset root is a temporary folder: the built configuration tables,
// plus a tiny sheet at every path the preload names, each holding frames
// named after it, so the test sees exactly which sheets were loaded.

#include "game/app/game_loading_scence.h"

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "app_test_support.h"
#include "support/picture_file.h"
#include "engine/actions/action.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/data/util.h"
#include "game/data/visible_rect.h"
#include "game/ui/character_sence.h"

namespace {

namespace fs = std::filesystem;
using app_test::director;

// The order matters: tower kind n is expected to have the name at index n - 1, so kind 7 is
// "shark". Each name is also the file name of a sheet under Towers/.
const std::vector<std::string> kTowerNames = {"pop",   "inkfish", "tortoise", "wind",     "whale",
                                              "shell", "shark",   "needle",   "skeleton", "mermaid"};
// Sheet paths relative to the asset root, without extension. A level from 0 up is expected to load
// these four, and the way to the map (-1) none of them.
const std::vector<std::string> kBattleSheets = {"icon/icon", "Towers/second", "effect/eff_common",
                                                "Items/mon1"};
// A level needs at most one of these, so the tests check that the right one is loaded and that the
// other two are absent.
const std::vector<std::string> kBossSheets = {"Items/boss1", "Items/boss2", "Items/boss3"};
// Holds the banner's frame. The screen needs it before its preload and expects it again
// afterwards, on the way to the map as well as to a level.
const std::string kGuideSheet = "guide/beginnericon";

// Builds one entry of a plist's frame dictionary. Frames share the same 8 x 8 corner of the
// picture because the tests tell them apart by name. The name goes in unescaped, so it must not
// hold XML characters such as & or <.
std::string frameEntry(const std::string& name) {
  return "<key>" + name +
         "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
         "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
         "<key>sourceColorRect</key><string>{{0,0},{8,8}}</string>"
         "<key>sourceSize</key><string>{8,8}</string></dict>";
}

// A sheet of 8 x 8 frames over the fixture picture.
void writeSheet(const fs::path& root, const std::string& base, const std::vector<std::string>& frames) {
  // The extension is appended to the whole base, so "Towers/pop" becomes Towers/pop.plist beside
  // Towers/pop.png.
  fs::path plist = root / (base + ".plist");
  // The base may name a subfolder, and neither the picture copy nor the plist write below should
  // depend on it being there already.
  fs::create_directories(plist.parent_path());
  // Each sheet gets its own copy of the picture under its own path. That lets the decode test
  // count decodes per sheet although the pixels are identical.
  fs::copy_file(fs::path(TW_TEST_DATA_DIR) / "armature" / "parts.png", root / (base + ".png"),
                fs::copy_options::overwrite_existing);
  std::string body;
  for (const auto& frame : frames) body += frameEntry(frame);
  testing_support::writeText(
      plist.string(),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
          body +
          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
          "<key>textureFileName</key><string>x.png</string><key>size</key><string>{24,8}</string>"
          "</dict></dict></plist>");
}

class LoadingScreenTest : public app_test::ScreenTest {
 protected:
  void SetUp() override {
    app_test::ScreenTest::SetUp();
    fs::path root = dir.path() / "assets";
    fs::create_directories(root);
    // The tips come from the real tables, so the range of tip numbers and their text keys are
    // those the game uses.
    fs::copy(fs::path(TW_ASSET_DIR) / "config", root / "config", fs::copy_options::recursive);
    for (const auto& name : kTowerNames) {
      std::vector<std::string> frames;
      // Gives names such as pop_4_stand1.png to pop_4_stand6.png. The pet test looks up the first
      // by this pattern, and the last test in this fixture relies on there being exactly six.
      for (int i = 1; i <= 6; ++i) frames.push_back(name + "_4_stand" + std::to_string(i) + ".png");
      writeSheet(root, "Towers/" + name, frames);
    }
    // The marker carries its sheet's path, as in Items/mon1_marker.png, so no two sheets put the
    // same frame name into the shared cache.
    for (const auto& sheet : kBattleSheets) writeSheet(root, sheet, {sheet + "_marker.png"});
    for (const auto& sheet : kBossSheets) writeSheet(root, sheet, {sheet + "_marker.png"});
    // The pictures for the languages share one sheet. Their number, 3, is what the map test
    // expects to be left in the cache.
    writeSheet(root, kGuideSheet, {"loading_en.png", "loading.png", "loading_jp.png"});
    // The root is switched once the files exist, and the caches are cleared after it so that
    // nothing loaded under an earlier root can satisfy a lookup.
    engine::FileSystem::instance().setAssetRoot(root.string());
    clearCaches();
  }

  // Runs the loading scene for a level, or for the world map with -1, and returns its layer. No
  // frame is run here, so a caller sees the screen before its preload.
  static GameLoadingScence* startLoading(int level) {
    director().runWithScene(GameLoadingScence::scene(level));
    return screen<GameLoadingScence>();
  }
  // Asks the frame cache by the sheet's plist path, which therefore has to be spelled as the game
  // spells it when loading.
  static bool loaded(const std::string& base) {
    return engine::SpriteFrameCache::instance().isSheetLoaded(base + ".plist");
  }
};

TEST_F(LoadingScreenTest, TipsAndPetsAreAlwaysInRangeAndEachOneTurnsUp) {
  std::set<int> tips, kinds;
  // Fixed seeds keep the outcome repeatable, and 400 of them leave ample draws for 11 tips and 10
  // pets to turn up.
  for (long seed = 1; seed <= 400; ++seed) {
    seedGameRandom(seed);
    // The scene is built but not handed to the director: tip and pet are already chosen at
    // construction, so no preload or hand-over is needed here.
    engine::Scene* scene = GameLoadingScence::scene(-1);
    auto* loading = dynamic_cast<GameLoadingScence*>(scene->children().front());
    ASSERT_NE(loading, nullptr);
    int tip = std::stoi(loading->tipKey());
    ASSERT_GE(tip, 0) << "seed " << seed;
    ASSERT_LE(tip, 10) << "seed " << seed;
    ASSERT_GE(loading->towerKind(), 1) << "seed " << seed;
    ASSERT_LE(loading->towerKind(), 10) << "seed " << seed;
    // std::stoi accepts leading zeros and trailing text, so the round trip rejects a key such as
    // "07" or "7x" that would miss its row in the table.
    EXPECT_EQ(loading->tipKey(), std::to_string(tip));
    tips.insert(tip);
    kinds.insert(loading->towerKind());
    // Lets go of this seed's scene before the next is made. The layer must not be used after this,
    // which is why its values are copied into the sets first.
    engine::AutoreleasePool::instance().drain();
  }
  // Tips run from 0 to 10, making 11 values, while pets run from 1 to 10. The range checks above
  // turn these sizes into proof that no value is missing.
  EXPECT_EQ(tips.size(), 11u);
  EXPECT_EQ(kinds.size(), 10u);
}

TEST_F(LoadingScreenTest, ShowsTheLocalisedTipAndTheChosenPetDancing) {
  seedGameRandom(7);
  GameLoadingScence* loading = startLoading(-1);
  ASSERT_NE(loading, nullptr);
  // Indexing a rapidjson value that is not an object would assert, so a failed table load is
  // reported here first.
  ASSERT_TRUE(tipsConfig.IsObject()) << "the built Tips.dat should load";
  const auto& row = tipsConfig[loading->tipKey().c_str()];
  // Two lookups: the tip key selects a row, and the row's text field is itself a key that the
  // language table turns into the displayed string.
  std::string expected = LanguageManger::getInstance()->getString(row[tip_field::kText].GetString());

  engine::Label* tip = nullptr;
  engine::Sprite* pet = nullptr;
  engine::Vec2 centre = VisibleRect::center();
  for (engine::Node* child : loading->children()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) tip = label;
    // Other sprites may be children too, so the pet is recognised by its place, 100 left of the
    // centre and 45 above it.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
        sprite && sprite->position() == engine::Vec2{centre.x - 100, centre.y + 45}) {
      pet = sprite;
    }
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->string(), expected);
  EXPECT_EQ(tip->position(), (engine::Vec2{centre.x - 80, centre.y + 35}));
  EXPECT_EQ(tip->dimensions(), (engine::Size{200, 0}));
  EXPECT_FLOAT_EQ(tip->fontSize(), 16);

  ASSERT_NE(pet, nullptr);
  std::string name = GameLoadingScence::getTowerName(loading->towerKind());
  // No frame has run since the scene started, so the dance must still show its first picture.
  EXPECT_TRUE(pet->isFrameDisplayed(
      engine::SpriteFrameCache::instance().spriteFrameByName(name + "_4_stand1.png")));
  EXPECT_EQ(pet->runningActionCount(), 1u);
}

TEST_F(LoadingScreenTest, TheBannerSitsInTheBottomRightCornerEvenWhenNoScreenLoadedItsSheet) {
  // The point of the test: with the guide sheet absent, the screen has to load it itself or the
  // banner has no frame.
  ASSERT_FALSE(loaded(kGuideSheet));
  GameLoadingScence* loading = startLoading(3);
  engine::Sprite* banner = nullptr;
  // This lookup has to follow startLoading, since the frame enters the cache only when the screen
  // loads the sheet.
  engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().spriteFrameByName("loading_en.png");
  ASSERT_NE(frame, nullptr);
  for (engine::Node* child : loading->children()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->isFrameDisplayed(frame)) banner = sprite;
  }
  ASSERT_NE(banner, nullptr);
  // Comparing the edges of the world box, not the position, keeps the check independent of the
  // banner's anchor point.
  engine::Rect box = banner->worldBoundingBox();
  engine::Rect visible = VisibleRect::getVisibleRect();
  EXPECT_FLOAT_EQ(box.maxX(), visible.maxX());
  EXPECT_FLOAT_EQ(box.minY(), visible.minY());
  // A sprite without a picture could have its empty box in the corner and pass the two edge
  // checks.
  EXPECT_GT(box.size.width, 0);
}

TEST_F(LoadingScreenTest, PreloadEmptiesTheCachesThenLoadsWhatTheNextScreenNeeds) {
  struct Case {
    int level;
    std::string boss;  // empty: no boss sheet
  };
  // Boss sheets belong to single levels or short runs: 26 needs boss1 while its neighbour 27 needs
  // none, and 41 and 42 share boss3. Levels 0 and 9 check the low end, where 9 sits just before
  // 10.
  const Case cases[] = {{26, "Items/boss1"}, {10, "Items/boss1"}, {32, "Items/boss2"}, {41, "Items/boss3"},
                        {42, "Items/boss3"}, {27, ""},            {0, ""},             {9, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    clearCaches();
    // A sheet from the screen before, which only a level that needs it keeps.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Items/boss2.plist", "Items/boss2.png");
    startLoading(c.level);
    // One frame is enough for the preload to run, and far less than the wait before the hand-over.
    runFrames(1);
    for (const auto& name : kTowerNames) EXPECT_TRUE(loaded("Towers/" + name)) << name;
    for (const auto& sheet : kBattleSheets) EXPECT_TRUE(loaded(sheet)) << sheet;
    // With an empty boss the comparison is false for all three sheets. At level 27, for instance,
    // the boss2 sheet added above must be gone; at level 32 it must be present.
    for (const auto& sheet : kBossSheets) EXPECT_EQ(loaded(sheet), sheet == c.boss) << sheet;
    EXPECT_TRUE(loaded(kGuideSheet));
    EXPECT_NE(screen<GameLoadingScence>(), nullptr) << "the hand-over waits 0.5 s";
    // Drops the running scene so the next level starts from a fresh director and no pending
    // hand-over carries over.
    director().reset();
  }
}

// The pet and guide sheets this screen shows before its preload are the
// same pictures the preload wants: they are decoded once, as is every other.
TEST_F(LoadingScreenTest, EveryPictureIsDecodedOnceOnTheWayToALevel) {
  // Counting has to begin before the scene is built, because the pet and the guide sheet are
  // decoded while the screen opens.
  testing_support::DecodeCounter counter;
  startLoading(42);
  runFrames(1);
  std::map<std::string, int> counts = counter.counts();
  // 10 towers, 4 battle sheets, 1 boss and the guide sheet make 16 different pictures.
  EXPECT_EQ(counts.size(), kTowerNames.size() + kBattleSheets.size() + 2) << "the towers, the battle's, boss and guide";
  for (const auto& [path, decodes] : counts) EXPECT_EQ(decodes, 1) << path;
}

TEST_F(LoadingScreenTest, OnTheWayToTheMapOnlyTheGuideSheetIsLeft) {
  GameLoadingScence* loading = startLoading(-1);
  // The pet is drawn at random, so its sheet is worked out from the layer before the preload runs.
  std::string pet = "Towers/" + GameLoadingScence::getTowerName(loading->towerKind());
  ASSERT_TRUE(loaded(pet)) << "the dancing pet's sheet, before the preload";
  runFrames(1);
  EXPECT_FALSE(loaded(pet));
  for (const auto& sheet : kBattleSheets) EXPECT_FALSE(loaded(sheet)) << sheet;
  EXPECT_TRUE(loaded(kGuideSheet));
  // The three guide frames written in SetUp. A larger number would mean that some other sheet
  // survived the clearing.
  EXPECT_EQ(engine::SpriteFrameCache::instance().size(), 3u) << "the guide sheet's frames only";
}

TEST_F(LoadingScreenTest, HandsOverToTheWorldMapHalfASecondAfterThePreload) {
  startLoading(-1);
  runFrames(1);
  // The times bracket the half second: after 0.45 s the loading screen is still up, and after 0.55
  // s in total the map must have replaced it.
  runFor(0.45f);
  EXPECT_NE(screen<GameLoadingScence>(), nullptr);
  runFor(0.1f);
  EXPECT_NE(screen<CharacterSence>(), nullptr);
}

TEST_F(LoadingScreenTest, TowerNamesAndSheetsByKindAndCode) {
  for (int kind = 1; kind <= 10; ++kind) EXPECT_EQ(GameLoadingScence::getTowerName(kind), kTowerNames[kind - 1]);
  // Kinds on both sides of the 1 to 10 range fall back to the first tower's name.
  for (int kind : {0, 11, -1, 100}) EXPECT_EQ(GameLoadingScence::getTowerName(kind), "pop") << kind;

  struct Case {
    int code;
    std::string sheet;
  };
  // Codes are a hundred times the kind: 700 gives kind 7, the shark, and 1000 gives kind 10, the
  // mermaid. 7 and 1100 match no kind and end at pop; 150 gives pop as well.
  const Case cases[] = {{700, "Towers/shark"}, {1000, "Towers/mermaid"}, {150, "Towers/pop"},
                        {7, "Towers/pop"},     {1100, "Towers/pop"}};
  for (const Case& c : cases) {
    clearCaches();
    GameLoadingScence::loadTowrCacheByType(c.code);
    EXPECT_TRUE(loaded(c.sheet)) << c.code;
    // Six frames are one tower sheet, so a call that loaded a second one would show up here.
    EXPECT_EQ(engine::SpriteFrameCache::instance().size(), 6u) << c.code << ": one sheet only";
  }
}

}  // namespace
