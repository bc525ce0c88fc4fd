#pragma once
// Shared pieces of the data-layer tests: log capture, enciphered files, and a
// real profile store in a temporary folder with a pinned wall clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "game/data/cipher_key.h"
#include "game/data/crypt.h"
#include "game/data/user_manger.h"
#include "support/host_process.h"
#include "support/log_capture.h"

namespace data_test {

inline const std::string kFixtureRoot = std::string(TW_TEST_DATA_DIR) + "/gamedata";

using testing_support::logLinesOf;

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline std::string encipher(const std::string& plain) {
  const std::string& key = cipherKey();
  return Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(plain.size()), key.data(),
                                   static_cast<int>(key.size()));
}

inline std::string decipher(const std::string& text) {
  const std::string& key = cipherKey();
  int length = static_cast<int>(text.size());
  return Crypt::rc4AndBase64Decrpt(text.data(), length, key.data(),
                                   static_cast<int>(key.size()));
}

inline void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// A fresh profile in a real store, with the wall clock frozen at kNow.
class ProfileTest : public ::testing::Test {
 protected:
  static constexpr int kNow = 1700000000;

  void SetUp() override {
    engine::Clock::instance().setFrozen(true);
    engine::Clock::instance().setNow(kNow);
    reopenStore();
  }
  void TearDown() override {
    engine::SettingsStore::instance().close();
    engine::Clock::instance().setFrozen(false);
  }
  // Closes and reopens the same database and lets the profile read it again,
  // as a restart of the game does.
  void reopenStore() {
    engine::SettingsStore::instance().close();
    ASSERT_TRUE(engine::SettingsStore::instance().open(dir.file("profile.db")));
    user()->loadFromStore();
  }
  UserManger* user() { return UserManger::shareUserManger(); }
  void advance(int seconds) { engine::Clock::instance().advance(seconds); }
  int now() const { return static_cast<int>(engine::Clock::instance().now()); }

  // The stored plaintext of a key, read straight from the store.
  std::optional<std::string> storedPlain(const std::string& key) const {
    auto value = engine::SettingsStore::instance().get(encipher(key));
    if (!value) return std::nullopt;
    return decipher(*value);
  }
  void storePlain(const std::string& key, const std::string& plain) {
    engine::SettingsStore::instance().setString(encipher(key), encipher(plain));
  }

  testing_support::TempDir dir;
};

}  // namespace data_test
