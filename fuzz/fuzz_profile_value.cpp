// The profile's stored values: any text as the value the settings store
// holds for the profile's keys, read back through every kind of profile
// reader (numbers, switches, texts, and the readers built on them: hearts,
// stars, charges, daily records). The first byte picks how the text gets
// into the store: even, as the store's raw value (a damaged or hand-edited
// profile); odd, stored the way the game stores a value, and it must then
// read back unchanged. One form per run, each reader once: the cipher
// passes are most of a run's time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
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
  // The plain readers take any key the same way; the ones built on them
  // each read their own.
  profile.getKeyValueString(kKeys[0], "");
  profile.getKeyValueInt(kKeys[0], 0);
  profile.getKeyValuebool(kKeys[0], false);
  profile.inGame();
  profile.getLoveingheartCount();
  profile.getLevelOpenStars(1);
  profile.isFirstUseSkill(1);
  profile.showTwitterToday();
  profile.ismusicOn();
}

void storeAsRaw(const std::string& text) {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  for (const std::string& key : storedKeys) store.setString(key, text);
}

// A value's stored form does not depend on its key, so the game's writer
// stores it under a long key name and a short one (whose enciphered text
// does and does not fit in a string's own buffer) and the other keys get a
// copy of what it stored: the same profile for two sevenths of the cipher
// passes.
void storeAsTheGameDoes(UserManger& profile, const std::string& text) {
  profile.setKeyValue(kKeys[0], text);
  if (profile.getKeyValueString(kKeys[0], "") != text) __builtin_trap();  // the cipher lost bytes
  storeAsRaw(engine::SettingsStore::instance().getString(storedKeys[0]));
  profile.setKeyValue(kKeys[std::size(kKeys) - 1], text);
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
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  UserManger& profile = *UserManger::shareUserManger();
  if (data[0] & 1)
    storeAsTheGameDoes(profile, text);
  else
    storeAsRaw(text);
  readEveryKind(profile);
  return 0;
}
