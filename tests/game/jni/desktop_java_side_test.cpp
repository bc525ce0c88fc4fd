// The desktop's stand-in for the Java side: analytics calls land in
// analytics.jsonl one JSON line each, closing the application ends the
// director, the other calls log one line, and anything else is skipped.

#include <rapidjson/document.h>

#include <filesystem>

#include "desktop/java_side.h"
#include "engine/core/director.h"
#include "game/app/mob_manger.h"
#include "game/app/my_jni_helper.h"
#include "jni_test_support.h"

namespace {

using engine::JavaValue;
using jni_test::JavaName;
using testing_support::readText;

class DesktopJavaSide : public jni_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The director is shared and keeps its ending state, so it is reset before each test. Without
    // that, the exit test would decide what isEnding() says in the next one.
    engine::Director::instance().reset();
    // The directory given here is where analytics.jsonl is written, the same one analyticsFile()
    // looks in.
    desktop::registerDesktopJavaSide(dir.path().string());
  }
  void TearDown() override {
    engine::Director::instance().reset();
    StoreTest::TearDown();
  }

  std::string analyticsFile() const { return dir.file("analytics.jsonl"); }

  // Each line of analytics.jsonl, parsed; a line that is not a JSON object
  // fails the test.
  std::vector<rapidjson::Document> analyticsLines() const {
    std::vector<rapidjson::Document> lines;
    // If the file does not exist, the first getline fails and the result is an empty list.
    std::ifstream in(analyticsFile());
    for (std::string line; std::getline(in, line);) {
      // The reference is good only until the next emplace_back may move the vector's elements, so
      // it is not kept beyond this round.
      rapidjson::Document& doc = lines.emplace_back();
      doc.Parse(line.c_str());
      EXPECT_FALSE(doc.HasParseError()) << line;
      EXPECT_TRUE(doc.IsObject()) << line;
    }
    return lines;
  }
};

std::string methodOf(const rapidjson::Document& line) {
  // rapidjson asserts when a missing member is read, so the member is checked first. A line
  // without a proper method gives an empty name and fails the comparison instead of stopping the
  // program.
  return line.HasMember("method") && line["method"].IsString() ? line["method"].GetString() : "";
}

const rapidjson::Value& argsOf(const rapidjson::Document& line) {
  // Static because a reference is returned. A line without an argument array gives an empty one,
  // which the size checks in the tests then report.
  static const rapidjson::Value none(rapidjson::kArrayType);
  return line.HasMember("args") && line["args"].IsArray() ? line["args"] : none;
}

TEST_F(DesktopJavaSide, AnalyticsLinesKeepTheirArgumentsInOrder) {
  // Seven calls but six lines: entering the shop for the first time is reported once, so the
  // second doFirstEnterShop writes nothing.
  MobManger::startLevel(3);
  MobManger::buy("20", 1, 30);
  MobManger::use("14", 1, 0);
  MobManger::bonus(15, 4);
  MobManger::doFirstEnterShop();
  MobManger::doFirstEnterShop();
  MobManger::failLevel(3);

  std::vector<rapidjson::Document> lines = analyticsLines();
  // The checks below index up to lines[4], so the test has to stop here if lines are absent.
  ASSERT_EQ(lines.size(), 6u) << readText(analyticsFile());
  std::vector<std::string> methods;
  for (const auto& line : lines) methods.push_back(methodOf(line));
  EXPECT_EQ(methods, (std::vector<std::string>{"startLevel", "buy", "use", "bonus", "onEvent", "failLevel"}));

  const rapidjson::Value& buy = argsOf(lines[1]);
  ASSERT_EQ(buy.Size(), 3u);
  EXPECT_STREQ(buy[0].GetString(), "20");
  // The types count as well as the values: the item id stays a string, while amount and price must
  // be JSON integers.
  ASSERT_TRUE(buy[1].IsInt());
  EXPECT_EQ(buy[1].GetInt(), 1);
  ASSERT_TRUE(buy[2].IsInt()) << "the price is written as an integer";
  EXPECT_EQ(buy[2].GetInt(), 30);

  const rapidjson::Value& bonus = argsOf(lines[3]);
  ASSERT_EQ(bonus.Size(), 2u);
  EXPECT_EQ(bonus[0].GetInt(), 15);
  EXPECT_EQ(bonus[1].GetInt(), 4);

  ASSERT_EQ(argsOf(lines[0]).Size(), 1u);
  // Levels are sent as strings, unlike the two integers of bonus.
  EXPECT_STREQ(argsOf(lines[0])[0].GetString(), "3");
  ASSERT_EQ(argsOf(lines[4]).Size(), 1u);
  EXPECT_STREQ(argsOf(lines[4])[0].GetString(), "shop_fist");
}

TEST_F(DesktopJavaSide, EachLineIsOnDiskWhenTheCallReturns) {
  for (int level = 0; level < 3; ++level) {
    MobManger::startLevel(level);
    // Reads the file between the calls, while the session is still open, so a line left in a
    // buffer would be missed.
    EXPECT_EQ(analyticsLines().size(), static_cast<size_t>(level + 1));
  }
  // Compares the exact bytes: the order of the members, no spaces, and a newline after each line,
  // including the last.
  EXPECT_EQ(readText(analyticsFile()),
            "{\"method\":\"startLevel\",\"args\":[\"0\"]}\n"
            "{\"method\":\"startLevel\",\"args\":[\"1\"]}\n"
            "{\"method\":\"startLevel\",\"args\":[\"2\"]}\n");
}

TEST_F(DesktopJavaSide, LinesAreAppendedToAnEarlierSession) {
  testing_support::writeText(analyticsFile(), "{\"method\":\"finishLevel\",\"args\":[\"1\"]}\n");
  // Registering again over an existing file acts like a new start of the game. The earlier line
  // must stay in first place, so the file may not be truncated.
  desktop::registerDesktopJavaSide(dir.path().string());
  MobManger::finishLevel(2);
  std::vector<rapidjson::Document> lines = analyticsLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_STREQ(argsOf(lines[0])[0].GetString(), "1");
  EXPECT_STREQ(argsOf(lines[1])[0].GetString(), "2");
}

TEST_F(DesktopJavaSide, AnUnwritableSaveDirectoryLogsALineAndGoesOn) {
  // The folder does not exist and is not created. The call must still return normally, with a
  // single log line that names the full path it tried.
  desktop::registerDesktopJavaSide(dir.file("missing-folder"));
  std::vector<std::string> lines = jni_test::logLinesOf([] { MobManger::startLevel(1); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(dir.file("missing-folder") + "/analytics.jsonl"), std::string::npos) << lines[0];
}

TEST_F(DesktopJavaSide, TheExitMethodEndsTheApplication) {
  ASSERT_FALSE(engine::Director::instance().isEnding());
  // Goes through the game's own helper, so the Java name it uses and the name registered on the
  // desktop have to agree.
  MyJniHelper::chinamobleexitGmae();
  EXPECT_TRUE(engine::Director::instance().isEnding());
}

TEST_F(DesktopJavaSide, AdvertisingAndSharingLogOneLineEach) {
  std::vector<std::string> lines = jni_test::logLinesOf([] {
    MyJniHelper::ucShowAds();
    MyJniHelper::chinamobleShareGame();
    MobManger::showFeedback();
  });
  // Each line is the class, a dot, the method and empty brackets, in the order of the calls.
  EXPECT_EQ(lines, (std::vector<std::string>{"java: org/tidewatch/GameBridge.ucShowAds()",
                                             "java: org/tidewatch/GameBridge.chinamobleShareGame()",
                                             "java: org/tidewatch/GameBridge.showFeedback()"}));
}

TEST_F(DesktopJavaSide, AMethodNobodyRegisteredIsSkippedSilently) {
  engine::JavaBridge& bridge = engine::JavaBridge::instance();
  std::vector<std::string> lines = jni_test::logLinesOf([&] {
    // Three near misses: an unknown method, a known one with one integer too few in its signature,
    // and a known method on another class. Class, method and signature must all match for a call
    // to be found.
    EXPECT_FALSE(bridge.callStatic(jni_test::kBridge, "openStore", "()V"));
    EXPECT_FALSE(bridge.callStatic(jni_test::kAnalytics, "buy", "(Ljava/lang/String;I)V", {std::string("1"), 2}));
    EXPECT_FALSE(bridge.callStatic("org/tidewatch/Other", "ucShowAds", "()V"));
  });
  EXPECT_TRUE(lines.empty());
  // Registering alone does not create the file; it appears with the first analytics call.
  EXPECT_FALSE(std::filesystem::exists(analyticsFile()));
  EXPECT_FALSE(engine::Director::instance().isEnding());
}

// Every method the game calls, reached by its Java name, and what the desktop
// does for it.
enum class Behaviour { Exit, Analytics, Log };

struct Registered {
  JavaName name;
  Behaviour behaviour;
};

// Lets gtest print the method name when a parameterised test fails, instead of the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const Registered& r) { return out << r.name.method; }

std::vector<Registered> registeredMethods() {
  std::vector<Registered> all;
  // Built from the shared name lists, so a method added there gets its own test without a change
  // here. A new bridge method is expected to log unless it is given another behaviour on the next
  // line.
  for (const JavaName& name : jni_test::bridgeMethods())
    all.push_back({name, name.method == "chinamobleexitGmae" ? Behaviour::Exit : Behaviour::Log});
  for (const JavaName& name : jni_test::analyticsMethods()) all.push_back({name, Behaviour::Analytics});
  return all;
}

// Arguments of the types a signature names, distinct so their order shows.
std::vector<JavaValue> sampleArgs(const std::string& signature) {
  // A signature not listed here gets no arguments, so a new one with parameters has to be added.
  if (signature == jni_test::kStringArg) return {std::string("5")};
  if (signature == jni_test::kItemArgs) return {std::string("9"), 2, 30};
  if (signature == "(II)V") return {15, 4};
  return {};
}

class EveryMethod : public DesktopJavaSide, public testing::WithParamInterface<Registered> {};

// The method name becomes part of the test name. gtest requires these names to be unique and made
// of letters, digits and underscores, so the two lists may not share a method name.
INSTANTIATE_TEST_SUITE_P(Desktop, EveryMethod, testing::ValuesIn(registeredMethods()),
                         [](const testing::TestParamInfo<Registered>& info) { return info.param.name.method; });

TEST_P(EveryMethod, HasItsDesktopBehaviour) {
  const JavaName& name = GetParam().name;
  std::vector<JavaValue> args = sampleArgs(name.signature);
  bool called = false;
  std::vector<std::string> lines = jni_test::logLinesOf([&] {
    // The result is carried out of the lambda so that a call nobody registered is reported by the
    // ASSERT below, before the behaviour is judged.
    called = engine::JavaBridge::instance().callStatic(name.className, name.method, name.signature, args);
  });
  ASSERT_TRUE(called) << "not registered";

  bool wroteAnalytics = std::filesystem::exists(analyticsFile());
  // Both effects are compared for every method, not just the expected one. A logging method that
  // also wrote analytics, or an analytics method that ended the game, would fail here.
  EXPECT_EQ(engine::Director::instance().isEnding(), GetParam().behaviour == Behaviour::Exit);
  EXPECT_EQ(wroteAnalytics, GetParam().behaviour == Behaviour::Analytics);
  switch (GetParam().behaviour) {
    case Behaviour::Exit:
      EXPECT_TRUE(lines.empty());
      break;
    case Behaviour::Analytics:
      EXPECT_TRUE(lines.empty());
      // Comparing the whole file also proves that exactly one line was written. For the signature
      // (II)V the arguments are 15 and 4, so a swapped order would show.
      EXPECT_EQ(readText(analyticsFile()),
                "{\"method\":\"" + name.method + "\",\"args\":" + engine::javaArgsToJson(args) + "}\n");
      break;
    case Behaviour::Log:
      // The arguments are not part of the logged line: the brackets stay empty even for a method
      // that takes some.
      EXPECT_EQ(lines, std::vector<std::string>{"java: " + name.className + "." + name.method + "()"});
      break;
  }
}

}  // namespace
