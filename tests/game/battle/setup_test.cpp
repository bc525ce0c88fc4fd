// Setting a level up: what it reads from its table row and its map, where
// the field sits on wide and tall screens, and the start animation.

#include <filesystem>

#include "battle_test_support.h"
#include "engine/assets/armature_data.h"
#include "engine/render/armature.h"
#include "engine/render/color_layer.h"
#include "game/app/game_loading_scence.h"
#include "game/app/sound_ids.h"
#include "game/ui/character_sence.h"
#include "game/units/j_tower.h"
#include "support/log_capture.h"

namespace {

using battle_test::BattleTest;
using battle_test::pointOf;
using engine::Vec2;


// No frame has run yet, so this is the state scene building alone leaves: the level waits for its
// start animation, input is blocked, and the four monsters of both waves are still queued.
TEST_F(BattleTest, StartsPausedWithTheLevelsRowReadAndCountsWavesFromZero) {
  ASSERT_NE(startLevel(0), nullptr);
  auto s = state();
  EXPECT_EQ(s["level"].GetInt(), 0);
  EXPECT_EQ(s["gold"].GetInt(), 300);
  EXPECT_EQ(s["lives"].GetInt(), 10);
  EXPECT_EQ(s["wave"].GetInt(), 0);
  EXPECT_EQ(s["totalWaves"].GetInt(), 2);
  EXPECT_EQ(s["queued"].GetInt(), 4);
  EXPECT_TRUE(s["paused"].GetBool());
  EXPECT_TRUE(s["inputBlocked"].GetBool());
  EXPECT_EQ(layer->buildKinds, (std::vector<int>{100, 200}));
  EXPECT_EQ(layer->levelTitle->goldText->string(), "300");
  EXPECT_EQ(layer->levelTitle->waveText->string(), "0");
  EXPECT_EQ(layer->levelTitle->totalWavesText->string(), "2");
}

// A level that cannot be played does not start: the loading screen that was
// to open it hands the player back to the world map instead.
TEST_F(BattleTest, ALevelWithoutItsRowOrAReadableMapDoesNotStart) {
  // One way a level can fail to start, with the exact log line it must leave.
  struct Case {
    const char* name;
    int level;
    std::string mapText;  // written over the level's map; empty: the map stays
    std::string line;
  };
  const Case cases[] = {
      {"no row", 7, "", "level 7 does not start: config/level.dat has no row for it"},
      {"empty map", 1, " ", "level 1 does not start: its map map/1.tmx cannot be read"},
      {"not a map", 2, "<map version=", "level 2 does not start: its map map/2.tmx cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty text means the map is left alone, which is why the empty map case writes a single
    // space. Level 7 keeps a good map and lacks only its table row.
    if (!c.mapText.empty()) testing_support::writeText(root.file("map/" + std::to_string(c.level) + ".tmx"), c.mapText);
    // Made anew for each case and before the scene, so it holds only the lines of this case.
    testing_support::LogCapture log;
    engine::Director::instance().reset();
    engine::Director::instance().runWithScene(GameLoadingScence::scene(c.level));
    // Looked up again on each call, since the loading screen replaces the running scene and a kept
    // pointer would outlive its node.
    auto screen = [] { return engine::Director::instance().runningScene()->children().front(); };
    for (int i = 0; i < 600 && dynamic_cast<GameLoadingScence*>(screen()); ++i) frames(1);
    EXPECT_NE(dynamic_cast<CharacterSence*>(screen()), nullptr) << "back on the world map";
    std::vector<std::string> lines = log.lines();
    // The lines were copied before scene() is called directly below, so whatever that call logs
    // does not enter this count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1);
    // A null scene is how a level that cannot start is reported to its caller.
    EXPECT_EQ(GameRunLayer::scene(c.level), nullptr);
  }
}

TEST_F(BattleTest, PathTableTakesEveryLogicObjectFirstOnePerCell) {
  startLevel(0);
  // Doors, corners, the exit and the "none" area (no "next": up) all count.
  std::map<int, int> expected = {{0 * 100 + 3, 3}, {5 * 100 + 3, 0}, {5 * 100 + 5, 3},
                                 {11 * 100 + 5, -1}, {0 * 100 + 6, 3}, {0 * 100 + 0, 0}};
  // The key is column * 100 + row, rows counted from the bottom, and the value is the direction to
  // take: 0 up, 3 right, -1 at the exit. Key 503 is thus the corner in column 5, row 3, where
  // monsters turn up, and 505 the one where they turn right again.
  EXPECT_EQ(layer->pathTable, expected);
}

TEST_F(BattleTest, ObstaclesComeFromTheBlockLayerColumnByColumnOnePerTopLeftTile) {
  startLevel(0);
  auto s = state();
  const auto& barriers = s["barriers"];
  ASSERT_EQ(barriers.Size(), 2u);
  struct Expected { int type, hp, column, mapRow; };
  // Columns count from the left and `mapRow` from the top of the map, unlike the rows of the path
  // table. The order matters, as the obstacles are compared by index.
  const Expected expected[] = {{2, 80, 2, 1}, {1, 150, 8, 5}};
  for (unsigned i = 0; i < 2; ++i) {
    EXPECT_EQ(barriers[i]["type"].GetInt(), expected[i].type) << i;
    EXPECT_EQ(barriers[i]["hp"].GetDouble(), expected[i].hp) << i;
    EXPECT_EQ(barriers[i]["column"].GetInt(), expected[i].column) << i;
    EXPECT_EQ(barriers[i]["mapRow"].GetInt(), expected[i].mapRow) << i;
  }
}

TEST_F(BattleTest, DoorMarkersTurnOnEveryDoorAndAreHiddenWhereTheMapHasNone) {
  startLevel(0);
  const auto& markers = layer->doorMarkerSprites();
  // There are four markers whatever the map holds; doors without an object are hidden, not left
  // out. Index 0 is door 1, hence the `door + 1` in the message.
  ASSERT_EQ(markers.size(), 4u);
  const bool visible[] = {true, false, true, false};
  for (size_t door = 0; door < 4; ++door) EXPECT_EQ(markers[door]->isVisible(), visible[door]) << door + 1;
  // Door 1 is in column 0, row 3, whose centre is (20, 3 * 40 + 20 = 140). Door 3 is in row 6, at
  // 6 * 40 + 20 = 260.
  EXPECT_EQ(markers[0]->position(), Vec2(20, 140));
  EXPECT_EQ(markers[2]->position(), Vec2(20, 260));
  float before = markers[0]->rotation();
  frames(60);
  EXPECT_GT(markers[0]->rotation(), before);
}

TEST_F(BattleTest, CellsOfFieldPointsTruncateTowardsZero) {
  startLevel(0);
  struct Case { Vec2 field, cell; };
  // Cells are 40 points wide. -3 / 40 is -0.075 and truncates to 0, where rounding down would give
  // -1, so points just left of or below the field still belong to its first cells. 479.9 / 40 is
  // 11.99 and stays in column 11.
  const Case cases[] = {{{0, 0}, {0, 0}},       {{-3, -3}, {0, 0}},    {{39.9f, 40}, {0, 1}},
                        {{479.9f, 319.9f}, {11, 7}}, {{220, 150}, {5, 3}}};
  for (const Case& c : cases) {
    EXPECT_EQ(layer->tilePosFromLocation(c.field), c.cell) << c.field.x << "," << c.field.y;
  }
  // Map cells count rows from the top; positions are cell centres.
  EXPECT_EQ(layer->tmapPointToLocPoint({3, 1}), Vec2(140, 260));
  // The map has 8 rows, so map row 7 is the bottom one with its centre at y 20, and map row 1
  // above is row 6 from the bottom, at y 260.
  EXPECT_EQ(layer->tmapPointToLocPoint({0, 7}), Vec2(20, 20));
}

// A screen and the offset from the corner of the visible area at which the field must then sit.
struct FrameCase {
  engine::Size pixels;
  engine::ResolutionPolicy policy;
  Vec2 origin;
};

class FieldPlacement : public BattleTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FieldPlacement, FieldIsCentredInTheVisibleArea) {
  // Replaces the frame chosen in SetUp. It has to come before startLevel, because the layer is
  // placed while its scene is built.
  setFrame(GetParam().pixels, GetParam().policy);
  startLevel(0);
  const Vec2 origin = GetParam().origin;
  EXPECT_EQ(layer->mapOrigin, origin);
  EXPECT_EQ(layer->tileMap->position(), origin);
  EXPECT_EQ(layer->doorMarkerSprites()[0]->position(), Vec2(20, 140) + origin);
  EXPECT_EQ(layer->tmapPointToLocPoint({3, 1}), Vec2(140, 260) + origin);
  runUntilStarted();
  while (layer->monsters.empty()) frames(1);
  // The first monster leaves the door on the walking line of its row.
  Vec2 spawned = pointOf(state()["monsters"][0]["position"]);
  // The row centre at y 140 plus the 10 points of the walking line. The x gets a wider tolerance
  // because the monster may already have taken a step when it is first seen.
  EXPECT_NEAR(spawned.y, 150 + origin.y, 0.01);
  EXPECT_NEAR(spawned.x, 20 + origin.x, 5);
}

// All three frames scale by 2. 1136 pixels show 568 points, and (568 - 480) / 2 = 44 is left on
// each side; 800 pixels of height show 400 points, and (400 - 320) / 2 = 40 is left above and
// below.
INSTANTIATE_TEST_SUITE_P(Frames, FieldPlacement,
                         ::testing::Values(FrameCase{{960, 640}, engine::ResolutionPolicy::FixedHeight, {0, 0}},
                                           FrameCase{{1136, 640}, engine::ResolutionPolicy::FixedHeight, {44, 0}},
                                           FrameCase{{960, 800}, engine::ResolutionPolicy::FixedWidth, {0, 40}}));

TEST_F(BattleTest, PlacementSoundOnlyWhenTheLevelPlacesSomething) {
  startLevel(0);
  EXPECT_EQ(timesPlayed(sound_id::kBuild), 0);
  EXPECT_EQ(state()["towers"].Size(), 0u);

  // The recorder keeps its list across levels, so it is emptied to count the sounds of the second
  // level alone.
  effects.clear();
  startLevel(1);
  EXPECT_EQ(timesPlayed(sound_id::kBuild), 1);
  auto s = state();
  const auto& towers = s["towers"];
  ASSERT_EQ(towers.Size(), 1u);
  EXPECT_EQ(towers[0]["kind"].GetInt(), 100);
  EXPECT_EQ(pointOf(towers[0]["position"]), Vec2(140, 260));
  // Placed towers are free.
  EXPECT_EQ(s["gold"].GetInt(), 120);
}

// The asset root built in SetUp has no file for the go animation. The release then comes after a
// short delay, more than 3 and at most 9 frames, instead of at the end of a movement.
TEST_F(BattleTest, WithoutItsAnimationFileTheCountdownStillReleasesTheLevel) {
  startLevel(0);
  EXPECT_EQ(timesPlayed(sound_id::kCountdown), 1);
  frames(3);
  EXPECT_TRUE(layer->levelTitle->paused);
  frames(6);
  EXPECT_FALSE(layer->levelTitle->paused);
  EXPECT_FALSE(layer->inputBlocked);
  EXPECT_EQ(timesPlayed(sound_id::kGo), 1);
}

TEST_F(BattleTest, GoAnimationHoldsTheLevelUntilItCompletesAndItsFileIsReleasedWithTheLayer) {
  namespace fs = std::filesystem;
  // The file has to be in place before startLevel, which loads it while building the layer.
  fs::create_directories(root.path() / "ccseffect" / "go");
  fs::copy_file(battle_test::kFixtures + "/ccseffect/go/go.ExportJson", root.path() / "ccseffect/go/go.ExportJson");
  startLevel(0);
  EXPECT_TRUE(engine::ArmatureDataManager::instance().isFileLoaded("ccseffect/go/go.ExportJson"));
  ASSERT_NE(layer->goArmature, nullptr);
  // The movement lasts 1 s, then 0.1 s more.
  frames(60);
  EXPECT_TRUE(layer->levelTitle->paused);
  EXPECT_EQ(timesPlayed(sound_id::kGo), 0);
  // The release is due after 1.1 s, frame 66, so the level is still held after 60 frames and runs
  // after 70.
  frames(10);
  EXPECT_FALSE(layer->levelTitle->paused);
  EXPECT_EQ(timesPlayed(sound_id::kGo), 1);
  EXPECT_EQ(layer->goArmature, nullptr);
  // Checked by type among the children of the title, since a cleared `goArmature` alone does not
  // prove that the node was taken off.
  for (engine::Node* child : layer->levelTitle->children()) {
    EXPECT_EQ(dynamic_cast<engine::Armature*>(child), nullptr) << "the animation is gone";
    EXPECT_EQ(dynamic_cast<engine::ColorLayer*>(child), nullptr) << "the dimmer is gone";
  }

  // The reset frees the scene and the layer with it, so the fixture's pointer is cleared at once.
  // Letting go of the animation file is part of that teardown.
  engine::Director::instance().reset();
  layer = nullptr;
  EXPECT_FALSE(engine::ArmatureDataManager::instance().isFileLoaded("ccseffect/go/go.ExportJson"));
}

// Since only whole seconds count, a clock of 2 runs out just after 1 s: 50 frames leave 1.17 s,
// shown as 1, while 70 frames leave 0.83 s, shown as 0, and the level is lost.
TEST_F(BattleTest, BossLevelIsLostWhenItsClockRunsOut) {
  startLevel(2);
  runUntilStarted();
  EXPECT_EQ(layer->bossTime, 2);
  // The clock shows whole seconds left and ends the level when that reaches 0.
  frames(50);
  EXPECT_FALSE(state()["gameOver"].GetBool());
  frames(20);
  auto s = state();
  EXPECT_TRUE(s["gameOver"].GetBool());
  EXPECT_FALSE(s["wonLevel"].GetBool());
  EXPECT_EQ(s["queued"].GetInt(), 1) << "the clock ended it before any monster came";
}

}  // namespace
