// The Java bridge stand-in: calls reach exactly the method registered under
// their class, name and signature, and nothing else.

#include <gtest/gtest.h>

#include "engine/platform/java_bridge.h"

namespace {

using engine::JavaBridge;
using engine::JavaValue;

constexpr const char* kAnalytics = "org/tidewatch/Analytics";
// JNI notation for a method that takes a String and two ints and returns void.
constexpr const char* kBuySignature = "(Ljava/lang/String;II)V";

class JavaBridgeTest : public testing::Test {
 protected:
  // The handler copies the arguments into calls_ and captures this fixture, so it must be
  // unregistered before the fixture goes away.
  void SetUp() override {
    JavaBridge::instance().registerMethod(kAnalytics, "buy", kBuySignature,
                                          [this](const std::vector<JavaValue>& args) { calls_.push_back(args); });
  }
  void TearDown() override { JavaBridge::instance().unregisterAll(); }

  std::vector<std::vector<JavaValue>> calls_;
};

TEST_F(JavaBridgeTest, CallsTheRegisteredMethodWithItsArguments) {
  std::vector<JavaValue> args{std::string("1001"), 1, 30};
  EXPECT_TRUE(JavaBridge::instance().callStatic(kAnalytics, "buy", kBuySignature, args));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0], args);
  // std::get throws if the value holds another type, so this also checks that 30 arrived as an
  // int.
  EXPECT_EQ(std::get<int>(calls_[0][2]), 30);
}

struct Miss {
  const char* className;
  const char* method;
  const char* signature;
};

// Each case differs from the registered method in exactly one part: the name, the signature or the
// class. A lookup that ignored any of them would fail one case.
class JavaBridgeMiss : public JavaBridgeTest, public testing::WithParamInterface<Miss> {};

INSTANTIATE_TEST_SUITE_P(Skipped, JavaBridgeMiss,
                         testing::Values(Miss{kAnalytics, "use", kBuySignature},
                                         Miss{kAnalytics, "buy", "(Ljava/lang/String;)V"},
                                         Miss{"org/tidewatch/Bridge", "buy", kBuySignature}));

// An unmatched call reports false and does not fall back to a similar method.
TEST_P(JavaBridgeMiss, SkipsACallNobodyRegistered) {
  EXPECT_FALSE(JavaBridge::instance().callStatic(GetParam().className, GetParam().method, GetParam().signature,
                                                 {std::string("1001"), 1, 30}));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(JavaBridgeTest, ForgetsEverythingOnUnregisterAll) {
  JavaBridge::instance().unregisterAll();
  EXPECT_FALSE(JavaBridge::instance().callStatic(kAnalytics, "buy", kBuySignature, {}));
  EXPECT_TRUE(calls_.empty());
}

// The same class, name and signature are registered twice; the fixture's handler stays unused, so
// the second replaces the first instead of joining it.
TEST_F(JavaBridgeTest, ALaterRegistrationReplacesTheEarlierOne) {
  int replacementCalls = 0;
  JavaBridge::instance().registerMethod(kAnalytics, "buy", kBuySignature,
                                        [&](const std::vector<JavaValue>&) { ++replacementCalls; });
  EXPECT_TRUE(JavaBridge::instance().callStatic(kAnalytics, "buy", kBuySignature, {}));
  EXPECT_EQ(replacementCalls, 1);
  EXPECT_TRUE(calls_.empty());
}

TEST(JavaArgsToJson, WritesEachKindOfValue) {
  EXPECT_EQ(engine::javaArgsToJson({}), "[]");
  // The 1 is made 64 bits wide before the shift, as 40 places would not fit an int. The float 0.1f
  // must come out as 0.1, without the extra digits that widening it to double would show.
  std::vector<JavaValue> args{std::string("say \"hi\"\n"), 30, true, int64_t{1} << 40, 0.5, 0.1f, -2};
  EXPECT_EQ(engine::javaArgsToJson(args), R"(["say \"hi\"\n",30,true,1099511627776,0.5,0.1,-2])");
}

// JSON has no notation for infinity or NaN; null keeps the array valid and the other arguments in
// their places.
TEST(JavaArgsToJson, WritesNonFiniteNumbersAsNull) {
  std::vector<JavaValue> args{std::numeric_limits<double>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  EXPECT_EQ(engine::javaArgsToJson(args), "[null,null]");
}

}  // namespace
