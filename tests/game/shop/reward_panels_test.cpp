// The daily reward's streak across day boundaries and what each day pays,
// and the gift box panel's requirements by kind and its pay-once rule, over
// the game's own reward tables.

#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/ui/base_layer.h"
#include "game/ui/ui_box_layer.h"
#include "game/ui/ui_daily_reward_layer.h"
#include "shop_test_support.h"

namespace {

using namespace shop_test;

constexpr int kDay = 86400;
constexpr int kCollectTag = 3443;
constexpr int kRewardTag = 3424;
constexpr int kCloseTag = 3421;
constexpr const char* kGreenBelt = "UI/UI/day/day_belt_green_en.png";
constexpr const char* kTodaySlot = "UI/UI/day/day_hole_y.png";

// A map-like screen with the world map's tables loaded.
class RewardPanelTest : public ScreenTest {
 protected:
  // The base set-up runs first, since the tables and the scene are loaded on top of what it
  // prepares. The two table checks stop the set-up early if a reward table did not load, instead
  // of letting each expectation about prizes fail later.
  void SetUp() override {
    ScreenTest::SetUp();
    loadWorldMapConfigs();
    ASSERT_TRUE(dailyRewardConfig.IsObject());
    ASSERT_TRUE(levelRewardConfig.IsObject());
    engine::Scene* scene = engine::Scene::create();
    map = BaseLayer::create();
    scene->addChild(map);
    show(scene);
  }
  // Opens a panel over the map as the map does.
  template <typename Panel>
  Panel* open(Panel* panel) {
    // The map ends up with two children, the mask and the panel. That is why the tests expect a
    // child count of 2 while a panel stays open and 0 once it has gone.
    panel->addMaskLayer(map);
    map->addChild(panel);
    return panel;
  }
  // Presses a button twice, three frames apart, so each use also checks that a second tap cannot
  // pay or post again. The same pointer is tapped both times, so the panel must still exist after
  // those three frames. The assertion returns only from this helper; the calling test goes on.
  void pressAndSettle(engine::Node* panel, int tag) {
    engine::Widget* button = findWidget(panel, tag);
    ASSERT_NE(button, nullptr) << tag;
    tap(button);
    runFrames(3);
    tap(button);  // during the disappear animation: ignored
    runFrames(kAnimationFrames);
  }
  // Whole days since the epoch: the division drops the time of day, so multiplying the result by
  // kDay gives the second at which today began.
  static int today() { return static_cast<int>(engine::Clock::instance().now()) / kDay; }
  // Compares texture pointers, so the picture must come from the shared texture cache under the
  // same path. A null widget, or one that is not an image view, counts as not showing it.
  static bool shows(engine::Widget* image, const char* picture) {
    auto* view = dynamic_cast<engine::ImageView*>(image);
    return view && view->picture() && view->picture()->texture() == engine::TextureCache::instance().textureForKey(picture);
  }

  // Owned by the scene it was added to, so it is usable only while that scene lives.
  BaseLayer* map = nullptr;
};

// Reads the streak back from the pictures on the panel, so the tests compare what the player sees
// with what the profile stores.
class DailyReward : public RewardPanelTest {
 protected:
  int greenBelts(UIDailyRewardLayer* panel) {
    int green = 0;
    // Each match adds one, so the result runs from 0 to kDays. Only the number of green belts is
    // checked, not which days they belong to.
    for (int k = 1; k <= UIDailyRewardLayer::kDays; ++k) green += shows(findWidget(panel, 3450 + k), kGreenBelt);
    return green;
  }
  // The 0-based day whose slot is marked, or -1.
  int markedSlot(UIDailyRewardLayer* panel) {
    for (int k = 1; k <= UIDailyRewardLayer::kDays; ++k) {
      // Tags start at k = 1 here, because 3443 itself is the collect button. Slot 3444 is
      // therefore day 0.
      if (shows(findWidget(panel, 3443 + k), kTodaySlot)) return k - 1;
    }
    return -1;
  }
};

TEST_F(DailyReward, TheStreakRunsOverConsecutiveDaysAndRestartsAfterAMissedOne) {
  struct Case {
    const char* what;
    int lastClaim;  // seconds before the start of today; 0: never claimed
    int streak;
    // Both are read before collecting and already include today's claim: with a stored streak of 2
    // from yesterday, three belts are green and slot 3 is marked.
    int green, marked;
    // After collecting.
    int streakAfter;
    bool claimStored;
    int diamonds, crazyItems, skill0, skill2;  // gained
  };
  const int claimedNever = 0;
  // Claim times count back from midnight. kDay / 2 is noon yesterday, and 1 is the last second of
  // yesterday, so a claim only hours old still continues the streak. kDay + 1 is the last second
  // of the day before yesterday, so one full day was missed and the streak restarts at 0. A stored
  // 9 becomes 10, past the last slot: no slot is marked, and the pay is the 20 diamonds of day 7.
  const Case cases[] = {
      {"the first claim ever", claimedNever, 0, 0, 0, 0, true, 5, 0, 0, 0},
      {"yesterday with streak 2", kDay / 2, 2, 3, 3, 3, true, 10, 0, 0, 0},
      {"late yesterday, hours ago", 1, 0, 1, 1, 1, true, 0, 1, 0, 0},
      {"yesterday, day 3 pays free attack boosts", kDay / 2, 1, 2, 2, 2, true, 0, 0, 2, 0},
      {"yesterday, day 5 pays a free blast", kDay / 2, 3, 4, 4, 4, true, 0, 0, 0, 1},
      {"three days ago", 2 * kDay + 10, 4, 0, 0, 0, true, 5, 0, 0, 0},
      {"the day before yesterday, just", kDay + 1, 5, 0, 0, 0, true, 5, 0, 0, 0},
      {"streak 9 yesterday repeats day 7", kDay / 2, 9, 6, -1, 10, true, 20, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int startOfToday = today() * kDay;
    int claimTime = c.lastClaim == claimedNever ? 0 : startOfToday - c.lastClaim;
    user()->setDailyRewardTime(claimTime);
    user()->setDailyRewardDays(c.streak);
    // The cases share one profile, so both skill counters go back to 1 here and the gain is read
    // below as the value minus 1. Items are not reset; their counts before the claim are
    // subtracted instead.
    user()->setFirstUseSkill(0, 1);
    user()->setFirstUseSkill(2, 1);
    int diamonds = user()->getItemCountByID(0), crazyItems = user()->getItemCountByID(1);

    UIDailyRewardLayer* panel = open(UIDailyRewardLayer::create());
    panel->loadAppearAniton();
    runFrames(kAnimationFrames);
    EXPECT_EQ(greenBelts(panel), c.green);
    EXPECT_EQ(markedSlot(panel), c.marked);
    rapidjson::Document s = stateOf(*panel);
    // The streak counts from 0 and the dumped day from 1, so a first claim has streak 0 and day 1.
    EXPECT_EQ(s["day"].GetInt(), UIDailyRewardLayer::shownStreak() + 1);
    EXPECT_FALSE(s["collected"].GetBool());

    pressAndSettle(panel, kCollectTag);
    EXPECT_EQ(map->childCount(), 0u) << "the panel and its mask are gone";
    EXPECT_EQ(user()->getDailyRewardDays(), c.streakAfter);
    // Compared to the exact second, so this relies on the clock standing still between the claim
    // and this check.
    EXPECT_EQ(user()->getDailyRewardTime(), c.claimStored ? static_cast<int>(engine::Clock::instance().now()) : claimTime);
    EXPECT_EQ(user()->getItemCountByID(0) - diamonds, c.diamonds);
    EXPECT_EQ(user()->getItemCountByID(1) - crazyItems, c.crazyItems);
    EXPECT_EQ(user()->isFirstUseSkill(0) - 1, c.skill0);
    EXPECT_EQ(user()->isFirstUseSkill(2) - 1, c.skill2);
  }
}

TEST_F(DailyReward, ASecondClaimTheSameDayOrWithTheClockSetBackPaysNothing) {
  for (int claimedDaysAhead : {0, 1, 30}) {
    SCOPED_TRACE(claimedDaysAhead);
    // One minute ago, then the same moment moved 1 and 30 days into the future, as if the clock
    // had been set back after claiming. The first case needs the test clock to be at least a
    // minute past midnight, or the claim would fall on yesterday.
    int claimTime = static_cast<int>(engine::Clock::instance().now()) - 60 + claimedDaysAhead * kDay;
    user()->setDailyRewardTime(claimTime);
    user()->setDailyRewardDays(2);
    int diamonds = user()->getItemCountByID(0), crazyItems = user()->getItemCountByID(1);
    UIDailyRewardLayer* panel = open(UIDailyRewardLayer::create());
    runFrames(2);
    EXPECT_TRUE(stateOf(*panel)["collected"].GetBool());
    pressAndSettle(panel, kCollectTag);
    EXPECT_EQ(user()->getDailyRewardTime(), claimTime);
    EXPECT_EQ(user()->getDailyRewardDays(), 2);
    EXPECT_EQ(user()->getItemCountByID(0), diamonds);
    EXPECT_EQ(user()->getItemCountByID(1), crazyItems);
  }
}

TEST_F(DailyReward, ClaimsOnFollowingDaysAdvanceTheStreakUntilADayIsMissed) {
  std::vector<int> streaks;
  // The first claim starts at streak 0 and three daily claims raise it to 3. The jump of two days
  // skips one, so the streak falls to 0 before the last claim makes it 1.
  for (int daysLater : {0, 1, 1, 1, 2, 1}) {
    engine::Clock::instance().advance(daysLater * kDay);
    pressAndSettle(open(UIDailyRewardLayer::create()), kCollectTag);
    streaks.push_back(user()->getDailyRewardDays());
  }
  EXPECT_EQ(streaks, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  // One term per claim; the zeros are days that pay a crazy item or a skill. No starting count is
  // subtracted, so the profile must begin without diamonds.
  EXPECT_EQ(user()->getItemCountByID(0), 5 + 0 + 0 + 10 + 5 + 0);
}

// Above each day's slot, the picture of what it pays and how much, as the
// table has it: the shipped rows, one changed to a skill and one removed.
TEST_F(DailyReward, EachDayShowsWhatItPaysFromTheTable) {
  auto& allocator = dailyRewardConfig.GetAllocator();
  rapidjson::Value skill(rapidjson::kArrayType);
  for (int entry : {3, 0, 1, 1, 7}) skill.PushBack(entry, allocator);
  // Row keys count from 0, so "3" is the fourth day and "5" the sixth. The assignment moves the
  // array into the table and leaves `skill` null. Both edits come before the panel is created, so
  // that it is built from the changed table.
  dailyRewardConfig["3"] = skill;
  dailyRewardConfig.RemoveMember("5");
  UIDailyRewardLayer* panel = open(UIDailyRewardLayer::create());

  auto frame = [](const char* name) { return engine::SpriteFrameCache::instance().spriteFrameByName(name); };
  struct DayCase {
    const char* what;
    engine::SpriteFrame* frame;  // null: a file picture, or none
    const char* file;
    const char* amount;
  };
  const DayCase days[] = {
      {"5 diamonds", frame("award_diamond.png"), nullptr, "5"},
      {"1 crazy item", frame("award_crazy.png"), nullptr, "1"},
      {"2 uses of skill 0", nullptr, "UI/UI/main/main_skill0.png", "2"},
      {"7 uses of skill 1, changed", nullptr, "UI/UI/main/main_skill1.png", "7"},
      {"1 use of skill 2", nullptr, "UI/UI/main/main_skill2.png", "1"},
      {"no row", nullptr, nullptr, ""},
      {"20 diamonds", frame("award_diamond.png"), nullptr, "20"},
  };
  // A null frame means "a file picture, or none" in these cases. Without this check a missing
  // sheet would make the diamond days expect an empty picture.
  ASSERT_NE(days[0].frame, nullptr) << "the prize sheet is loaded";
  for (int k = 1; k <= UIDailyRewardLayer::kDays; ++k) {
    const DayCase& c = days[k - 1];
    auto* picture = dynamic_cast<engine::ImageView*>(findWidget(panel, 3509 + k));
    auto* amount = dynamic_cast<engine::AtlasLabel*>(findWidget(panel, 3516 + k));
    // Both widgets must exist even for the day without a row; there the picture is empty and the
    // amount is an empty string.
    ASSERT_TRUE(picture && amount) << c.what;
    if (c.frame) {
      EXPECT_TRUE(picture->picture() && picture->picture()->isFrameDisplayed(c.frame)) << c.what;
    } else if (c.file) {
      EXPECT_TRUE(shows(picture, c.file)) << c.what;
    } else {
      EXPECT_EQ(picture->picture(), nullptr) << c.what;
    }
    EXPECT_EQ(amount->string(), c.amount) << c.what;
  }
}

class GiftBox : public RewardPanelTest {
 protected:
  void SetUp() override {
    RewardPanelTest::SetUp();
    // Records the box number posted as text, so a test can tell which boxes were announced and how
    // often.
    engine::NotificationCenter::instance().addObserver(this, "com.qarvo.td.boxOpen", [this](engine::Ref* object) {
      opened.push_back(engine::StringRef::textOf(object));
    });
  }
  void TearDown() override {
    // The observer captures this fixture, so it has to be removed before the fixture is destroyed.
    engine::NotificationCenter::instance().removeAllObservers(this);
    RewardPanelTest::TearDown();
  }
  // Levels 0 to `level` open, the rest not yet.
  void reachLevel(int level) {
    // Writes every level, not just the open ones, so a lower level in a later case closes those an
    // earlier case had opened.
    for (int i = 0; i < UserManger::kLevelCount; ++i) user()->setLevelOpenStars(i, i <= level ? 1 : -1);
  }
  UIBoxLayer* openBox(int box, int kind, int current, int required, int level) {
    UIBoxLayer* panel = open(UIBoxLayer::create());
    panel->loadBoxInfo(box, kind, current, required, level);
    panel->loadAppearAniton();
    runFrames(kAnimationFrames);
    return panel;
  }
  std::vector<std::string> opened;
};

TEST_F(GiftBox, ABoxOpensOnlyWhenItsLevelIsReachedAndItsRequirementMet) {
  struct Case {
    const char* what;
    int box, kind, current, required, level, reached;
    bool canCollect;
    int diamonds, crazyItems;  // the prize
  };
  // Boxes of the game's table: 4 gold (5 flawless levels by level 10, 20
  // diamonds), 2 silver (10 points by level 5, one crazy item).
  const Case cases[] = {
      {"gold, met", 4, 1, 5, 5, 10, 12, true, 20, 0},
      {"gold, one flawless level short", 4, 1, 4, 5, 10, 12, false, 0, 0},
      {"gold, met but its level not reached", 4, 1, 9, 5, 10, 9, false, 0, 0},
      {"silver, met", 2, 2, 30, 10, 5, 5, true, 0, 1},
      {"silver, short", 2, 2, 9, 10, 5, 20, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened boxes stay marked in the profile. Without this, the second gold case would be refused
    // because the first one had opened the box, not because it is one level short.
    user()->setBoxOpen(c.box, false);
    reachLevel(c.reached);
    opened.clear();
    int diamonds = user()->getItemCountByID(0), crazyItems = user()->getItemCountByID(1);
    UIBoxLayer* panel = openBox(c.box, c.kind, c.current, c.required, c.level);
    rapidjson::Document s = stateOf(*panel);
    EXPECT_EQ(s["box"].GetInt(), c.box);
    EXPECT_EQ(s["kind"].GetInt(), c.kind);
    EXPECT_EQ(s["current"].GetInt(), c.current);
    EXPECT_EQ(s["required"].GetInt(), c.required);
    EXPECT_EQ(s["canCollect"].GetBool(), c.canCollect);
    auto* button = dynamic_cast<engine::Button*>(findWidget(panel, kRewardTag));
    ASSERT_NE(button, nullptr);
    const char* picture = c.canCollect ? "UI/UI/award/award_get_en.png" : "UI/UI/award/award_lock_en.png";
    EXPECT_EQ(button->normalPicture()->texture(), engine::TextureCache::instance().textureForKey(picture));

    pressAndSettle(panel, kRewardTag);
    EXPECT_EQ(user()->getItemCountByID(0) - diamonds, c.diamonds);
    EXPECT_EQ(user()->getItemCountByID(1) - crazyItems, c.crazyItems);
    EXPECT_EQ(user()->boxHaveOpen(c.box), c.canCollect);
    EXPECT_EQ(opened, c.canCollect ? std::vector<std::string>{std::to_string(c.box)} : std::vector<std::string>{});
    if (!c.canCollect) {
      EXPECT_EQ(map->childCount(), 2u) << "a locked box stays open";
      // Takes away the panel and its mask by hand, so that the next case starts from an empty map
      // and its child count means something.
      map->removeAllChildren();
    } else {
      EXPECT_EQ(map->childCount(), 0u);
    }
  }
}

TEST_F(GiftBox, ABoxPaysOnceEvenWhenShownAgain) {
  reachLevel(12);
  int diamonds = user()->getItemCountByID(0);
  pressAndSettle(openBox(4, 1, 5, 5, 10), kRewardTag);
  ASSERT_EQ(user()->getItemCountByID(0), diamonds + 20);
  // The same arguments as before, so the requirement is still met and only the opened mark can
  // refuse the prize.
  UIBoxLayer* again = openBox(4, 1, 5, 5, 10);
  EXPECT_FALSE(stateOf(*again)["canCollect"].GetBool());
  tap(findWidget(again, kRewardTag));
  runFrames(kAnimationFrames);
  EXPECT_EQ(user()->getItemCountByID(0), diamonds + 20);
  EXPECT_EQ(opened, std::vector<std::string>{"4"});
}

TEST_F(GiftBox, ClosingWithoutCollectingPaysAndPostsNothing) {
  reachLevel(12);
  int diamonds = user()->getItemCountByID(0);
  // This box could be collected, so the absence of a prize comes from the button pressed and not
  // from an unmet requirement.
  pressAndSettle(openBox(4, 1, 5, 5, 10), kCloseTag);
  EXPECT_EQ(map->childCount(), 0u);
  EXPECT_EQ(user()->getItemCountByID(0), diamonds);
  EXPECT_FALSE(user()->boxHaveOpen(4));
  EXPECT_TRUE(opened.empty());
}

TEST_F(GiftBox, AStarTotalBelowZeroShowsAsNoStars) {
  UIBoxLayer* panel = openBox(2, 0, -41, 10, 0);
  auto* current = dynamic_cast<engine::AtlasLabel*>(findWidget(panel, 3428));
  auto* required = dynamic_cast<engine::AtlasLabel*>(findWidget(panel, 3430));
  ASSERT_NE(current, nullptr);
  ASSERT_NE(required, nullptr);
  EXPECT_EQ(current->string(), "0");
  EXPECT_EQ(required->string(), "/10");
  // Only the label stops at zero; the dumped state keeps the number the panel was given.
  EXPECT_EQ(stateOf(*panel)["current"].GetInt(), -41);
}

}  // namespace
