// The process-wide store and the typed values over its text: the same for
// whatever holds the text, so they live apart from the database code.
#include <charconv>

#include "engine/platform/settings_store.h"

namespace engine {

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  return get(key).value_or(fallback);
}

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
  std::optional<std::string> value = get(key);
  return value ? *value == "true" : fallback;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
  std::optional<std::string> value = get(key);
  if (!value) return fallback;
  int number = 0;
  const char* end = value->data() + value->size();
  auto [stop, error] = std::from_chars(value->data(), end, number);
  return error == std::errc() && stop == end ? number : fallback;
}

void SettingsStore::setBool(const std::string& key, bool value) { setString(key, value ? "true" : "false"); }

void SettingsStore::setInt(const std::string& key, int value) { setString(key, std::to_string(value)); }

}  // namespace engine
