#pragma once
// The game's calls into the application's Java part. Every call is a static
// Java method found by class, name and JNI signature; when the Java side has
// no such method the call is skipped, and no call returns anything.
//
// The catalogue below names every Java method the game calls and what the
// Java side does with it, so a host without Java (the desktop) can stand in
// for each one.

#include <array>
#include <vector>

#include "engine/platform/java_bridge.h"

enum class JavaPurpose {
  Feedback,
  Share,
  MoreGames,
  Exit,
  Advertising,
  Analytics,
};

struct JavaMethod {
  const char* className;
  const char* name;
  const char* signature;
  JavaPurpose purpose;
};

namespace java_methods {

// The Java bridge class: feedback, sharing, other games, closing, advertising.
inline constexpr const char* kBridgeClass = "org/tidewatch/GameBridge";
// The Java analytics class.
inline constexpr const char* kAnalyticsClass = "org/tidewatch/GameAnalytics";

// Bridge methods take nothing and return nothing.
constexpr JavaMethod bridgeMethod(const char* name, JavaPurpose purpose) {
  return {kBridgeClass, name, "()V", purpose};
}
constexpr JavaMethod analyticsMethod(const char* name, const char* signature) {
  return {kAnalyticsClass, name, signature, JavaPurpose::Analytics};
}

inline constexpr JavaMethod kShowFeedback = bridgeMethod("showFeedback", JavaPurpose::Feedback);
inline constexpr JavaMethod kShareGame = bridgeMethod("chinamobleShareGame", JavaPurpose::Share);
inline constexpr JavaMethod kMoreGame = bridgeMethod("chinamobleMoreGame", JavaPurpose::MoreGames);
inline constexpr JavaMethod kExitGame = bridgeMethod("chinamobleexitGmae", JavaPurpose::Exit);
inline constexpr JavaMethod kShowGameLoginAds = bridgeMethod("showGameLoginAds", JavaPurpose::Advertising);
inline constexpr JavaMethod kShowGameExitAds = bridgeMethod("showGameExitAds", JavaPurpose::Advertising);
inline constexpr JavaMethod kUcShowAds = bridgeMethod("ucShowAds", JavaPurpose::Advertising);
inline constexpr JavaMethod kUcHideAds = bridgeMethod("ucHideAds", JavaPurpose::Advertising);
inline constexpr JavaMethod kShowGameBannerAds = bridgeMethod("showGameBannerAds", JavaPurpose::Advertising);
inline constexpr JavaMethod kHideGameBannerAds = bridgeMethod("hideGameBannerAds", JavaPurpose::Advertising);
inline constexpr JavaMethod kShowPauseGameAds = bridgeMethod("showPauseGameAds", JavaPurpose::Advertising);
inline constexpr JavaMethod kShowGameGiftAds = bridgeMethod("showGameGiftAds", JavaPurpose::Advertising);

inline constexpr JavaMethod kOnEvent = analyticsMethod("onEvent", "(Ljava/lang/String;)V");
inline constexpr JavaMethod kStartLevel = analyticsMethod("startLevel", "(Ljava/lang/String;)V");
inline constexpr JavaMethod kFinishLevel = analyticsMethod("finishLevel", "(Ljava/lang/String;)V");
inline constexpr JavaMethod kFailLevel = analyticsMethod("failLevel", "(Ljava/lang/String;)V");
inline constexpr JavaMethod kBuy = analyticsMethod("buy", "(Ljava/lang/String;II)V");
inline constexpr JavaMethod kUse = analyticsMethod("use", "(Ljava/lang/String;II)V");
inline constexpr JavaMethod kBonus = analyticsMethod("bonus", "(II)V");

// Every method above.
inline constexpr std::array kAll{
    kShowFeedback,      kShareGame,         kMoreGame,         kExitGame,
    kShowGameLoginAds,  kShowGameExitAds,   kUcShowAds,        kUcHideAds,
    kShowGameBannerAds, kHideGameBannerAds, kShowPauseGameAds, kShowGameGiftAds,
    kOnEvent,           kStartLevel,        kFinishLevel,      kFailLevel,
    kBuy,               kUse,               kBonus,
};

// Calls one of them; the arguments must have the types its signature names
// (I int, Ljava/lang/String; std::string).
void call(const JavaMethod& method, const std::vector<engine::JavaValue>& args = {});

}  // namespace java_methods

// The Java bridge class's calls. The calls hold no state, so they are static:
// callers may write MyJniHelper::ucShowAds() or go through getInstance().
class MyJniHelper {
 public:
  static MyJniHelper* getInstance();

  static void showFeedback();
  static void chinamobleShareGame();
  static void chinamobleMoreGame();
  // The Java side decides how the application closes.
  static void chinamobleexitGmae();
  static void showGameLoginAds();
  static void showGameExitAds();
  static void ucShowAds();
  static void ucHideAds();
  static void showGameBannerAds();
  static void hideGameBannerAds();
  static void showPauseGameAds();
  static void showGameGiftAds();
  // An analytics event by name.
  static void onEvent(const char* name);

 private:
  MyJniHelper() = default;
};
