// Texts by key and language variants of picture names.
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/platform/file_system.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"

namespace {

class Language : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileSystem::instance().setAssetRoot(data_test::kFixtureRoot);
    // The loader keeps a document that is already filled, so it is cleared first to make sure the
    // fixture table is the one in use.
    languageConfig.SetNull();
    language = LanguageManger::getInstance();
    loadLanguageConfig();  // the singleton may have been made by an earlier test
    ASSERT_TRUE(languageConfig.IsObject());
  }
  void TearDown() override { engine::FileSystem::instance().setAssetRoot("."); }
  // Points to the shared singleton, which the test does not own and must not delete.
  LanguageManger* language = nullptr;
};

TEST_F(Language, TextsComeFromTheEnglishColumn) {
  EXPECT_EQ(language->getLanguageType(), 2);
  EXPECT_EQ(language->getString("pop_5"), "Not enough diamonds");
  EXPECT_EQ(language->getString("warning_4"), "The level is locked");
}

TEST_F(Language, KeyWithoutATextComesBackAsItself) {
  for (const char* key : {"missing_key", "short_key", "not_text", "not_array", ""}) {
    EXPECT_EQ(language->getString(key), key);
  }
  // With no table loaded at all, the lookup must notice the null document before searching it,
  // because RapidJSON asserts on a member search in a non-object.
  languageConfig.SetNull();
  EXPECT_EQ(language->getString("pop_5"), "pop_5");
}

TEST_F(Language, PictureNamesGetTheLanguageSuffix) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // The suffix goes before the first ".png", so "a.png.png" becomes "a_en.png.png". In
  // "photo.jpg.png" the ".png" wins over the earlier ".jpg", and names with neither come back
  // unchanged.
  const Case cases[] = {
      {"UI/UI/success/success_back.png", "UI/UI/success/success_back_en.png"},
      {"UI/title.jpg", "UI/title_en.jpg"},
      {"a.png.png", "a_en.png.png"},
      {"photo.jpg.png", "photo.jpg_en.png"},
      {"no_extension", "no_extension"},
      {"sound.mp3", "sound.mp3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(language->getImageString(c.name), c.expected) << c.name;
    EXPECT_EQ(language->getImageStringForEn(c.name), c.expected) << c.name;
  }
}

}  // namespace
