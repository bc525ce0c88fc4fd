// First-time analytics events: each goes out once per installation, is
// remembered in the settings store as a plain boolean under its own name, and
// goes out again once the store has been cleared.

#include "game/app/mob_manger.h"
#include "jni_test_support.h"

namespace {

using jni_test::Recorder;

// Runs the game's first-time event functions against a recorder on the Java bridge and a settings
// store opened fresh for the test. A table pairs each function with the name it must send, and the
// parameterised tests put the rows through repeat sending, a restart and a cleared store. The same
// name serves as event text and store key, so both checks read it from the row. A Recorder has to
// exist before anything is sent, since its constructor registers the methods that catch the calls.
struct FirstTimeEvent {
  const char* label;
  std::function<void()> send;
  std::string eventName;
};

// googletest prints a failing parameter through this operator, so a failure names the row by its
// label.
std::ostream& operator<<(std::ostream& out, const FirstTimeEvent& event) { return out << event.label; }

// For tests that run once rather than per table row, and so take no parameter.
class FirstTimeStore : public jni_test::StoreTest {};

class FirstTime : public jni_test::StoreTest, public testing::WithParamInterface<FirstTimeEvent> {};

// A function that takes a number ends its name with it: skill 3 gives "use_item3", box 12 gives
// "prize_box12".
INSTANTIATE_TEST_SUITE_P(
    Events, FirstTime,
    testing::Values(
        FirstTimeEvent{"EnterBigMap", MobManger::doFirstEnterBigMap, "map_first"},
        FirstTimeEvent{"PressLevel", MobManger::doFirstPressLevel, "stageicon_first"},
        FirstTimeEvent{"BeginPlayGame", MobManger::doFirstBeginPlayGame, "start_first"},
        FirstTimeEvent{"CreatTower", MobManger::doFirstCreatTower, "build_first"},
        FirstTimeEvent{"CreatTowerSelf", MobManger::doFirstCreatTowerSelf, "buildself_first"},
        FirstTimeEvent{"UpgradeTower", MobManger::doFirstUpgradeTower, "gradeup_first"},
        FirstTimeEvent{"DestroyTower", MobManger::doFirstDestroyTower, "remove_first"},
        FirstTimeEvent{"UseCrazyItem", MobManger::doFirstUseCrazyItem, "boost_first"},
        FirstTimeEvent{"UseCrazyItemSelf", MobManger::doFirstUseCrazyItemSelf, "boostself_first"},
        FirstTimeEvent{"WinGame", MobManger::doFirstWinGame, "stageclear_first"},
        FirstTimeEvent{"DropTower", MobManger::doFirstDropTower, "block_first"},
        FirstTimeEvent{"AheadMonster", MobManger::doFirstAheadMonster, "early_first"},
        FirstTimeEvent{"EnterBossLevel", MobManger::doFirstEnterBossLevel, "boss_first"},
        FirstTimeEvent{"EnterAchievement", MobManger::doFirstEnterAchievement, "award_first"},
        FirstTimeEvent{"EnterShop", MobManger::doFirstEnterShop, "shop_fist"},
        FirstTimeEvent{"UseSkill", [] { MobManger::doFirstUseSkill(3); }, "use_item3"},
        FirstTimeEvent{"GuideUseSkill", [] { MobManger::doFirstGuideUseSkill(0); }, "teach_item0"},
        FirstTimeEvent{"OpenBox", [] { MobManger::doOpenBox(12); }, "prize_box12"},
        FirstTimeEvent{"GetDailyReward", [] { MobManger::doFirstGetDailyReward(7); }, "prize_day7"}),
    [](const testing::TestParamInfo<FirstTimeEvent>& info) { return std::string(info.param.label); });

TEST_P(FirstTime, IsSentOnceAndStoredAsAPlainFalse) {
  Recorder recorder;
  // With no value beforehand, the "false" found at the end must come from sending.
  EXPECT_FALSE(store().get(GetParam().eventName).has_value());
  GetParam().send();
  GetParam().send();
  EXPECT_EQ(recorder.events(), std::vector<std::string>{GetParam().eventName});
  // Counts calls to every known Java method, so an extra call other than onEvent fails here too.
  EXPECT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(store().get(GetParam().eventName), "false");
}

TEST_P(FirstTime, IsRememberedAcrossARestart) {
  Recorder recorder;
  GetParam().send();
  // Reopening the same file leaves what was written to it as the store's source, while the
  // recorder keeps counting across both halves.
  store().close();
  ASSERT_TRUE(store().open(dir.file("profile.db")));
  GetParam().send();
  EXPECT_EQ(recorder.events().size(), 1u);
}

TEST_P(FirstTime, IsSentAgainAfterTheStoreIsCleared) {
  Recorder recorder;
  GetParam().send();
  store().clear();
  GetParam().send();
  GetParam().send();
  EXPECT_EQ(recorder.events(), (std::vector<std::string>{GetParam().eventName, GetParam().eventName}));
}

// The stored flag means "still the first time", so false suppresses the event and true does not.
TEST_F(FirstTimeStore, AStoredTrueStillCountsAsNotSent) {
  Recorder recorder;
  store().setBool("shop_fist", true);
  MobManger::doFirstEnterShop();
  EXPECT_EQ(recorder.events(), std::vector<std::string>{"shop_fist"});
}

// The second doFirstUseSkill(1) is dropped, but "teach_item1" still goes out because it has a key
// of its own.
TEST_F(FirstTimeStore, EventsAreRememberedEachUnderItsOwnName) {
  Recorder recorder;
  MobManger::doFirstUseSkill(1);
  MobManger::doFirstUseSkill(2);
  MobManger::doFirstUseSkill(1);
  MobManger::doFirstGuideUseSkill(1);
  MobManger::doFirstEnterShop();
  MobManger::doFirstEnterAchievement();
  EXPECT_EQ(recorder.events(),
            (std::vector<std::string>{"use_item1", "use_item2", "teach_item1", "shop_fist", "award_first"}));
}

TEST_F(FirstTimeStore, BuyPressesAreSentEveryTime) {
  Recorder recorder;
  MobManger::doPressBuyItem(20);
  MobManger::doPressBuyItem(20);
  MobManger::doPressBuyItem(3);
  EXPECT_EQ(recorder.events(), (std::vector<std::string>{"charge20", "charge20", "charge3"}));
  // Nothing is stored for a buy press, which is why the repeated "charge20" is not held back.
  EXPECT_FALSE(store().get("charge20").has_value());
}

}  // namespace
