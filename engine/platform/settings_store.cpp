#include "engine/platform/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "engine/platform/log.h"

namespace engine {

namespace {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// How opening a database file went. A damaged file is moved aside and
// replaced; any other failure (no permission, locked, a folder) is left
// alone, since a fresh file would fail the same way.
enum class OpenResult { ok, damaged, failed };

bool isDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string damagedName(const std::string& path) {
  std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  for (int n = 2; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

struct SettingsStore::Impl {
  sqlite3* db = nullptr;
  std::string path;
  bool created = false;
  bool readOnly = false;  // the file cannot be written: the store lives in memory
  Statement select, upsert, erase, eraseAll;
  std::string lastError;

  ~Impl() { closeDatabase(); }

  void closeDatabase() {
    readOnly = false;
    select.reset();
    upsert.reset();
    erase.reset();
    eraseAll.reset();
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  OpenResult fail(int code, const char* what) {
    lastError = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return isDamageCode(code) ? OpenResult::damaged : OpenResult::failed;
  }

  // Checks that the file is a sound database and, if it holds a settings
  // table, that the table is ours, before anything is written to it: a
  // file that is moved aside keeps its bytes as they were.
  OpenResult openDatabase() {
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_busy_timeout(db, 2000);
    if (OpenResult result = checkIntegrity(); result != OpenResult::ok) return result;
    if (OpenResult result = checkTable(); result != OpenResult::ok) return result;
    // SQLite opens a file it may not write for reading only, and the first
    // write would fail. Playing on a copy in memory keeps the session whole.
    if (sqlite3_db_readonly(db, "main") == 1) {
      if (OpenResult result = moveIntoMemory(); result != OpenResult::ok) return result;
      readOnly = true;
    }
    return setUpTable();
  }

  // Replaces the file's connection with an in-memory database holding the same rows.
  OpenResult moveIntoMemory() {
    sqlite3* memory = nullptr;
    int rc = sqlite3_open(":memory:", &memory);
    if (rc == SQLITE_OK) {
      sqlite3_backup* copy = sqlite3_backup_init(memory, "main", db, "main");
      if (copy) sqlite3_backup_step(copy, -1);
      rc = sqlite3_backup_finish(copy);
      if (!copy) rc = sqlite3_errcode(memory);
    }
    sqlite3_close(db);
    db = memory;
    return rc == SQLITE_OK ? OpenResult::ok : fail(rc, "cannot copy the read-only store");
  }

  OpenResult setUpTable() {
    int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot set up");
    // With FULL, a commit is on disk before the write returns.
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot set up");
    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS settings ("
                      "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table");
    return prepareStatements();
  }

  // The first statement reads the file, so a file that is not a database
  // shows up here as well as one with broken pages.
  OpenResult checkIntegrity() {
    Statement check = prepare("PRAGMA integrity_check(1)");
    if (!check) return fail(sqlite3_errcode(db), "cannot read");
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc, "integrity check failed");
    std::string verdict = columnText(check.get(), 0);
    if (verdict == "ok") return OpenResult::ok;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the log takes one line
    lastError = "integrity check: " + verdict;
    return OpenResult::damaged;
  }

  // A database whose "settings" table has other columns is not ours.
  OpenResult checkTable() {
    Statement exists = prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'");
    if (!exists) return fail(sqlite3_errcode(db), "cannot read");
    int rc = sqlite3_step(exists.get());
    if (rc == SQLITE_DONE) return OpenResult::ok;
    if (rc != SQLITE_ROW) return fail(rc, "cannot read");
    if (prepare("SELECT key, value FROM settings")) return OpenResult::ok;
    lastError = std::string("not a settings table: ") + sqlite3_errmsg(db);
    return OpenResult::damaged;
  }

  OpenResult prepareStatements() {
    select = prepare("SELECT value FROM settings WHERE key = ?1");
    upsert = prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    erase = prepare("DELETE FROM settings WHERE key = ?1");
    eraseAll = prepare("DELETE FROM settings");
    if (select && upsert && erase && eraseAll) return OpenResult::ok;
    return fail(sqlite3_errcode(db), "cannot prepare statements");
  }

  Statement prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
  }

  static std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
  }

  static void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

  // Moves the damaged file and its journal files out of the way, so the
  // fresh database cannot pick up a stale write-ahead log.
  bool moveAside() {
    std::string aside = damagedName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      logLine("settings store: " + path + " is damaged (" + lastError + ") and cannot be moved aside: " +
              ec.message());
      return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ignored;
      if (std::filesystem::exists(path + suffix, ignored))
        std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    logLine("settings store: " + path + " is damaged (" + lastError + "); moved aside to " + aside +
            ", starting a fresh store");
    return true;
  }

  // Runs a write statement, which commits on its own.
  void runWrite(sqlite3_stmt* statement, const char* what) {
    if (sqlite3_step(statement) != SQLITE_DONE)
      logLine("settings store: cannot " + std::string(what) + " in " + path + ": " + sqlite3_errmsg(db));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::open(const std::string& path) {
  close();
  impl_->path = path;
  std::error_code ec;
  impl_->created = !std::filesystem::exists(path, ec);
  OpenResult result = impl_->openDatabase();
  if (result == OpenResult::damaged) {
    impl_->closeDatabase();
    if (!impl_->moveAside()) return false;  // it said why
    impl_->created = true;
    result = impl_->openDatabase();
  }
  if (result == OpenResult::ok) {
    if (impl_->readOnly) {
      logLine("settings store: " + path + " is read-only; playing on, but nothing will be saved this session");
    }
    return true;
  }
  logLine("settings store: cannot use " + path + " (" + impl_->lastError + ")");
  impl_->closeDatabase();
  return false;
}

void SettingsStore::close() { impl_->closeDatabase(); }

bool SettingsStore::isOpen() const { return impl_->db != nullptr; }

const std::string& SettingsStore::path() const { return impl_->path; }

bool SettingsStore::wasCreated() const { return impl_->created; }

bool SettingsStore::isReadOnly() const { return impl_->readOnly; }

std::optional<std::string> SettingsStore::get(const std::string& key) const {
  if (!isOpen()) return std::nullopt;
  sqlite3_stmt* select = impl_->select.get();
  Impl::bindText(select, 1, key);
  std::optional<std::string> value;
  if (sqlite3_step(select) == SQLITE_ROW) value = Impl::columnText(select, 0);
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return value;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  if (!isOpen()) {
    logLine("settings store: not open, dropped the write of " + key);
    return;
  }
  Impl::bindText(impl_->upsert.get(), 1, key);
  Impl::bindText(impl_->upsert.get(), 2, value);
  impl_->runWrite(impl_->upsert.get(), "store a value");
}

void SettingsStore::remove(const std::string& key) {
  if (!isOpen()) return;
  Impl::bindText(impl_->erase.get(), 1, key);
  impl_->runWrite(impl_->erase.get(), "remove a value");
}

void SettingsStore::clear() {
  if (!isOpen()) return;
  impl_->runWrite(impl_->eraseAll.get(), "clear the store");
}

}  // namespace engine
