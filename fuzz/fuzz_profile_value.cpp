// The profile's stored values: any text as the value the settings store
// holds for the profile's keys, read back through every kind of profile
// reader (numbers, switches, texts, and the readers built on them: hearts,
// stars, charges, daily records). The same text is then stored the way the
// game stores a value, and must read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/settings_store.h"
#include "fuzz/fuzz_common.h"
#include "game/data/cipher_key.h"
#include "game/data/crypt.h"
#include "game/data/user_manger.h"

namespace {

// A key of every kind of value, as the profile names them before
// enciphering: counts and times the hearts are computed from, stars, a
// charge count, a day number and a switch.
const char* const kKeys[] = {
    "heartLeftCount",    "useHeartTime",     "inGameTime", "level_1_open_stars",
    "first_use_skill_1", "ShowTwitterToday", "music_on",
};

// The keys as the store holds them.
std::vector<std::string> storedKeys;

std::string encipheredKey(const char* key) {
  const std::string& cipher = cipherKey();
  return Crypt::rc4AndBase64Encrpt(key, static_cast<int>(std::strlen(key)), cipher.data(),
                                   static_cast<int>(cipher.size()));
}

void readEveryKind(UserManger& profile) {
  for (const char* key : kKeys) {
    profile.getKeyValueString(key, "");
    profile.getKeyValueInt(key, 0);
    profile.getKeyValuebool(key, false);
  }
  profile.inGame();
  profile.getLoveingheartCount();
  profile.getLevelOpenStars(1);
  profile.isFirstUseSkill(1);
  profile.showTwitterToday();
  profile.ismusicOn();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietLoaderLogs();
  // Hearts and daily records count from the clock; a frozen one keeps every
  // run of an input the same.
  engine::Clock::instance().setNow(1700000000);
  engine::Clock::instance().setFrozen(true);
  engine::SettingsStore::instance().open(":memory:");
  for (const char* key : kKeys) storedKeys.push_back(encipheredKey(key));
  UserManger::shareUserManger();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::SettingsStore& store = engine::SettingsStore::instance();
  UserManger& profile = *UserManger::shareUserManger();

  for (const std::string& key : storedKeys) store.setString(key, text);
  readEveryKind(profile);

  for (const char* key : kKeys) {
    profile.setKeyValue(key, text);
    if (profile.getKeyValueString(key, "") != text) __builtin_trap();  // the cipher lost bytes
  }
  readEveryKind(profile);
  return 0;
}
