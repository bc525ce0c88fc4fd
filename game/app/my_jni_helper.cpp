/*
 * Passes each game call to the Java bridge by way of java_methods::call(), which takes class,
 * method name and signature from a catalogue entry. The helper's methods differ only in the entry
 * they pick, and onEvent() alone adds an argument.
 */
#include "game/app/my_jni_helper.h"

#include <string>

namespace java_methods {

// The arguments are not checked against the signature here, so callers must match its order and
// types.
void call(const JavaMethod& method, const std::vector<engine::JavaValue>& args) {
  // A method the Java side lacks is skipped: the game needs nothing back.
  engine::JavaBridge::instance().callStatic(method.className, method.name, method.signature, args);
}

}  // namespace java_methods

MyJniHelper* MyJniHelper::getInstance() {
  // Created on the first call and shared from then on; callers must not delete it.
  static MyJniHelper helper;
  return &helper;
}

void MyJniHelper::showFeedback() { java_methods::call(java_methods::kShowFeedback); }
void MyJniHelper::chinamobleShareGame() { java_methods::call(java_methods::kShareGame); }
void MyJniHelper::chinamobleMoreGame() { java_methods::call(java_methods::kMoreGame); }
void MyJniHelper::chinamobleexitGmae() { java_methods::call(java_methods::kExitGame); }
void MyJniHelper::showGameLoginAds() { java_methods::call(java_methods::kShowGameLoginAds); }
void MyJniHelper::showGameExitAds() { java_methods::call(java_methods::kShowGameExitAds); }
void MyJniHelper::ucShowAds() { java_methods::call(java_methods::kUcShowAds); }
void MyJniHelper::ucHideAds() { java_methods::call(java_methods::kUcHideAds); }
void MyJniHelper::showGameBannerAds() { java_methods::call(java_methods::kShowGameBannerAds); }
void MyJniHelper::hideGameBannerAds() { java_methods::call(java_methods::kHideGameBannerAds); }
void MyJniHelper::showPauseGameAds() { java_methods::call(java_methods::kShowPauseGameAds); }
void MyJniHelper::showGameGiftAds() { java_methods::call(java_methods::kShowGameGiftAds); }

void MyJniHelper::onEvent(const char* name) {
  // A std::string cannot be built from a null pointer, so a null name is sent as an empty one.
  java_methods::call(java_methods::kOnEvent, {std::string(name ? name : "")});
}
