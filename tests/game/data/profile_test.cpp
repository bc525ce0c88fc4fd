// The player profile in a real settings store: enciphered storage, defaults,
// counters, stars, flags and the integrity check.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "data_test_support.h"

namespace {

using data_test::contains;
using data_test::logLinesOf;

class Profile : public data_test::ProfileTest {};

TEST_F(Profile, FreshProfileReadsItsDefaults) {
  UserManger* u = user();
  // A boolean is stored as its own key followed by "true" or "false", here "profiles" and "true".
  EXPECT_EQ(storedPlain("profiles"), "profilestrue");
  EXPECT_EQ(u->getItemCountByID(0), 0);
  EXPECT_EQ(u->getItemCountByID(1), 0);
  // Id 0 reads the diamonds and id 1 the crazy items. Id 7 is neither and reads as a fixed 10000.
  EXPECT_EQ(u->getItemCountByID(7), 10000);
  EXPECT_FALSE(u->inGame());
  // -1 means the level is locked, while 0 means it is open without stars yet.
  EXPECT_EQ(u->getLevelOpenStars(1), -1);
  EXPECT_FALSE(u->isPassLevelBefore(0));
  EXPECT_FALSE(u->is10heartLife(0));
  EXPECT_FALSE(u->boxHaveOpen(0));
  EXPECT_TRUE(u->isNeedShowGuide(3));
  EXPECT_FALSE(u->getPropOpen(0));
  EXPECT_EQ(u->isFirstUseSkill(2), 1);
  EXPECT_EQ(u->getDailyRewardTime(), 0);
  EXPECT_EQ(u->getDailyRewardDays(), 0);
  EXPECT_TRUE(u->showTwitterToday());
  EXPECT_TRUE(u->ismusicOn());
  EXPECT_FALSE(u->isForeverSkeleton());
  EXPECT_FALSE(u->isForeverMermaid());
  EXPECT_FALSE(u->checkGameUserInfoErr());
}

TEST_F(Profile, KeysAndValuesAreStoredEnciphered) {
  user()->updateDiamond(5);
  user()->setMusicOn(true);
  engine::SettingsStore& store = engine::SettingsStore::instance();
  // Texts of the built-in key: what every existing profile holds.
  EXPECT_EQ(store.get("wD8BSnYl3Q=="), "kQ==");              // "diamond" = "5"
  EXPECT_EQ(store.get("ySMTTnoU1hs="), "ySMTTnoU1hts3XYU");  // "music_on" = "music_ontrue"
  // Keys are enciphered like values. The same plaintext gives the same text under one key, which
  // is why an enciphered key can be looked up directly.
  EXPECT_FALSE(store.get("diamond").has_value());
}

TEST_F(Profile, ValuesSurviveAReopenOfTheStore) {
  UserManger* u = user();
  u->updateDiamond(120);
  u->updateCrazyItem(3);
  u->setLevelOpenStars(4, 2);
  u->setPassLevel(4);
  u->setBoxOpen(2, true);
  u->setNeedShowGuide(5, false);
  u->setPropOpen(1);
  u->setFirstUseSkill(3, 0);
  u->setDailyRewardTime(kNow - 10);
  u->setDailyRewardDays(4);
  u->setMusicOn(false);
  u->setForeverMermaid(true);
  // The explicit length 5 keeps the NUL and the "e" after it. Built from the literal alone, the
  // string would end at "Ann".
  u->setKeyValue("name", std::string("Ann\0e", 5));

  // The profile is a singleton, so u stays valid across the reopening, and its counters are
  // refreshed from the database.
  reopenStore();
  // False shows that the existing database was opened again and not replaced by a new one.
  EXPECT_FALSE(engine::SettingsStore::instance().wasCreated());
  EXPECT_EQ(u->getItemCountByID(0), 120);
  EXPECT_EQ(u->getItemCountByID(1), 3);
  EXPECT_EQ(u->getLevelOpenStars(4), 2);
  EXPECT_TRUE(u->isPassLevelBefore(4));
  EXPECT_TRUE(u->boxHaveOpen(2));
  EXPECT_FALSE(u->isNeedShowGuide(5));
  EXPECT_TRUE(u->getPropOpen(1));
  EXPECT_EQ(u->isFirstUseSkill(3), 0);
  EXPECT_EQ(u->getDailyRewardTime(), kNow - 10);
  EXPECT_EQ(u->getDailyRewardDays(), 4);
  EXPECT_FALSE(u->ismusicOn());
  EXPECT_TRUE(u->isForeverMermaid());
  EXPECT_FALSE(u->isForeverSkeleton());
  EXPECT_EQ(u->getKeyValueString("name", ""), std::string("Ann\0e", 5));
  // The in-memory counters were read back too: one more diamond makes 121.
  u->updateDiamond(1);
  EXPECT_EQ(u->getItemCountByID(0), 121);
}

TEST_F(Profile, CrazyItemsStayBetweenZeroAndNine) {
  struct Case {
    int owned, delta, expected;
  };
  const Case cases[] = {{7, 5, 9}, {7, 2, 9}, {3, 1, 4}, {2, -5, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    // The count never exceeds nine, so taking 100 away empties it and each case starts from 0.
    user()->updateCrazyItem(-100);
    user()->updateCrazyItem(c.owned);
    user()->updateCrazyItem(c.delta);
    EXPECT_EQ(user()->getItemCountByID(1), c.expected) << c.owned << " + " << c.delta;
  }
}

TEST_F(Profile, DiamondsNeverGoBelowZeroOrWrapAround) {
  user()->updateDiamond(30);
  user()->updateDiamond(-50);
  EXPECT_EQ(user()->getItemCountByID(0), 0);
  user()->updateDiamond(INT_MAX);
  // INT_MAX + 10 would overflow a signed int, which is undefined behaviour, so the addition has to
  // stop at INT_MAX.
  user()->updateDiamond(10);
  EXPECT_EQ(user()->getItemCountByID(0), INT_MAX);
}

TEST_F(Profile, BattleCountersLiveOnlyInMemory) {
  user()->initlocationMoneyAndCrazyItem(300, 0);
  user()->updateMoney(-120);
  user()->updateLoctaionCrazyItem(2);
  EXPECT_EQ(user()->getMoney(), 180);
  EXPECT_EQ(user()->getLocCrazyItem(), 2);
  EXPECT_FALSE(storedPlain("money").has_value());
  // Ordinary updates must keep the integrity check satisfied, or normal play would be reported as
  // tampering.
  EXPECT_FALSE(user()->checkGameUserInfoErr());
}

// Overwrites the first int in the profile object's memory that holds `from`,
// as a memory editor would.
bool editMemory(UserManger* u, int from, int to) {
  auto* bytes = reinterpret_cast<unsigned char*>(u);
  // An int member lies at a multiple of its alignment, so stepping by alignof(int) misses none.
  // The bound keeps the last read inside the object.
  for (size_t at = 0; at + sizeof(int) <= sizeof(UserManger); at += alignof(int)) {
    int value;
    // Copying the bytes reads them as an int without breaking the aliasing rules, whatever type of
    // member really lies there.
    std::memcpy(&value, bytes + at, sizeof value);
    if (value == from) {
      std::memcpy(bytes + at, &to, sizeof to);
      return true;
    }
  }
  return false;
}

TEST_F(Profile, IntegrityCheckNoticesEditedCounters) {
  // Both counters get unusual values, because editMemory changes the first match and a common
  // number could hit an unrelated field.
  user()->updateDiamond(123457);
  user()->initlocationMoneyAndCrazyItem(765431, 0);
  ASSERT_FALSE(user()->checkGameUserInfoErr());
  for (int counter : {123457, 765431}) {
    // The edit bypasses the update methods, so what the check compares the counter with does not
    // change along with it.
    ASSERT_TRUE(editMemory(user(), counter, 999999));
    EXPECT_TRUE(user()->checkGameUserInfoErr()) << counter;
    // Putting the old value back makes the check pass again, so it judges the present state and
    // does not remember an earlier mismatch.
    ASSERT_TRUE(editMemory(user(), 999999, counter));
    EXPECT_FALSE(user()->checkGameUserInfoErr()) << counter;
  }
}

TEST_F(Profile, StarsPerLevel) {
  UserManger* u = user();
  // This call also writes: it stores 0 stars for level 0 when that level is still locked, as the
  // next line confirms.
  EXPECT_EQ(u->getLastOpenLevel(), 0);
  EXPECT_EQ(storedPlain("level_0_open_stars"), "0") << "the first level opens itself";
  EXPECT_EQ(u->getTotleStars(), -41) << "levels 1 to 41 are locked and count -1 each";

  u->setLevelOpenStars(0, 3);
  u->setLevelOpenStars(1, 2);
  u->setLevelOpenStars(2, 0);
  u->setLevelOpenStars(5, 3);  // beyond a gap: not part of the open run
  // The search stops at the first locked level. Level 3 is locked, so the answer is 2 although
  // level 5 is open.
  EXPECT_EQ(u->getLastOpenLevel(), 2);
  // Levels 0 to 41 are added up: 3 + 2 + 0 + 3 gives 8, and the other 38 count -1 each, which
  // makes -30.
  EXPECT_EQ(u->getTotleStars(), 8 - 38) << "four open levels, 38 locked";

  for (int level = 0; level < UserManger::kLevelCount; ++level) u->setLevelOpenStars(level, 3);
  EXPECT_EQ(u->getLastOpenLevel(), 42);
  EXPECT_EQ(u->getTotleStars(), 3 * 42) << "the last level is not counted";
}

TEST_F(Profile, DamagedStarCountsAreBroughtIntoRange) {
  // The setter stores what it is given, and the range -1 to 3 is applied when the value is read.
  // That is why 7 reads as 3 and -9 as -1, with one log line each.
  user()->setLevelOpenStars(3, 7);
  user()->setLevelOpenStars(4, -9);
  std::vector<std::string> lines;
  lines = logLinesOf([&] {
    EXPECT_EQ(user()->getLevelOpenStars(3), 3);
    EXPECT_EQ(user()->getLevelOpenStars(4), -1);
  });
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("level_3_open_stars"), std::string::npos);
}

TEST_F(Profile, TenLivesRecordOnceSetStays) {
  UserManger* u = user();
  u->set10heartLeif(3, 12);
  // Ten lives or more set the record, and a later, poorer result must not clear it.
  u->set10heartLeif(3, 2);
  EXPECT_TRUE(u->is10heartLife(3));
  u->set10heartLeif(4, 9);
  EXPECT_FALSE(u->is10heartLife(4));
  u->set10heartLeif(4, 10);
  EXPECT_TRUE(u->is10heartLife(4));
}

TEST_F(Profile, SomeGuidesAreAlwaysShown) {
  for (int guide = 0; guide <= 15; ++guide) user()->setNeedShowGuide(guide, false);
  for (int guide = 0; guide <= 15; ++guide) {
    // For these four the stored "false" is ignored, while the other guides obey it.
    bool always = guide == 2 || guide == 4 || guide == 7 || guide == 13;
    EXPECT_EQ(user()->isNeedShowGuide(guide), always) << "guide " << guide;
  }
}

TEST_F(Profile, ShareOncePerDay) {
  EXPECT_TRUE(user()->showTwitterToday());
  user()->setShowTwitterToday();
  EXPECT_FALSE(user()->showTwitterToday());
  // 86400 s are exactly one day, so the date changes whatever time of day kNow falls on.
  advance(86400);
  EXPECT_TRUE(user()->showTwitterToday());
}

TEST_F(Profile, BooleanWhoseTextIsSomethingElseReadsFalse) {
  // Only the key followed by "true" counts as true, compared exactly, so a different case, a
  // trailing space or a value moved from another key all read as false.
  const char* foreignTexts[] = {"foreverMermaidtrue",  // copied from another key
                                "true", "music_onTRUE", "music_ontrue ", ""};
  for (const char* text : foreignTexts) {
    user()->setKeyValue("music_on", text);
    std::vector<std::string> lines = logLinesOf([&] { EXPECT_FALSE(user()->ismusicOn()) << text; });
    EXPECT_EQ(lines.size(), 1u) << text;
  }
  user()->setMusicOn(false);
  // A proper "false" is read without a log line, which sets it apart from the damaged texts above.
  auto quiet = logLinesOf([&] { EXPECT_FALSE(user()->ismusicOn()); });
  EXPECT_TRUE(quiet.empty());
}

TEST_F(Profile, DamagedNumbersReadAsTheDefaultWithALineNamingTheKey) {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  struct Case {
    std::string storedText;  // raw text in the store
    const char* what;
  };
  const Case cases[] = {{data_test::encipher("12abc"), "trailing text"},
                        {data_test::encipher("abc"), "no number"},
                        {data_test::encipher("99999999999"), "out of range"},
                        {"!!!", "not Base64"},
                        {"", "empty"}};
  for (const Case& c : cases) {
    // The value goes to the store directly, because setKeyValue would encipher it and "!!!" would
    // then be valid Base64. The key still has to be enciphered, or the profile would not find the
    // entry.
    store.setString(data_test::encipher("first_use_skill_1"), c.storedText);
    std::vector<std::string> lines =
        logLinesOf([&] { EXPECT_EQ(user()->isFirstUseSkill(1), 1) << c.what; });
    ASSERT_EQ(lines.size(), 1u) << c.what;
    // The line names the key in plain text and in quotes, not in the enciphered form used by the
    // store.
    EXPECT_NE(lines[0].find("\"first_use_skill_1\""), std::string::npos) << lines[0];
  }
  // A well-formed negative number is accepted as it is, so the default replaces only text that
  // cannot be read as an int.
  user()->setKeyValue("first_use_skill_1", "-3");
  EXPECT_EQ(user()->isFirstUseSkill(1), -3);
}

TEST_F(Profile, AbsentStringReadsItsDefault) {
  EXPECT_EQ(user()->getKeyValueString("nothing here", "fallback"), "fallback");
  user()->setKeyValue("present", "fallback2");
  EXPECT_EQ(user()->getKeyValueString("present", "fallback2"), "fallback2");
  // Read straight from the store, because the line above would give the same answer if nothing had
  // been written.
  EXPECT_EQ(storedPlain("present"), "fallback2");
}

}  // namespace
