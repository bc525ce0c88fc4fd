// The settings store on a real database file: values outliving the process
// that wrote them (even one killed mid-stream), damaged files moved aside,
// and how stored texts read as booleans and numbers.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/platform/settings_store.h"
#include "support/log_capture.h"
#include "tests/support/host_process.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

// Exercises the process-wide settings store against a real SQLite file in a temporary folder.
// Tests open the store on the fixture's path, write values, then read them back, often after a
// close and a second open, so that the answers come from the file rather than from memory. Two
// tests do the writing in a forked child that ends without closing the store. The damage tests
// first prepare a bad file through a plain function, then open it and check the renamed copy, the
// log line and the fresh store. Since one store instance is shared, each test has to leave it
// closed.
SettingsStore& store() { return SettingsStore::instance(); }

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Runs `work` in a child process that ends with _exit, so nothing is
// closed or flushed on the way out; returns the child's exit code.
int runInChild(const std::function<int()>& work) {
  // An SQLite connection must not be carried across a fork, so the store has to be closed in the
  // parent when this is called. Failed assertions in the child would not reach the parent's test
  // result, which is why `work` reports through its return value. A child ended by a signal yields
  // -1.
  pid_t child = fork();
  if (child == 0) _exit(work());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SettingsStoreTest : public testing::Test {
 protected:
  // Runs before dir_ is destroyed, so the database is no longer open when the fixture's folder
  // goes, and the next test finds the shared store closed.
  void TearDown() override { store().close(); }
  std::string dbPath() const { return dir_.file("profile.db"); }
  // SQLite keeps its write-ahead log and shared memory in files with the suffixes -wal and -shm.
  // Such companions of a moved database are skipped, so one damaged database counts as one copy.
  std::vector<fs::path> damagedCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      if (std::string name = entry.path().filename().string();
          name.starts_with("profile.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        found.push_back(entry.path());
    return found;
  }

  testing_support::TempDir dir_;
};

TEST_F(SettingsStoreTest, ReportsWhetherItCreatedTheFile) {
  ASSERT_TRUE(store().open(dbPath()));
  EXPECT_TRUE(store().wasCreated());
  EXPECT_TRUE(store().isOpen());
  EXPECT_EQ(store().path(), dbPath());
  store().close();
  EXPECT_FALSE(store().isOpen());

  // The second open finds the file left by the first, so wasCreated has to change from true to
  // false on the same instance.
  ASSERT_TRUE(store().open(dbPath()));
  EXPECT_FALSE(store().wasCreated());
}

TEST_F(SettingsStoreTest, ValuesSurviveARestartOfTheProcess) {
  // The parent has not opened the store yet; it does so only after the child has ended, so nothing
  // it reads can come from its own memory.
  int exitCode = runInChild([this] {
    if (!store().open(dbPath())) return 1;
    store().setString("name", "tide");
    store().setBool("music_on", false);
    store().setInt("diamond", -12);
    store().setString("gone", "soon");
    store().remove("gone");
    return 0;
  });
  ASSERT_EQ(exitCode, 0);

  ASSERT_TRUE(store().open(dbPath()));
  EXPECT_FALSE(store().wasCreated());
  EXPECT_EQ(store().get("name"), "tide");
  // The fallback is the opposite of the stored value, so a lost entry would read as true and fail
  // here.
  EXPECT_FALSE(store().getBool("music_on", true));
  EXPECT_EQ(store().getInt("diamond"), -12);
  EXPECT_EQ(store().get("gone"), std::nullopt);
}

TEST_F(SettingsStoreTest, AWriterKilledMidStreamLosesNothingItCommitted) {
  // The child sends each index through this pipe only after setString has returned, so an index
  // that arrives names a value that must survive the kill.
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  constexpr int kMostKeys = 100000;  // far more than it gets to write
  pid_t child = fork();
  if (child == 0) {
    close(reports[0]);
    if (!store().open(dbPath())) _exit(1);
    for (int i = 0; i < kMostKeys; ++i) {
      store().setString("k" + std::to_string(i), "value " + std::to_string(i));
      if (write(reports[1], &i, sizeof i) != sizeof i) _exit(2);
    }
    _exit(0);
  }
  // The parent must drop its own copy of the write end. Otherwise the draining loop after the kill
  // would never see end of file and would block.
  close(reports[1]);

  std::vector<int> committed;
  int index = 0;
  // A child that exits early closes the pipe, read returns 0 and the loop ends short of 300
  // instead of hanging.
  while (committed.size() < 300 && read(reports[0], &index, sizeof index) == sizeof index)
    committed.push_back(index);
  kill(child, SIGKILL);
  // Reports already in the pipe were sent after their commit too.
  while (read(reports[0], &index, sizeof index) == sizeof index) committed.push_back(index);
  close(reports[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // True only if the signal ended the child. A normal exit would mean that the kill did not
  // interrupt a running writer, and the test would prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
  ASSERT_GE(committed.size(), 300u);

  ASSERT_TRUE(store().open(dbPath()));
  for (int i : committed) ASSERT_EQ(store().get("k" + std::to_string(i)), "value " + std::to_string(i));
}

TEST_F(SettingsStoreTest, StoresAnyTextUnderAnyKey) {
  ASSERT_TRUE(store().open(dbPath()));
  const std::string quoteKey = "'; DROP TABLE settings; --";
  // The explicit length keeps the zero byte inside the string: the four bytes are a, 0, b and
  // 0xFF. The last one is not valid UTF-8 either.
  const std::string binary("a\0b\xff", 4);
  store().setString(quoteKey, "still here");
  store().setString("binary", binary);
  store().setString("empty", "");
  store().setString("name", "first");
  store().setString("name", "second");

  EXPECT_EQ(store().get(quoteKey), "still here");
  EXPECT_EQ(store().get("binary"), binary);
  EXPECT_EQ(store().get("empty"), "");
  EXPECT_EQ(store().getString("name"), "second");
  EXPECT_EQ(store().getString("absent", "fallback"), "fallback");

  store().clear();
  EXPECT_EQ(store().get("name"), std::nullopt);
  EXPECT_EQ(store().get(quoteKey), std::nullopt);
}

// The fallbacks differ from what unreadable text gives. With fallback true, a stored text other
// than "true" still reads as false, so the boolean fallback serves absent keys only; an unreadable
// number does give its fallback, -99.
struct StoredText {
  std::string text;
  bool asBool;  // read with fallback true
  int asInt;    // read with fallback -99
};

class StoredTextReading : public SettingsStoreTest, public testing::WithParamInterface<StoredText> {};

// Numbers must fill the whole text and fit an int: "2147483647" is read, while "2147483648",
// "12abc" and " 5" fall back to -99. The smallest int is written as a subtraction because
// 2147483648 itself does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTextReading,
    testing::Values(StoredText{"true", true, -99}, StoredText{"false", false, -99},
                    StoredText{"TRUE", false, -99}, StoredText{"1", false, 1}, StoredText{"0", false, 0},
                    StoredText{"music_ontrue", false, -99}, StoredText{"", false, -99},
                    StoredText{"42", false, 42}, StoredText{"-7", false, -7},
                    StoredText{"2147483647", false, 2147483647}, StoredText{"-2147483648", false, -2147483647 - 1},
                    StoredText{"2147483648", false, -99}, StoredText{"12abc", false, -99},
                    StoredText{" 5", false, -99}, StoredText{"3.5", false, -99}, StoredText{"abc", false, -99}));

TEST_P(StoredTextReading, ReadsAsBoolAndInt) {
  ASSERT_TRUE(store().open(dbPath()));
  store().setString("key", GetParam().text);
  EXPECT_EQ(store().getBool("key", true), GetParam().asBool);
  EXPECT_EQ(store().getInt("key", -99), GetParam().asInt);
}

TEST_F(SettingsStoreTest, AbsentKeysReadAsTheFallback) {
  ASSERT_TRUE(store().open(dbPath()));
  EXPECT_TRUE(store().getBool("absent", true));
  EXPECT_FALSE(store().getBool("absent", false));
  EXPECT_EQ(store().getInt("absent", 5), 5);
  store().setBool("flag", true);
  EXPECT_EQ(store().get("flag"), "true");
  EXPECT_TRUE(store().getBool("flag", false));
}

// Writes 200 lines of 40 bytes, 8000 in all, so the file is longer than SQLite's 100-byte header
// but does not start with its signature.
void overwriteWithText(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < 200; ++i) out << "this is not a database, only some words\n";
}

// A real store whose table pages are then scribbled over.
void scribbleOverTablePages(const std::string& path) {
  ASSERT_TRUE(store().open(path));
  // 400 values of 100 bytes take at least 40,000 bytes, so the overwritten range, bytes 4096 to
  // 20479, lies wholly inside the file.
  for (int i = 0; i < 400; ++i) store().setString("key" + std::to_string(i), std::string(100, 'v'));
  store().close();
  // Opening for both reading and writing keeps the existing content; an output-only stream would
  // truncate the file.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(4096);  // page 2 onwards; the header on page 1 stays valid
  for (int i = 0; i < 4096 * 4; ++i) file.put(static_cast<char>(0xA5));
}

// A real database of another program with a table of the same name.
void makeForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The file is sound as a database and only the columns differ, so this case can be told apart by
  // the table's layout, not by corruption.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (id INTEGER, blob BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  void (*damage)(const std::string&);
};

class DamagedDatabase : public SettingsStoreTest, public testing::WithParamInterface<DamageCase> {};

// The last argument puts the case's name into the test name in place of an index. GoogleTest needs
// these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedDatabase,
                         testing::Values(DamageCase{"NotADatabase", overwriteWithText},
                                         DamageCase{"ScribbledPages", scribbleOverTablePages},
                                         DamageCase{"ForeignTable", makeForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedDatabase, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().damage(dbPath());
  // An ASSERT inside a helper returns from that helper only, so the test has to stop itself if the
  // damage could not be made.
  ASSERT_FALSE(HasFatalFailure());
  const std::string damagedBytes = fileBytes(dbPath());

  std::vector<std::string> log =
      testing_support::logLinesOf([&] { ASSERT_TRUE(store().open(dbPath())); });
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(dbPath()), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("moved aside"), std::string::npos) << log[0];

  std::vector<fs::path> copies = damagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
  EXPECT_TRUE(fileBytes(copies[0]) == damagedBytes) << "the damaged file was changed";
  EXPECT_TRUE(store().wasCreated());
  // The scribbled store did contain key1, so finding it here would mean that old rows leaked into
  // the new file.
  EXPECT_EQ(store().get("key1"), std::nullopt);

  store().setString("after", "works");
  store().close();
  // Opening the replacement again must find it healthy: the value is kept and no second copy
  // appears.
  ASSERT_TRUE(store().open(dbPath()));
  EXPECT_FALSE(store().wasCreated());
  EXPECT_EQ(store().get("after"), "works");
  EXPECT_EQ(damagedCopies().size(), 1u);
}

TEST_F(SettingsStoreTest, APathThatCannotHoldADatabaseIsLeftAlone) {
  // A directory in the database's place makes the open fail, but it is not a damaged database and
  // so must not be renamed.
  fs::create_directory(dbPath());
  EXPECT_FALSE(store().open(dbPath()));
  EXPECT_FALSE(store().isOpen());
  EXPECT_TRUE(fs::is_directory(dbPath()));
  EXPECT_TRUE(damagedCopies().empty());
  EXPECT_EQ(store().get("anything"), std::nullopt);
}

}  // namespace
