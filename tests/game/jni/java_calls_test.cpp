// Every call into the Java side reaches the bridge under its exact class,
// name and signature, with arguments of the types the signature names; the
// hooks with nothing behind them reach nothing.

#include <algorithm>
#include <tuple>

#include "game/app/mob_manger.h"
#include "game/app/my_jni_helper.h"
#include "jni_test_support.h"

namespace {

using engine::JavaValue;
using jni_test::kAnalytics;
using jni_test::kBridge;
using jni_test::kItemArgs;
using jni_test::kStringArg;
using jni_test::Recorder;

// Makes calls from the game's C++ helpers into Java and compares what arrives at the engine's
// bridge with values written out by hand. A table row holds a function that makes one call and the
// class, method, signature and arguments expected from it; a single parameterised test runs the
// rows of both suites. Separate tests cover the integer price, a bridge with no methods
// registered, hooks that must stay silent, and the game's own catalogue of methods. The Recorder
// registers its handlers when constructed and removes them when destroyed, so it must be alive
// while a call is made.
struct JavaCall {
  const char* label;
  std::function<void()> make;
  std::string className;
  std::string method;
  std::string signature;
  std::vector<JavaValue> args;
};

// Lets googletest name a failing row by its label, as the stored function has no readable form.
std::ostream& operator<<(std::ostream& out, const JavaCall& call) { return out << call.label; }

// Makes the expected argument a std::string outright, so the variant does not have to pick a type
// for a bare character pointer.
std::string s(const char* text) { return text; }

class Calls : public testing::TestWithParam<JavaCall> {};

// These calls carry no arguments, so an empty list is expected with "()V". Two rows repeat a
// method by another route: showFeedback through MobManger and ucShowAds through the instance, and
// both must end in the same Java call.
INSTANTIATE_TEST_SUITE_P(
    Bridge, Calls,
    testing::Values(
        JavaCall{"Feedback", MyJniHelper::showFeedback, kBridge, "showFeedback", "()V", {}},
        JavaCall{"FeedbackFromAnalytics", MobManger::showFeedback, kBridge, "showFeedback", "()V", {}},
        JavaCall{"Share", MyJniHelper::chinamobleShareGame, kBridge, "chinamobleShareGame", "()V", {}},
        JavaCall{"MoreGame", MyJniHelper::chinamobleMoreGame, kBridge, "chinamobleMoreGame", "()V", {}},
        JavaCall{"Exit", MyJniHelper::chinamobleexitGmae, kBridge, "chinamobleexitGmae", "()V", {}},
        JavaCall{"LoginAds", MyJniHelper::showGameLoginAds, kBridge, "showGameLoginAds", "()V", {}},
        JavaCall{"ExitAds", MyJniHelper::showGameExitAds, kBridge, "showGameExitAds", "()V", {}},
        JavaCall{"UcShow", MyJniHelper::ucShowAds, kBridge, "ucShowAds", "()V", {}},
        JavaCall{"UcHide", MyJniHelper::ucHideAds, kBridge, "ucHideAds", "()V", {}},
        JavaCall{"BannerShow", MyJniHelper::showGameBannerAds, kBridge, "showGameBannerAds", "()V", {}},
        JavaCall{"BannerHide", MyJniHelper::hideGameBannerAds, kBridge, "hideGameBannerAds", "()V", {}},
        JavaCall{"PauseAds", MyJniHelper::showPauseGameAds, kBridge, "showPauseGameAds", "()V", {}},
        JavaCall{"GiftAds", MyJniHelper::showGameGiftAds, kBridge, "showGameGiftAds", "()V", {}},
        JavaCall{"ThroughInstance", [] { MyJniHelper::getInstance()->ucShowAds(); }, kBridge, "ucShowAds", "()V",
                 {}}),
    [](const testing::TestParamInfo<JavaCall>& info) { return std::string(info.param.label); });

// Level numbers travel as text, so finishLevel(42) must arrive as the string "42" and -1 keeps its
// sign, whereas bonus passes two ints. Item ids are strings followed by two ints. A fractional
// price is cut, not rounded: 59.9 arrives as 59, where rounding would give 60.
INSTANTIATE_TEST_SUITE_P(
    Analytics, Calls,
    testing::Values(
        JavaCall{"OnEvent", [] { MyJniHelper::onEvent("map_first"); }, kAnalytics, "onEvent", kStringArg,
                 {s("map_first")}},
        JavaCall{"StartLevel", [] { MobManger::startLevel(0); }, kAnalytics, "startLevel", kStringArg, {s("0")}},
        JavaCall{"FinishLevel", [] { MobManger::finishLevel(42); }, kAnalytics, "finishLevel", kStringArg,
                 {s("42")}},
        JavaCall{"FailLevel", [] { MobManger::failLevel(-1); }, kAnalytics, "failLevel", kStringArg, {s("-1")}},
        JavaCall{"BuyPriceArrivesAsInt", [] { MobManger::buy("20", 1, 30); }, kAnalytics, "buy", kItemArgs,
                 {s("20"), 1, 30}},
        JavaCall{"BuyFractionalPriceIsCut", [] { MobManger::buy("7", 2, 59.9); }, kAnalytics, "buy", kItemArgs,
                 {s("7"), 2, 59}},
        JavaCall{"Use", [] { MobManger::use("2", 3, 40); }, kAnalytics, "use", kItemArgs, {s("2"), 3, 40}},
        JavaCall{"UseFree", [] { MobManger::use("21", 1, 0); }, kAnalytics, "use", kItemArgs, {s("21"), 1, 0}},
        JavaCall{"Bonus", [] { MobManger::bonus(15, 4); }, kAnalytics, "bonus", "(II)V", {15, 4}},
        JavaCall{"BuyPress", [] { MobManger::doPressBuyItem(5); }, kAnalytics, "onEvent", kStringArg,
                 {s("charge5")}}),
    [](const testing::TestParamInfo<JavaCall>& info) { return std::string(info.param.label); });

TEST_P(Calls, ReachesTheBridgeWithTypedArguments) {
  Recorder recorder;
  GetParam().make();
  // Stops the test when nothing was recorded, because the next line indexes the first call; it
  // also rejects a helper that calls Java twice.
  ASSERT_EQ(recorder.calls.size(), 1u);
  const jni_test::RecordedCall& call = recorder.calls[0];
  EXPECT_EQ(call.className, GetParam().className);
  EXPECT_EQ(call.method, GetParam().method);
  EXPECT_EQ(call.signature, GetParam().signature);
  // Variants compare their held type as well as the value: an int 30 is not
  // a double 30.
  EXPECT_EQ(call.args, GetParam().args);
}

// Even a price that is a whole number as a double must be converted, because the signature
// "(Ljava/lang/String;II)V" has an int in that place.
TEST(JavaCalls, BuyPriceIsAnIntNotAFloatingValue) {
  Recorder recorder;
  MobManger::buy("1001", 1, 30.0);
  ASSERT_EQ(recorder.calls.size(), 1u);
  ASSERT_EQ(recorder.calls[0].args.size(), 3u);
  // Checked as an assertion because std::get throws when the variant holds another type.
  ASSERT_TRUE(std::holds_alternative<int>(recorder.calls[0].args[2]));
  EXPECT_EQ(std::get<int>(recorder.calls[0].args[2]), 30);
}

TEST(JavaCalls, AMissingJavaMethodIsSkippedSilently) {
  Recorder recorder;
  // Must follow the recorder's construction, which registers the methods; the other way round they
  // would be present and the calls would be recorded.
  engine::JavaBridge::instance().unregisterAll();
  // Covers both target classes, with and without arguments, and captures the log while they run so
  // that a warning about the absent method would show.
  std::vector<std::string> lines = jni_test::logLinesOf([] {
    MyJniHelper::ucShowAds();
    MobManger::buy("20", 1, 60);
    MyJniHelper::chinamobleexitGmae();
  });
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(recorder.calls.empty());
}

// The methods stay registered here, unlike in the test before, so an empty list means the hooks
// made no call to them, even those given arguments such as a page name or level results.
TEST(JavaCalls, HooksWithoutAJavaSideCallNothing) {
  Recorder recorder;
  MobManger::showLoginIconAds();
  MobManger::hideLoginIconAds();
  MobManger::showMenuIconAds();
  MobManger::hideMenuIconAds();
  MobManger::showBannerAds();
  MobManger::showHourAds();
  MobManger::hideHourAds();
  MobManger::showAppliPromo();
  MobManger::hideAppliPromo();
  MobManger::showDialogAds();
  MobManger::showRestultAds();
  MobManger::hideRestultAds();
  MobManger::showTweetSheet();
  MobManger::showAppirater();
  MobManger::saveTwitterGameScreenshot();
  MobManger::shareTwitterGameScreenshot();
  MobManger::beginLogPageView("map");
  MobManger::endLogPageView("map");
  MobManger::doWinGameStatus(3, 1, 2, 0);
  EXPECT_TRUE(recorder.calls.empty());
}

// The catalogue the desktop host registers from names exactly the methods
// above, each once.
TEST(JavaCalls, TheCatalogueListsEveryMethodTheGameCalls) {
  // Tuples bring the two different record types to one form that can be sorted and compared.
  std::vector<std::tuple<std::string, std::string, std::string>> catalogue, expected;
  for (const JavaMethod& method : java_methods::kAll)
    catalogue.emplace_back(method.className, method.name, method.signature);
  for (const jni_test::JavaName& name : jni_test::allMethods())
    expected.emplace_back(name.className, name.method, name.signature);
  // Sorting makes the order of the lists irrelevant but keeps duplicates, so a method listed
  // twice, left out or added on one side makes the comparison fail.
  std::sort(catalogue.begin(), catalogue.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(catalogue, expected);
}

}  // namespace
