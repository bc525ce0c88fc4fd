// Construction and the enciphered key-value access of the profile.
#include "game/data/user_manger.h"

#include <charconv>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "game/data/cipher_key.h"
#include "game/data/crypt.h"

namespace {

// Equal texts must give equal results, because entries are looked up by their enciphered key.
// Changing cipherKey() would leave existing entries unfindable.
std::string encipher(const std::string& plain) {
  const std::string& key = cipherKey();
  return Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()), key.data(),
                                   static_cast<int>(key.size()));
}

std::string decipher(const std::string& text) {
  const std::string& key = cipherKey();
  int length = static_cast<int>(text.size());
  return Crypt::rc4AndBase64Decrpt(text.data(), length, key.data(),
                                   static_cast<int>(key.size()));
}

// The whole text as a decimal int, or false.
bool parseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [last, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so the end check is what rejects
  // "12a". Empty text and numbers beyond the range of int fail as well. After a failure value may
  // still have changed, as "12a" leaves 12 in it.
  return error == std::errc() && last == end && !text.empty();
}

}  // namespace

UserManger* UserManger::shareUserManger() {
  static UserManger* instance = new UserManger();
  return instance;
}

UserManger::UserManger() { loadFromStore(); }

std::string UserManger::InvCipherFile(std::string content) { return decipher(content); }

void UserManger::loadFromStore() {
  if (engine::SettingsStore::instance().wasCreated()) setKeyValueBool("profiles", true);
  money = 0;
  locCrazyItem = 0;
  diamond = getKeyValueInt("diamond", 0);
  crazyItem = getKeyValueInt("crazyItem", 0);
  recomputeChecks();
  // The process ended while a level was running: that level costs a heart,
  // counted from the moment it began.
  if (inGame()) {
    costLovingHeart(1, false);
    // Clearing the mark keeps the next start from charging a heart for the same level again.
    setInGame(false);
  }
}

bool UserManger::hasKeyValue(const std::string& key) {
  return engine::SettingsStore::instance().get(encipher(key)).has_value();
}

void UserManger::setKeyValue(std::string key, std::string value) {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  store.setString(encipher(key), encipher(value));
  // Each write is flushed at once, so saving many keys in a row costs one flush per key.
  store.flush();
}

void UserManger::setKeyValueInt(std::string key, int value) {
  setKeyValue(std::move(key), std::to_string(value));
}

void UserManger::setKeyValueBool(std::string key, bool value) {
  // The key is part of the value: "profiles" set to true is stored as "profilestrue". The text
  // must be built before key is moved from.
  std::string text = key + (value ? "true" : "false");
  setKeyValue(std::move(key), std::move(text));
}

std::string UserManger::getKeyValueString(std::string key, std::string defaultText) {
  std::optional<std::string> stored = engine::SettingsStore::instance().get(encipher(key));
  if (!stored) return defaultText;
  return decipher(*stored);
}

int UserManger::getKeyValueInt(std::string key, int defaultValue) {
  std::optional<std::string> stored = engine::SettingsStore::instance().get(encipher(key));
  if (!stored) return defaultValue;
  int value = 0;
  // The default covers both a missing entry and one that does not parse.
  if (parseInt(decipher(*stored), value)) return value;
  engine::logf("profile: the value of \"%s\" is not a number; using %d", key.c_str(),
               defaultValue);
  return defaultValue;
}

// The default applies only when the entry is missing. A stored value that matches neither form
// reads as false, even if defaultValue is true.
bool UserManger::getKeyValuebool(std::string key, bool defaultValue) {
  std::optional<std::string> stored = engine::SettingsStore::instance().get(encipher(key));
  if (!stored) return defaultValue;
  std::string plain = decipher(*stored);
  if (plain == key + "true") return true;
  if (plain != key + "false") {
    engine::logf("profile: the value of \"%s\" is not a switch of this key; reading false",
                 key.c_str());
  }
  return false;
}
