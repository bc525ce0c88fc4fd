// The build menu on the test level: where its buttons fly to, their prices
// as gold changes, locked kinds, building, and what a tap on each part of
// the field does.
//
// The test map (tests/data/battle/make_fixtures.py), in grid cells with row 0
// at the bottom: the path runs along row 3 (columns 0 to 5), up column 5 and
// along row 5 to the exit at column 11; obstacles cover columns 8 and 9 of
// rows 1 and 2 and column 2 of row 6; a "none" area covers columns 0 and 1 of
// row 0. Level 0 builds [100, 200, 900, 1000, 9001], level 1 nine kinds.

#include <algorithm>

#include "building_test_support.h"
#include "engine/core/scene.h"
#include "game/app/sound_ids.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace {

using building_test::BuildingTest;
using engine::Vec2;

// The buttons finish flying out after 0.2 s.
constexpr int kMenuFrames = 15;

// One tap on the field and the menu it should open. The cases fill it by position, so the order of
// the fields matters.
struct MenuCase {
  const char* what;
  int level;
  engine::Size frame;  // device pixels
  int column, row;
  // One entry per button, in the order of buildButtons, so its size is also the number of buttons
  // expected.
  std::vector<Vec2> targets;  // in screen points
};

// BuildingTest is already a complete fixture for TEST_F, so only the parameter interface is added
// to make it usable with TEST_P.
class BuildMenuPlacement : public BuildingTest, public ::testing::WithParamInterface<MenuCase> {};

// Checks the menu at both ends of its opening flight: first every button at scale 0 on the cursor,
// then, once the flight is over, at full scale on its target.
TEST_P(BuildMenuPlacement, ButtonsFlyFromTheCursorToTheirRow) {
  const MenuCase& c = GetParam();
  setFrame(c.frame, engine::ResolutionPolicy::FixedHeight);
  play(c.level);
  const Vec2 origin = layer->mapOrigin;
  // cellCentre knows nothing of the screen's width, so the field's origin is added: on the 1136
  // pixel wide frame the field is shifted 44 points, and an unshifted tap would hit another cell.
  const Vec2 cursor = origin + cellCentre(c.column, c.row);
  tap(cursor);
  // Has to be an assertion that stops the test, because the loop after the flight indexes
  // buildButtons by the number of targets.
  ASSERT_EQ(layer->buildButtons.size(), c.targets.size());
  EXPECT_TRUE(layer->buildCursor->isVisible());
  EXPECT_EQ(layer->buildCursor->position(), cursor);
  for (btnUpgrade* button : layer->buildButtons) {
    EXPECT_EQ(button->position(), cursor) << "buttons start on the cursor";
    EXPECT_EQ(button->homePosition, cursor);
    EXPECT_EQ(button->scale(), 0);
  }
  frames(kMenuFrames);
  for (size_t i = 0; i < c.targets.size(); ++i) {
    btnUpgrade* button = layer->buildButtons[i];
    // The tag carries the tower kind, and buttons and kinds run in parallel; buttonOfKind relies
    // on the same tag.
    EXPECT_EQ(button->tag(), layer->buildKinds[i]);
    EXPECT_FLOAT_EQ(button->scale(), 1);
    EXPECT_NEAR(button->position().x, c.targets[i].x, 0.01) << c.what << " button " << i;
    EXPECT_NEAR(button->position().y, c.targets[i].y, 0.01) << c.what << " button " << i;
  }
  EXPECT_EQ(timesPlayed(sound_id::kMenuOpen), 1);
}

// Centres of `count` buttons, 60 points apart, from left to right. row(140, 200, 5) gives x = 140,
// 200, 260, 320 and 380, which is centred on the cursor of cell (6, 3) at (260, 140) and 60 above
// it.
std::vector<Vec2> row(float x, float y, int count) {
  std::vector<Vec2> targets;
  for (int i = 0; i < count; ++i) targets.push_back({x + 60.0f * i, y});
  return targets;
}

// Eight buttons fill the first row and the ninth starts a new one 60 points lower, under the
// first. For (50, 200) the row runs to x = 470 and the ninth lies at (50, 140).
std::vector<Vec2> nineKinds(float x, float y) {
  std::vector<Vec2> targets = row(x, y, 8);
  targets.push_back({x, y - 60});
  return targets;
}

// Rows open 60 points above the cursor, or 60 below it near the top: row 7 has its centre at y =
// 300 and its buttons at 240. At the right edge the last button's centre stays 30 points from the
// screen's end: 450 of 480 points, or 298 + 240 = 538 of 568 on the wide screen. Tests are named
// by index because googletest takes only letters, digits and underscores there; the description
// shows up in the failure messages instead.
INSTANTIATE_TEST_SUITE_P(
    Cells, BuildMenuPlacement,
    ::testing::Values(
        MenuCase{"middle of the field", 0, {960, 640}, 6, 3, row(140, 200, 5)},
        MenuCase{"left edge starts at cell + 10", 0, {960, 640}, 3, 1, row(50, 120, 5)},
        MenuCase{"right edge ends 10 from the screen", 0, {960, 640}, 11, 0, row(210, 80, 5)},
        MenuCase{"top row opens below the cell", 0, {960, 640}, 6, 7, row(140, 240, 5)},
        MenuCase{"near the top and the left edge", 0, {960, 640}, 4, 5, row(50, 160, 5)},
        MenuCase{"nine kinds wrap to a second row", 1, {960, 640}, 6, 3, nineKinds(50, 200)},
        // A wide screen: the field starts 44 points in, the menu keeps to the screen.
        MenuCase{"right edge of a wide screen", 0, {1136, 640}, 11, 0, row(298, 80, 5)}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Finds a button by its kind, whatever its place in the menu; null when the menu offers no such
// kind, so callers check before use.
btnUpgrade* buttonOfKind(GameRunLayer* layer, int kind) {
  for (btnUpgrade* button : layer->buildButtons) {
    if (button->tag() == kind) return button;
  }
  return nullptr;
}

// The menu stays open throughout while the gold goes from 300 to 140 to 150. A frame runs after
// each change, before the buttons are checked.
TEST_F(BuildingTest, PricesFollowTheGoldEveryFrameAndLockedKindsStayLocked) {
  play(0);
  tap(cellCentre(6, 3));
  frames(1);
  // A locked kind is expected with price 0 and without a price label.
  struct Expected { int kind; btnUpgrade::buttonType type; int price; };
  auto check = [&](std::vector<Expected> expected, const char* when) {
    for (const Expected& e : expected) {
      btnUpgrade* button = buttonOfKind(layer, e.kind);
      // Inside the lambda a failed assertion leaves only the lambda; the test itself goes on with
      // the next step.
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->buttonKind, e.type) << when << ", kind " << e.kind;
      EXPECT_EQ(button->price, e.price) << when << ", kind " << e.kind;
      EXPECT_EQ(button->priceLabel != nullptr, e.type != btnUpgrade::kBuildLocked) << when;
    }
  };
  check({{100, btnUpgrade::kBuild, 100}, {200, btnUpgrade::kBuild, 150}, {900, btnUpgrade::kBuildLocked, 0},
         {1000, btnUpgrade::kBuildLocked, 0}, {9001, btnUpgrade::kBuild, 200}},
        "300 gold");
  // 300 - 160 leaves 140: enough for kind 100, too little for kind 200 at 150 and for the assembly
  // at 200.
  layer->costMoney(160);
  frames(1);
  check({{100, btnUpgrade::kBuild, 100}, {200, btnUpgrade::kBuildUnaffordable, 150},
         {900, btnUpgrade::kBuildLocked, 0}, {9001, btnUpgrade::kBuildUnaffordable, 200}},
        "140 gold");
  // Brings the gold to exactly the price of kind 200, the boundary case: a price equal to the gold
  // is still affordable.
  layer->addMoney(10, {100, 100});
  frames(1);
  check({{200, btnUpgrade::kBuild, 150}, {9001, btnUpgrade::kBuildUnaffordable, 200}}, "exactly 150 gold");
  // The picture follows the kind.
  btnUpgrade* unaffordable = buttonOfKind(layer, 9001);
  EXPECT_EQ(unaffordable->backgroundForState(engine::PushButton::State::Normal)->contentSize(),
            building_test::kBuildButton);
}

// Two ways to unlock a kind, tried apart: ownership frees 1000 but not 900, level 33 frees 900,
// and level 29 frees 1000. No battle is started, since isLockedKind is static.
TEST_F(BuildingTest, OwnedOrFreeLevelKindsAreNotLocked) {
  UserManger::shareUserManger()->setForeverMermaid(true);
  EXPECT_FALSE(GameRunLayer::isLockedKind(1000));
  EXPECT_TRUE(GameRunLayer::isLockedKind(900));
  currentLevel = 33;
  EXPECT_FALSE(GameRunLayer::isLockedKind(900));
  currentLevel = 29;
  // Ownership is taken away again, so that only the level can account for kind 1000 being open.
  UserManger::shareUserManger()->setForeverMermaid(false);
  EXPECT_FALSE(GameRunLayer::isLockedKind(1000));
  EXPECT_FALSE(GameRunLayer::isLockedKind(100));
}

// Goes through the button types with and without a price. The label stands at x = 24 on the build
// picture and at 21 on the others that show one.
TEST_F(BuildingTest, PriceDigitsOverlapByOnePointAndSitFurtherRightOnTheBuildPicture) {
  struct Case { btnUpgrade::buttonType type; int price; Vec2 labelAt; bool shown; };
  for (const Case& c : {Case{btnUpgrade::kBuild, 150, {24, 10}, true},
                        Case{btnUpgrade::kUpgrade, 150, {21, 10}, true},
                        Case{btnUpgrade::kSell, 150, {21, 10}, true},
                        Case{btnUpgrade::kOpenUnavailable, 150, {21, 10}, true},
                        Case{btnUpgrade::kUpgradeNoPrice, 150, {}, false},
                        Case{btnUpgrade::kCrazy, 150, {}, false},
                        Case{btnUpgrade::kBuildLocked, 150, {}, false}}) {
    btnUpgrade* button = btnUpgrade::create(c.price, c.type);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->contentSize(), building_test::kBuildButton) << "type " << c.type;
    ASSERT_EQ(button->priceLabel != nullptr, c.shown) << "type " << c.type;
    // Types without a price have no label to look at; going on would dereference null.
    if (!c.shown) continue;
    EXPECT_EQ(button->priceLabel->position(), c.labelAt);
    const auto& digits = button->priceLabel->children();
    ASSERT_EQ(digits.size(), 3u);
    // Most significant first: "1" at half its width, then each 13 further.
    for (size_t i = 0; i < 3; ++i) {
      // The digits are 14 points wide and advance by 13, so the centres for 150 are at x = 7, 20
      // and 33.
      EXPECT_EQ(digits[i]->position(), Vec2(7 + 13.0f * i, 10)) << i;
    }
    EXPECT_TRUE(static_cast<engine::Sprite*>(digits[0])->isFrameDisplayed(frame("common_number7_1.png")));
    EXPECT_TRUE(static_cast<engine::Sprite*>(digits[2])->isFrameDisplayed(frame("common_number7_0.png")));
  }
  btnUpgrade* button = btnUpgrade::create(75, btnUpgrade::kBuild);
  // Changing the type of a live button has to remove the old label as well, not just skip making a
  // new one.
  button->setType(btnUpgrade::kCrazyUnavailable, 75);
  EXPECT_EQ(button->priceLabel, nullptr) << "a kind without a price loses its digits";
  // With the digits gone, the normal background is the only child that may remain, and it counts
  // only if the button has one.
  EXPECT_EQ(button->childCount(), 0u + (button->backgroundForState(engine::PushButton::State::Normal) ? 1 : 0));
  // Going back to a type with a price builds the label anew, with one child per digit: four for
  // 1234.
  button->setType(btnUpgrade::kOpen, 1234);
  ASSERT_NE(button->priceLabel, nullptr);
  EXPECT_EQ(button->priceLabel->childCount(), 4u);
}

// Follows one purchase from the tap to the tower's own menu. The build cell's cursor, where the
// tower must stand, is (260, 140), while the button tapped is at (140, 200).
TEST_F(BuildingTest, BuildingPaysThePriceClosesTheMenuAndATapOnTheTowerOpensItsMenu) {
  play(0);
  const Vec2 cursor = cellCentre(6, 3);
  tap(cursor);
  // The buttons must have reached their places, as the next tap aims at where the first one ends
  // its flight.
  frames(kMenuFrames);
  tap({140, 200});  // the first button: kind 100 for 100 gold
  // Read right after the tap with no frame in between: gold, tower and sound must already be
  // settled. 300 - 100 leaves 200.
  auto s = state();
  EXPECT_EQ(s["gold"].GetInt(), 200);
  ASSERT_EQ(s["towers"].Size(), 1u);
  EXPECT_EQ(s["towers"][0]["kind"].GetInt(), 100);
  EXPECT_EQ(battle_test::pointOf(s["towers"][0]["position"]), cursor);
  EXPECT_EQ(layer->towers[0]->localZOrder(), GameRunLayer::kZDepthBase - 3);
  EXPECT_TRUE(layer->towers[0]->sellable);
  EXPECT_EQ(timesPlayed(sound_id::kBuild), 1);
  EXPECT_FALSE(layer->buildCursor->isVisible());
  EXPECT_TRUE(layer->buildButtons.empty());
  // buildButtons is empty at once, but the button nodes are looked for among the game layer's
  // children only after the closing frames.
  frames(kMenuFrames);
  EXPECT_EQ(layer->gameLayer->children().end(),
            std::find_if(layer->gameLayer->children().begin(), layer->gameLayer->children().end(),
                         [](engine::Node* n) { return dynamic_cast<btnUpgrade*>(n); }))
      << "the menu's buttons are gone";

  tap(cursor);
  EXPECT_TRUE(layer->towers[0]->menuOpen);
  EXPECT_TRUE(layer->buildButtons.empty()) << "a tower's cell opens its menu, not the build menu";
  tap(cursor);
  EXPECT_FALSE(layer->towers[0]->menuOpen);
  tap(cursor);
  tap(cellCentre(3, 1));
  EXPECT_FALSE(layer->towers[0]->menuOpen) << "a tap elsewhere closes the tower's menu";
}

// 300 - 250 leaves 50, less than the cheapest kind at 100.
TEST_F(BuildingTest, WithoutEnoughGoldTheMenuStaysOpenAndNothingIsBuilt) {
  play(0);
  layer->costMoney(250);
  tap(cellCentre(6, 3));
  frames(kMenuFrames);
  tap({140, 200});
  EXPECT_EQ(state()["gold"].GetInt(), 50);
  EXPECT_EQ(state()["towers"].Size(), 0u);
  EXPECT_EQ(layer->buildButtons.size(), 5u);
  EXPECT_TRUE(layer->buildCursor->isVisible());
  EXPECT_EQ(timesPlayed(sound_id::kBuild), 0);
  // creatTower returns true when it refuses and false when it has built. The third argument says
  // whether the tower is paid for, so with 50 gold kind 100 is refused when paid for and built
  // when free.
  EXPECT_TRUE(layer->creatTower(100, {100, 100}, true, false)) << "short of gold";
  EXPECT_TRUE(layer->creatTower(150, {100, 100}, false, false)) << "no such kind";
  EXPECT_FALSE(layer->creatTower(100, {100, 100}, false, false)) << "a free tower needs no gold";
  EXPECT_EQ(state()["gold"].GetInt(), 50);
}

// A tower is made before its price is known; one the player cannot pay for
// must not stay behind, alive for ever, held by its standing animation.
TEST_F(BuildingTest, ATowerTooDearToBuildLeavesNoActionRunning) {
  play(0);
  layer->costMoney(250);
  auto& actions = engine::Director::instance().actionManager();
  // The open battle may have actions of its own, so the count is compared with the one just before
  // the call; no frame runs in between to change it.
  const size_t before = actions.actionCount();
  ASSERT_TRUE(layer->creatTower(100, {100, 100}, true, false));
  EXPECT_EQ(actions.actionCount(), before);
}

// Once a battle's scene has given way to another, nothing of the battle
// should still run: an action left behind keeps its node, and everything the
// node holds, for the rest of the game.
TEST_F(BuildingTest, ALeftBattleLeavesNoActionRunning) {
  play(0);
  ASSERT_FALSE(layer->creatTower(100, cellCentre(6, 1), true, false));
  // The free tower leaves the gold at 200 after the first one's 100; spending 150 then leaves 50,
  // so the third is refused. Both built and refused towers are thus covered.
  ASSERT_FALSE(layer->creatTower(200, cellCentre(6, 5), false, false));
  layer->costMoney(150);
  EXPECT_TRUE(layer->creatTower(100, cellCentre(7, 1), true, false)) << "short of gold";
  frames(60);
  engine::Director::instance().replaceScene(engine::Scene::create());
  // Lets the replacement take effect before counting. The new scene is empty, so the total must be
  // zero, not merely unchanged.
  frames(2);
  EXPECT_EQ(engine::Director::instance().actionManager().actionCount(), 0u);
}

TEST_F(BuildingTest, ALockedKindAsksTheShopQuestionInsteadOfBuilding) {
  play(0);
  tap(cellCentre(6, 3));
  frames(kMenuFrames);
  // The third button: 140 + 2 * 60 = 260.
  tap({260, 200});  // kind 900
  EXPECT_EQ(state()["towers"].Size(), 0u);
  EXPECT_EQ(state()["gold"].GetInt(), 300);
  EXPECT_EQ(timesPlayed(sound_id::kBuild), 0);
  // The question pauses the level (its panel needs the game's layouts).
  EXPECT_TRUE(layer->levelTitle->paused);
  EXPECT_EQ(layer->buildButtons.size(), 5u) << "the menu stays for after the question";
}

TEST_F(BuildingTest, AnAssemblyBuildsAMemberByWeightForTwoHundred) {
  play(0);
  tap(cellCentre(6, 3));
  frames(kMenuFrames);
  // The fifth button, at 140 + 4 * 60 = 380. The tower that results has the member's kind, 300,
  // not the assembly's number.
  tap({380, 200});  // assembly 9001: all weight on kind 300
  auto s = state();
  EXPECT_EQ(s["gold"].GetInt(), 100);
  ASSERT_EQ(s["towers"].Size(), 1u);
  EXPECT_EQ(s["towers"][0]["kind"].GetInt(), 300);
}

// Each kind of ground that cannot be built on answers differently: the path stays silent, a
// forbidden area sounds and shows a cross, an obstacle is marked as a target.
TEST_F(BuildingTest, TapsOnThePathAForbiddenAreaOrAnObstacleOpenNoMenu) {
  play(0);
  tap(cellCentre(2, 3));
  EXPECT_FALSE(layer->buildCursor->isVisible()) << "path";
  EXPECT_EQ(timesPlayed(sound_id::kForbidden), 0);

  tap(cellCentre(0, 0));
  EXPECT_FALSE(layer->buildCursor->isVisible()) << "forbidden area";
  EXPECT_EQ(timesPlayed(sound_id::kForbidden), 1);
  // Counting also shows that the earlier tap on the path left no cross. The area spans 80 by 40
  // points from the field's corner, so its centre is (40, 20), and the cross sits half a point
  // beyond it each way.
  int crosses = 0;
  for (engine::Node* child : layer->gameLayer->children()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->isFrameDisplayed(frame("forbidden.png"))) {
      ++crosses;
      EXPECT_EQ(sprite->position(), Vec2(40.5f, 20.5f)) << "the cross marks the area's centre";
    }
  }
  EXPECT_EQ(crosses, 1);

  JBarrier* crate = layer->barriers.back().get();
  ASSERT_EQ(crate->column, 8) << "the 2 x 2 crate at columns 8 and 9";
  tap(cellCentre(9, 1));
  EXPECT_TRUE(crate->isSelected);
  EXPECT_EQ(timesPlayed(sound_id::kTarget), 1);
  // A different cell of the same crate from the one that marked it: every tap on its 2 x 2 cells
  // reaches the one obstacle.
  tap(cellCentre(8, 2));
  EXPECT_FALSE(crate->isSelected) << "a second tap unmarks it";
  EXPECT_FALSE(layer->buildCursor->isVisible());
  EXPECT_EQ(timesPlayed(sound_id::kMenuOpen), 0);
}

TEST_F(BuildingTest, ASecondTapOnEmptyGroundClosesTheMenu) {
  play(0);
  tap(cellCentre(6, 3));
  // This tap only closes the menu and does not move it to the new cell; it takes another tap there
  // to open one.
  tap(cellCentre(3, 1));
  EXPECT_TRUE(layer->buildButtons.empty());
  frames(kMenuFrames);
  EXPECT_FALSE(layer->buildCursor->isVisible());
  tap(cellCentre(3, 1));
  EXPECT_EQ(layer->buildButtons.size(), 5u);
}

TEST_F(BuildingTest, DuringATutorialHighlightOnlyTapsInsideItCount) {
  play(0);
  layer->guideActive = true;
  // The highlight is cell (3, 1), with its centre at (140, 60); the first tap, at (260, 140),
  // falls outside it.
  layer->guideRect = engine::Rect(120, 40, 40, 40);
  tap(cellCentre(6, 3));
  EXPECT_FALSE(layer->buildCursor->isVisible());
  tap(cellCentre(3, 1));
  EXPECT_TRUE(layer->buildCursor->isVisible());
}

// Building at step 1 advances the tutorial to step 2 and drops the highlight. The tower is paid
// for, yet cannot be sold, unlike one built in ordinary play.
TEST_F(BuildingTest, TheFirstTutorialsTowerMovesItOnAndIsNotForSale) {
  play(0);
  layer->guideStep = 1;
  layer->guideActive = true;
  EXPECT_FALSE(layer->creatTower(100, cellCentre(3, 1), true, false));
  EXPECT_EQ(layer->guideStep, 2);
  EXPECT_FALSE(layer->guideActive);
  EXPECT_FALSE(layer->towers.back()->sellable);
}

}  // namespace

namespace {

using building_test::BuildingTest;
using engine::Vec2;

TEST_F(BuildingTest, ATapOnAMonsterMarksItForEveryTowerAndASecondTapUnmarksIt) {
  play(0);
  // Waits for the first monster, but for 300 frames at most, so that a level without one fails at
  // the assertion instead of looping for ever.
  for (int i = 0; i < 300 && layer->monsters.empty(); ++i) frames(1);
  ASSERT_FALSE(layer->monsters.empty());
  frames(20);
  JEnity* monster = layer->monsters.front().get();
  JBarrier* crate = layer->barriers.back().get();
  // The crate is marked first, so the tap on the monster has a mark to take over. Each marking
  // plays the target sound, which makes two by the check below.
  tap(cellCentre(8, 1));
  ASSERT_TRUE(crate->isSelected);
  tap(monster->sprite->position());
  EXPECT_TRUE(monster->isSelected);
  EXPECT_FALSE(crate->isSelected) << "one target at a time";
  EXPECT_EQ(timesPlayed(sound_id::kTarget), 2);
  EXPECT_FALSE(layer->buildCursor->isVisible());
  // The position is read afresh, since the monster may have walked on since the last tap.
  tap(monster->sprite->position());
  EXPECT_FALSE(monster->isSelected);
}

TEST_F(BuildingTest, ATapOnATowerBeingSoldPassesToTheGroundBelow) {
  play(0);
  ASSERT_FALSE(layer->creatTower(100, cellCentre(3, 1), false, false));
  // Only the flag is set; the tower is still in the list and on its cell, so the tap has to skip
  // it to find the ground.
  layer->towers.front()->sold = true;
  tap(cellCentre(3, 1));
  EXPECT_FALSE(layer->towers.front()->menuOpen);
  EXPECT_EQ(layer->buildButtons.size(), 5u) << "the cell is empty ground again";
}

}  // namespace

namespace {

using building_test::BuildingTest;

TEST_F(BuildingTest, TheFirstTutorialLetsOnlyItsCellBeBuiltOn) {
  setFrame({1136, 640}, engine::ResolutionPolicy::FixedHeight);
  play(0);
  layer->guideStep = 1;
  layer->loadGuildeCreat();
  // 44 + 3 * 40 = 164 and 4 * 40 = 160: the highlight is in screen points and includes the field's
  // shift.
  const engine::Rect cell(164, 160, 40, 40);  // (3, 4) on a field 44 points in
  EXPECT_EQ(layer->guideRect.origin, cell.origin);
  EXPECT_EQ(layer->guideRect.size, cell.size);
  EXPECT_EQ(layer->guideRectSaved.origin, cell.origin);
  // Column 0, row 1 of the shifted field, since (64 - 44) / 40 is below 1; the later tap at (184,
  // 180) is the highlighted cell's centre.
  tap({64, 60});
  EXPECT_FALSE(layer->buildCursor->isVisible()) << "outside the highlight";
  tap({184, 180});
  ASSERT_EQ(layer->buildButtons.size(), 5u);
  // Here the buttons hang on the battle layer itself; in ordinary play they are looked for under
  // gameLayer.
  EXPECT_EQ(layer->buildButtons[0]->parent(), layer) << "above the tutorial's mask";
  EXPECT_EQ(layer->buildButtons[0]->localZOrder(), GameRunLayer::kZGuideBuildButtons);
}

}  // namespace
