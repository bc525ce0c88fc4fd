// The world map built from prepared profiles: node states, pictures and
// star totals, star locks, the furthest-level marker, gift boxes by their
// requirements, the heart countdown, the navigation latch and the scroll
// position kept between visits.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "engine/assets/sprite_frame.h"
#include "engine/input/notification_center.h"
#include "engine/render/armature.h"
#include "engine/render/nine_slice_sprite.h"
#include "game/app/game_loading_scence.h"
#include "game/app/game_login_scene.h"
#include "game/ui/game_shop_scence.h"
#include "game/ui/nor_dialog.h"
#include "game/ui/ui_box_layer.h"
#include "game/ui/ui_daily_reward_layer.h"
#include "game/ui/ui_game_lack_token_layer.h"
#include "game/ui/ui_game_lock_layer.h"
#include "game/ui/ui_game_success_layer.h"
#include "game/ui/ui_new_pet_layer.h"
#include "tests/game/worldmap/world_map_test_support.h"

namespace {

using State = CharacterSence::NodeState;
using map_test::director;

// Checks the map from outside: a test writes the profile, calls openMap so that the map is built
// from it, then calls the map's handlers or sends touch, wheel and key events. Results are read
// back as panels among the map's children, a pending scene on the director, the JSON of the map's
// state, or values stored in the profile. The order matters, because the expected node and box
// states come from the profile as it stood when the map opened. The wall clock is frozen at kNow
// by the base fixture, so elapsed time is set by storing an earlier time or by advancing the
// clock. The helpers here find nodes, pictures and boxes.
class WorldMapTest : public map_test::MapTest {
 protected:
  // Finds the picture's name by elimination: the frame on the button's normal background is
  // compared with the cached frame of each of the 6 x 4 possible names. An empty result means that
  // none matched, so a picture with a new prefix must be added to the list. The button must have a
  // normal background.
  static std::string pictureOf(MyControlButton* node) {
    engine::NineSliceSprite* background = node->backgroundForState(engine::PushButton::State::Normal);
    for (const char* prefix : {"map_icon_black", "map_icon_blackboss", "map_icon_blue", "map_icon_red",
                               "map_icon_gold", "map_icon_goldboss"}) {
      for (int stars = 0; stars <= 3; ++stars) {
        std::string name = prefix + std::to_string(stars) + ".png";
        if (engine::SpriteFrameCache::instance().spriteFrameByName(name) == background->spriteFrame()) return name;
      }
    }
    return "";
  }
  // Looks at direct children only. The name check is needed because an armature under a node
  // counts as the marker only when it is called "icon".
  static bool carriesTheMarker(MyControlButton* node) {
    for (engine::Node* child : node->children()) {
      auto* armature = dynamic_cast<engine::Armature*>(child);
      if (armature && armature->armatureName() == "icon") return true;
    }
    return false;
  }
  // A touch on the button of gift box `index` on the map.
  static void touchBox(CharacterSence* map, int index) {
    engine::Armature* armature = nullptr;
    for (engine::Node* child : map->getMapContainer()->children()) {
      // The tag alone is not enough, since level nodes in the same container are tagged with their
      // level: tag 0 is both level 0 and box 0. A matching tag on another type sets the pointer
      // back to null, so it is non-null after the loop only if the box was found.
      if (child->tag() == index && (armature = dynamic_cast<engine::Armature*>(child))) break;
    }
    // A fatal assertion returns from this helper alone, which is why the helper returns void; the
    // calling test carries on.
    ASSERT_NE(armature, nullptr) << "no box " << index;
    // Relies on the button being the last child of the armature; adding a child after it would
    // break this lookup.
    map->BoxtouchUpInsideAction(dynamic_cast<engine::PushButton*>(armature->children().back()));
  }
  // The map writes bare members, so the enclosing object is opened and closed here. Parsing copies
  // the strings, so the document may outlive the local buffer. Callers keep the document in a
  // variable while they use references or strings taken from it.
  static rapidjson::Document stateOf(const CharacterSence* map) {
    rapidjson::StringBuffer buffer;
    engine::JsonWriter out(buffer);
    out.StartObject();
    map->writeState(out);
    out.EndObject();
    rapidjson::Document doc;
    doc.Parse(buffer.GetString());
    return doc;
  }
};

TEST_F(WorldMapTest, AFreshProfileOpensOnlyLevelZeroAndMarksIt) {
  CharacterSence* map = openMap();
  ASSERT_NE(map, nullptr);
  // Each unreached level counts as -1 in this total: level 0 is open with 0 stars and the other 42
  // are unreached, giving 0 - 42.
  EXPECT_EQ(map->getStarTotal(), -42);
  EXPECT_EQ(map->getFlawlessCount(), 0);
  MyControlButton* first = nodeOf(map, 0);
  EXPECT_EQ(pictureOf(first), "map_icon_blue0.png");
  EXPECT_TRUE(first->isEnabled());
  EXPECT_TRUE(carriesTheMarker(first));
  for (int level = 1; level < 43; ++level) {
    MyControlButton* node = nodeOf(map, level);
    ASSERT_NE(node, nullptr) << level;
    EXPECT_FALSE(node->isEnabled()) << level;
    EXPECT_FALSE(carriesTheMarker(node)) << level;
  }
  EXPECT_EQ(pictureOf(nodeOf(map, 10)), "map_icon_blackboss0.png");
  EXPECT_EQ(pictureOf(nodeOf(map, 5)), "map_icon_black0.png");
}

TEST_F(WorldMapTest, NodesStandAtTheirPlacesOnTheContainer) {
  CharacterSence* map = openMap();
  float height = map->getMapContainer()->contentSize().height;
  EXPECT_EQ(map->getMapContainer()->contentSize(), engine::Size(2400, 360));
  // Places are given in double-density pixels measured down from the top, so they are halved and y
  // is flipped: 617, 596 becomes 308.5, 360 - 298 = 62. Halves are exact in a float, so plain
  // equality holds.
  EXPECT_EQ(nodeOf(map, 0)->position(), engine::Vec2(617 * 0.5f, height - 596 * 0.5f));
  EXPECT_EQ(nodeOf(map, 42)->position(), engine::Vec2(4408 * 0.5f, height - 494 * 0.5f));
  EXPECT_EQ(map->transformPos(4580, 384), engine::Vec2(2290, height - 192));
  // The view is as tall as the map and centred on 360 points.
  EXPECT_EQ(map->getMapView()->getViewSize(), engine::Size(480, 360));
  EXPECT_EQ(map->getMapView()->position(), engine::Vec2(0, 0));
}

// One profile and what the map must show for it. The name becomes part of the test's name, so it
// must be unique and made of letters and digits. States and pictures pair a level with its
// expected value and list just the levels of interest.
struct ProfileCase {
  const char* name;
  std::vector<int> stars;    // levels 0, 1, ... reached with these stars
  std::vector<int> flawless;  // levels won with all ten lives
  int starTotal;
  int flawlessCount;
  std::vector<std::pair<int, State>> states;
  std::vector<std::pair<int, std::string>> pictures;
  int furthest;
};

// The base fixture already derives from the test class, so only the parameter interface is added
// to it.
class NodeStateTest : public WorldMapTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(NodeStateTest, StatesPicturesAndTotalsFollowTheProfile) {
  const ProfileCase& c = GetParam();
  reach(c.stars);
  // Ten lives left is the value that makes a won level flawless.
  for (int level : c.flawless) profile()->set10heartLeif(level, 10);
  CharacterSence* map = openMap();
  EXPECT_EQ(map->getStarTotal(), c.starTotal);
  EXPECT_EQ(map->getFlawlessCount(), c.flawlessCount);
  rapidjson::Document state = stateOf(map);
  const auto& nodes = state["nodes"];
  // Fatal, because the loop below indexes this array by level.
  ASSERT_EQ(nodes.Size(), 43u);
  // Indexed by the numeric value of the node state, so the order must follow the enumerators;
  // reordering them means reordering these names.
  static const char* kNames[] = {"unreached", "locked", "open", "flawless"};
  for (const auto& [level, expected] : c.states) {
    EXPECT_STREQ(nodes[level]["state"].GetString(), kNames[static_cast<int>(expected)]) << "level " << level;
  }
  for (const auto& [level, picture] : c.pictures) EXPECT_EQ(pictureOf(nodeOf(map, level)), picture) << level;
  EXPECT_TRUE(carriesTheMarker(nodeOf(map, c.furthest)));
}

// The parentheses matter: (28, 1) makes 28 entries of 1, while braces would make the two entries
// 28 and 1.
std::vector<int> repeated(int count, int stars) { return std::vector<int>(count, stars); }
// Takes the first list by value, so the caller's list is not changed. Joining 28 ones with {0}
// gives 29 entries: levels 0 to 27 won with one star and level 28 reached with none.
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Totals are written as stars earned minus levels unreached. In the first case 3 + 2 + 1 + 0 = 6
// and levels 4 to 42 are unreached, so 6 - 39. With 29 levels reached 14 remain, so 28 stars give
// 14 and 56 give 42. The two star gate cases differ in stars per level: 28 falls short of 34 and
// 56 passes it.
INSTANTIATE_TEST_SUITE_P(
    Profiles, NodeStateTest,
    ::testing::Values(
        ProfileCase{"threeWonOneFlawless", {3, 2, 1, 0}, {1}, 6 - 39, 1,
                    {{0, State::Open}, {1, State::Flawless}, {3, State::Open}, {4, State::Unreached}},
                    {{0, "map_icon_blue3.png"}, {1, "map_icon_gold2.png"}, {3, "map_icon_blue0.png"}}, 3},
        // Level 28 needs 34 stars: 28 from the levels before it is not enough.
        ProfileCase{"starLocked", joined(repeated(28, 1), {0}), {}, 28 - 14, 0,
                    {{27, State::Open}, {28, State::Locked}, {29, State::Unreached}},
                    {{28, "map_icon_black0.png"}, {26, "map_icon_red1.png"}}, 28},
        ProfileCase{"starGateMet", joined(repeated(28, 2), {0}), {10}, 56 - 14, 1,
                    {{28, State::Open}, {10, State::Flawless}},
                    {{28, "map_icon_blue0.png"}, {10, "map_icon_goldboss2.png"}}, 28},
        ProfileCase{"allFortyThree", repeated(43, 3), {}, 129, 0,
                    {{42, State::Open}, {34, State::Open}},
                    {{42, "map_icon_red3.png"}}, 42}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldMapTest, TouchingAStarLockedNodeOpensTheLockPanel) {
  reach(joined(repeated(28, 1), {0}));
  CharacterSence* map = openMap();
  // The total used for locks leaves out the -1 of unreached levels: this profile shows 28 here but
  // 14 as its star total.
  EXPECT_EQ(map->getLockStarTotal(), 28);
  map->touchUpInsideAction(nodeOf(map, 28));
  EXPECT_EQ(panelsOver<UIGameLockLayer>(map).size(), 1u);
  EXPECT_TRUE(panelsOver<UIGameSuccessLayer>(map).empty());
  EXPECT_EQ(director().pendingScene(), nullptr);
}

TEST_F(WorldMapTest, WithoutHeartsAnOpenNodeOpensTheHeartsPanel) {
  profile()->setLovingHeartCount(0);
  // The heart time is set to now so that no heart has come back by the time the map opens; an old
  // time would refill some and the node would not lack hearts.
  profile()->setLovingHearTime(static_cast<int>(map_test::kNow));
  CharacterSence* map = openMap();
  map->touchUpInsideAction(nodeOf(map, 0));
  EXPECT_EQ(panelsOver<UIGameLackTokenLayer>(map).size(), 1u);
  EXPECT_TRUE(panelsOver<UIGameSuccessLayer>(map).empty());
}

TEST_F(WorldMapTest, TappingAnOpenNodeOpensItsLevelPanelWhosePlayStartsTheLevel) {
  reach({1, 0});
  CharacterSence* map = openMap();
  // Without animation the offset applies at once, so the tap meets the map already showing x 170
  // to 650.
  map->getMapView()->setContentOffset({-170, 0}, false);
  tapNode(nodeOf(map, 1));
  auto panels = panelsOver<UIGameSuccessLayer>(map);
  ASSERT_EQ(panels.size(), 1u);
  runFor(1);
  panels.front()->playClick(nullptr);
  // Waits for the loading screen to become the running one. The limit of 120 frames makes a
  // failure end in the assertion below instead of an endless loop.
  for (int frame = 0; frame < 120 && !screen<GameLoadingScence>(); ++frame) runFrames(1);
  auto* loading = screen<GameLoadingScence>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->level(), 1);
}

TEST_F(WorldMapTest, ANewDayOpensTheDailyRewardByItself) {
  // Replaces the time stored by the base fixture, which marks today's reward as collected. 86400
  // seconds earlier is the previous day, and it must be stored before the map opens.
  profile()->setDailyRewardTime(static_cast<int>(map_test::kNow - 86400));
  CharacterSence* map = openMap();
  EXPECT_EQ(panelsOver<UIDailyRewardLayer>(map).size(), 1u);
}

TEST_F(WorldMapTest, TheWheelScrollsTheMapButNotUnderAPanel) {
  CharacterSence* map = openMap();
  map->getMapView()->setContentOffset({-500, 0}, false);
  director().eventDispatcher().wheelScrolled({240, 150}, {0, -1});
  // One wheel step moves the map 40 points, from -500 to -540. The same step is repeated below
  // with a panel open and must leave this value alone.
  EXPECT_FLOAT_EQ(map->getMapView()->getContentOffset().x, -540);
  map->showLackOfTokenLayer();
  runFrames(1);
  director().eventDispatcher().wheelScrolled({240, 150}, {0, -1});
  EXPECT_FLOAT_EQ(map->getMapView()->getContentOffset().x, -540);
}

TEST_F(WorldMapTest, TouchingAGoldBoxOpensTheBoxPanel) {
  CharacterSence* map = openMap();
  for (engine::Node* child : map->getMapContainer()->children()) {
    auto* armature = dynamic_cast<engine::Armature*>(child);
    // The cast keeps out the node of level 20, which carries the same tag as this box.
    if (armature && armature->tag() == 20) {
      map->BoxtouchUpInsideAction(dynamic_cast<engine::PushButton*>(armature->children().back()));
    }
  }
  EXPECT_EQ(panelsOver<UIBoxLayer>(map).size(), 1u);
}

TEST_F(WorldMapTest, DraggingAcrossANodeScrollsInsteadOfStartingIt) {
  CharacterSence* map = openMap();
  map->getMapView()->setContentOffset({-170, 0}, false);
  // Taken after the scroll, so the box is where the node now stands on screen: level 0 at 308.5 -
  // 170 = 138.5.
  engine::Rect box = nodeOf(map, 0)->worldBoundingBox();
  engine::Vec2 start{box.midX(), box.midY()};
  auto& events = director().eventDispatcher();
  events.touchBegan(1, start);
  // Moves one point at a time as a finger reports, so the drag passes the scroll threshold
  // gradually instead of in one jump.
  for (int i = 1; i <= 40; ++i) events.touchMoved(1, start - engine::Vec2(static_cast<float>(i), 0));
  events.touchEnded(1, start - engine::Vec2(40, 0));
  EXPECT_EQ(director().pendingScene(), nullptr);
  // The finger's travel alone would bring the map from -170 to -210; the bound leaves 10 points
  // for movement spent before scrolling starts.
  EXPECT_LT(map->getMapView()->getContentOffset().x, -200);
}

TEST_F(WorldMapTest, TheFirstNavigationWinsAndLaterPressesDoNothing) {
  CharacterSence* map = openMap();
  map->backClick();
  engine::Scene* first = director().pendingScene();
  ASSERT_NE(pendingScreen<GameLoginScene>(), nullptr);
  map->backClick();
  pressBack();
  // Compares the scene object itself, so a second title screen made by a later press would fail
  // even though its type is the same.
  EXPECT_EQ(director().pendingScene(), first);
}

TEST_F(WorldMapTest, TheShopAndHeartButtonsOpenTheShopOnItsPropsTab) {
  for (void (CharacterSence::*click)() : {&CharacterSence::shopClick, &CharacterSence::addClick}) {
    // Each pass needs its own map, because after the first navigation a map ignores further
    // presses.
    CharacterSence* map = openMap();
    (map->*click)();
    EXPECT_NE(pendingScreen<GameShopScence>(), nullptr);
    leaveMap();
  }
}

TEST_F(WorldMapTest, ThePetButtonTellsWhereNewPetsComeFromAndStaysOnTheMap) {
  CharacterSence* map = openMap();
  map->petClick();
  EXPECT_EQ(panelsOver<NorDialog>(map).size(), 1u);
  // A dialog is not a navigation, so the latch must stay open or the other buttons would stop
  // working once it closes.
  EXPECT_FALSE(map->navigating());
  EXPECT_EQ(director().pendingScene(), nullptr);
}

TEST_F(WorldMapTest, TheBackKeyLeavesForTheTitleScreen) {
  openMap();
  pressBack();
  EXPECT_NE(pendingScreen<GameLoginScene>(), nullptr);
}

TEST_F(WorldMapTest, TheScrollPositionIsKeptForTheNextVisit) {
  reach(repeated(20, 2));
  CharacterSence* map = openMap();
  map->getMapView()->setContentOffset({-640, 0}, false);
  leaveMap();
  // The first map was destroyed on leaving, so the pointer must be taken again. The offset can
  // only have survived outside the map object.
  map = openMap();
  EXPECT_EQ(map->getMapView()->getContentOffset(), engine::Vec2(-640, 0));
}

// The box is named by its index, which is also its tag on the map. The profile is built from the
// stars and flawless lists as in the node cases.
struct BoxCase {
  const char* name;
  std::vector<int> stars;
  std::vector<int> flawless;
  int box;
  bool canOpen;
  const char* movement;
};

class GiftBoxTest : public WorldMapTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(GiftBoxTest, BoxesPlayTheirMovementByRequirement) {
  const BoxCase& c = GetParam();
  reach(c.stars);
  for (int level : c.flawless) profile()->set10heartLeif(level, 10);
  CharacterSence* map = openMap();
  EXPECT_EQ(map->boxCanOpen(c.box), c.canOpen);
  rapidjson::Document state = stateOf(map);
  // Without this flag a box missing from the state would pass unnoticed, since opened boxes are
  // not listed and the checks in the loop would be skipped.
  bool found = false;
  for (const auto& box : state["boxes"].GetArray()) {
    if (box["index"].GetInt() != c.box) continue;
    found = true;
    EXPECT_EQ(box["canOpen"].GetBool(), c.canOpen);
    EXPECT_STREQ(box["movement"].GetString(), c.movement);
  }
  EXPECT_TRUE(found);
}

// Box 0: a pet box of level 1. Box 20: a gold box of level 2 wanting one
// flawless level. Box 2: a silver box of level 5 wanting 10 achievement points.
INSTANTIATE_TEST_SUITE_P(
    Requirements, GiftBoxTest,
    ::testing::Values(BoxCase{"petBoxNotReached", {}, {}, 0, false, "box_1"},
                      BoxCase{"petBoxReached", {3, 0}, {}, 0, true, "box_2"},
                      BoxCase{"goldBoxWithoutFlawless", {3, 3, 0}, {}, 20, false, "box_gold1"},
                      BoxCase{"goldBoxWithFlawless", {3, 3, 0}, {0}, 20, true, "box_gold2"},
                      BoxCase{"silverBoxWithoutPoints", repeated(6, 0), {}, 2, false, "box_silver1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldMapTest, OpenedBoxesAreLeftOff) {
  profile()->setBoxOpen(0, true);
  CharacterSence* map = openMap();
  rapidjson::Document state = stateOf(map);
  for (const auto& box : state["boxes"].GetArray()) EXPECT_NE(box["index"].GetInt(), 0);
  // One opened box out of 23 leaves 22.
  EXPECT_EQ(state["boxes"].Size(), 22u);
}

TEST_F(WorldMapTest, TouchingAClosedPetBoxShowsThePetAsAPreviewThatLeavesTheBoxClosed) {
  CharacterSence* map = openMap();
  touchBox(map, 0);
  auto panels = panelsOver<UINewPetLayer>(map);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels.front()->boxIndex, 0);
  // The box is out of reach on a fresh profile, so the panel opens at once and is marked as not
  // opened; that is what keeps closing it from recording the box.
  EXPECT_FALSE(panels.front()->isOpened);
  EXPECT_EQ(panels.front()->getNewPetIDbyLv(), 1) << "box 0 holds the pet of level 1";

  runFor(1);
  panels.front()->exitClick();
  runFor(2);
  EXPECT_TRUE(panelsOver<UINewPetLayer>(map).empty());
  EXPECT_FALSE(profile()->boxHaveOpen(0));
}

TEST_F(WorldMapTest, APetBoxWithinReachOpensShowsItsPetAndIsRecordedOpenedWhenThePanelCloses) {
  // Level 0 won and level 1 reached is just enough for box 0, which belongs to level 1.
  reach({1, 0});
  CharacterSence* map = openMap();
  touchBox(map, 0);
  EXPECT_TRUE(panelsOver<UINewPetLayer>(map).empty()) << "the box opens before its pet shows";
  // The panel appears after the opening has played, so frames are run until it does, 600 at most;
  // the size check below reports a panel that did not come.
  for (int frame = 0; frame < 600 && panelsOver<UINewPetLayer>(map).empty(); ++frame) runFrames(1);
  auto panels = panelsOver<UINewPetLayer>(map);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_TRUE(panels.front()->isOpened);
  EXPECT_FALSE(profile()->boxHaveOpen(0)) << "recorded only once the panel closes";

  runFor(1);
  panels.front()->exitClick();
  runFor(2);
  EXPECT_TRUE(panelsOver<UINewPetLayer>(map).empty());
  EXPECT_TRUE(profile()->boxHaveOpen(0));
}

TEST_F(WorldMapTest, ACollectedPrizePlaysTheBoxOpening) {
  CharacterSence* map = openMap();
  engine::NotificationCenter::instance().post("com.qarvo.td.boxOpen", std::string("20"));
  // The payload is the box index as text. Text that is not a number must be ignored without
  // disturbing the box opened by the first post.
  engine::NotificationCenter::instance().post("com.qarvo.td.boxOpen", std::string("not a box"));
  rapidjson::Document state = stateOf(map);
  for (const auto& box : state["boxes"].GetArray()) {
    if (box["index"].GetInt() == 20) {
      EXPECT_STREQ(box["movement"].GetString(), "box_gold5");
    }
  }
}

// The stored hearts and the age of the heart time go in; the rest is expected after the map opens,
// both on the map and in the profile.
struct HeartCase {
  const char* name;
  int storedHearts;
  int secondsSinceHeartTime;
  int shownHearts;
  const char* countdown;  // null when full
  int storedAfter;
  int heartTimeAfter;  // seconds before now
};

class HeartCountdownTest : public WorldMapTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(HeartCountdownTest, HeartsComeBackWhileTheGameWasClosed) {
  const HeartCase& c = GetParam();
  profile()->setLovingHeartCount(c.storedHearts);
  profile()->setLovingHearTime(static_cast<int>(map_test::kNow - c.secondsSinceHeartTime));
  CharacterSence* map = openMap();
  rapidjson::Document state = stateOf(map);
  EXPECT_EQ(state["hearts"].GetInt(), c.shownHearts);
  if (c.countdown) EXPECT_STREQ(state["heartCountdown"].GetString(), c.countdown);
  else EXPECT_TRUE(state["heartCountdown"].IsNull());
  // Reads the stored keys directly with -1 as the default, so a missing value is not mistaken for
  // 0 hearts.
  EXPECT_EQ(profile()->getKeyValueInt("heartLeftCount", -1), c.storedAfter);
  EXPECT_EQ(profile()->getKeyValueInt("useHeartTime", -1), map_test::kNow - c.heartTimeAfter);
}

// A heart takes 1200 seconds and five are full. After 1300 seconds one heart returns and 100
// seconds carry over, leaving 1100, shown as 18:20. After 2500 seconds two return, 3 becomes 5,
// and the heart time is set to now instead of keeping the spare 100. At 1135 seconds no heart is
// due: the stored time stays and 65 seconds show as 01:05.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeartCountdownTest,
    ::testing::Values(HeartCase{"refilled", 3, 2500, 5, nullptr, 5, 0},
                      HeartCase{"onePeriodRunOut", 2, 1300, 3, "18:20", 3, 100},
                      HeartCase{"aMinuteLeft", 4, 1135, 4, "01:05", 4, 1135},
                      HeartCase{"empty", 0, 10, 0, "19:50", 0, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldMapTest, AHeartComesBackWhileTheMapIsOpen) {
  profile()->setLovingHeartCount(4);
  // 1190 of the 1200 seconds have passed, so ten remain.
  profile()->setLovingHearTime(static_cast<int>(map_test::kNow - 1190));
  CharacterSence* map = openMap();
  EXPECT_EQ(map->heartCountdown(), "00:10");
  engine::Clock::instance().advance(10);
  // The clock moves without running the map, so a frame is needed for it to see that the time is
  // up.
  runFrames(1);
  rapidjson::Document state = stateOf(map);
  EXPECT_EQ(state["hearts"].GetInt(), 5);
  EXPECT_TRUE(state["heartCountdown"].IsNull());
  EXPECT_EQ(profile()->getKeyValueInt("heartLeftCount", -1), 5);
}

}  // namespace
