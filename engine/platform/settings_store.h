#pragma once
// The persistent key-value store: text keys to text values in an SQLite
// database ("profile.db" in the save directory). Every write is committed at
// once, so a value that was set survives a crash of the process right after.
// A damaged database is moved aside (never deleted) and a fresh one started;
// one the player cannot write is played on from a copy in memory.

#include <memory>
#include <optional>
#include <string>

namespace engine {

class SettingsStore {
 public:
  // The process-wide store; open() must have been called by the host.
  static SettingsStore& instance();

  // Opens (creating when absent) the database file at path. Returns false
  // and logs a line when even a fresh database cannot be made.
  bool open(const std::string& path);
  void close();
  bool isOpen() const;
  const std::string& path() const;
  // True when the database file did not exist before open() created it.
  bool wasCreated() const;
  // True when the file cannot be written: open() said so once, and the
  // store keeps this session's writes in memory only.
  bool isReadOnly() const;

  std::optional<std::string> get(const std::string& key) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  // Booleans are stored as "true" / "false"; any other text reads as false.
  bool getBool(const std::string& key, bool fallback = false) const;
  int getInt(const std::string& key, int fallback = 0) const;

  void setString(const std::string& key, const std::string& value);
  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void remove(const std::string& key);
  void clear();
  // Writes are committed as they happen; kept for callers that flush.
  void flush() {}

 private:
  SettingsStore();
  ~SettingsStore();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
