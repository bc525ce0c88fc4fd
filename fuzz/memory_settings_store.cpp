// The settings store held in a plain map, for the profile-value target: a
// run stores and reads a value under seven keys, and SQLite's statements and
// per-write transactions were over half of each run's time, though none of
// the readers' branches depend on them. Linked ahead of the engine library,
// these definitions leave the engine's database code out of that one
// program (a member missing here would pull it in and fail the link
// loudly); the typed values over the text come from the engine as usual.

#include <map>

#include "engine/platform/settings_store.h"

namespace engine {

struct SettingsStore::Impl {
  std::map<std::string, std::string> values;
  std::string path;
  bool open = false;
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::open(const std::string& path) {
  impl_->values.clear();
  impl_->path = path;
  impl_->open = true;
  return true;
}

void SettingsStore::close() { impl_->open = false; }
bool SettingsStore::isOpen() const { return impl_->open; }
const std::string& SettingsStore::path() const { return impl_->path; }
bool SettingsStore::wasCreated() const { return true; }
bool SettingsStore::isReadOnly() const { return false; }

std::optional<std::string> SettingsStore::get(const std::string& key) const {
  auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return std::nullopt;
  return found->second;
}

void SettingsStore::setString(const std::string& key, const std::string& value) { impl_->values[key] = value; }
void SettingsStore::remove(const std::string& key) { impl_->values.erase(key); }
void SettingsStore::clear() { impl_->values.clear(); }

}  // namespace engine
