#pragma once
// Shared pieces of the Java-call tests: the Java methods the game is known to
// call (written out here, not taken from the game), a recorder that stands in
// for the Java side through the engine's bridge, a real settings store in a
// temporary folder and log capture.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/java_bridge.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "support/host_process.h"
#include "support/log_capture.h"

namespace jni_test {

inline const std::string kBridge = "org/tidewatch/GameBridge";
inline const std::string kAnalytics = "org/tidewatch/GameAnalytics";
inline const std::string kStringArg = "(Ljava/lang/String;)V";
inline const std::string kItemArgs = "(Ljava/lang/String;II)V";

struct JavaName {
  std::string className;
  std::string method;
  std::string signature;
};

inline const std::vector<JavaName>& bridgeMethods() {
  static const std::vector<JavaName> methods = {
      {kBridge, "showFeedback", "()V"},      {kBridge, "chinamobleShareGame", "()V"},
      {kBridge, "chinamobleMoreGame", "()V"}, {kBridge, "chinamobleexitGmae", "()V"},
      {kBridge, "showGameLoginAds", "()V"},  {kBridge, "showGameExitAds", "()V"},
      {kBridge, "ucShowAds", "()V"},         {kBridge, "ucHideAds", "()V"},
      {kBridge, "showGameBannerAds", "()V"}, {kBridge, "hideGameBannerAds", "()V"},
      {kBridge, "showPauseGameAds", "()V"},  {kBridge, "showGameGiftAds", "()V"},
  };
  return methods;
}

inline const std::vector<JavaName>& analyticsMethods() {
  static const std::vector<JavaName> methods = {
      {kAnalytics, "onEvent", kStringArg},   {kAnalytics, "startLevel", kStringArg},
      {kAnalytics, "finishLevel", kStringArg}, {kAnalytics, "failLevel", kStringArg},
      {kAnalytics, "buy", kItemArgs},        {kAnalytics, "use", kItemArgs},
      {kAnalytics, "bonus", "(II)V"},
  };
  return methods;
}

inline std::vector<JavaName> allMethods() {
  std::vector<JavaName> all = bridgeMethods();
  all.insert(all.end(), analyticsMethods().begin(), analyticsMethods().end());
  return all;
}

struct RecordedCall {
  std::string className;
  std::string method;
  std::string signature;
  std::vector<engine::JavaValue> args;
};

// Stands in for the Java side: records every call to the known methods.
class Recorder {
 public:
  Recorder() {
    for (const JavaName& name : allMethods()) {
      engine::JavaBridge::instance().registerMethod(
          name.className, name.method, name.signature,
          [this, name](const std::vector<engine::JavaValue>& args) {
            calls.push_back({name.className, name.method, name.signature, args});
          });
    }
  }
  ~Recorder() { engine::JavaBridge::instance().unregisterAll(); }

  // The event names of the onEvent calls, in order.
  std::vector<std::string> events() const {
    std::vector<std::string> names;
    for (const RecordedCall& call : calls)
      if (call.method == "onEvent" && call.args.size() == 1 && std::holds_alternative<std::string>(call.args[0]))
        names.push_back(std::get<std::string>(call.args[0]));
    return names;
  }

  std::vector<RecordedCall> calls;
};

// A fresh settings store in a temporary folder.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store().open(dir.file("profile.db"))); }
  void TearDown() override {
    store().close();
    engine::JavaBridge::instance().unregisterAll();
  }
  static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

  testing_support::TempDir dir;
};

using testing_support::logLinesOf;

}  // namespace jni_test
