#pragma once
// Texts and text-bearing pictures in the current language. Texts come from
// "config/language.dat" (key -> array of texts indexed by language type);
// pictures exist once per language, told apart by a suffix before the
// extension ("_en", "_jp"; none for the base language).

#include <string>

class LanguageManger {
 public:
  static constexpr int kBaseLanguage = 1;
  static constexpr int kEnglish = 2;
  static constexpr int kJapanese = 3;

  // Created on first call; loads the language table if it is still empty.
  static LanguageManger* getInstance();

  // The text of `key` in the current language, or `key` itself when the
  // table has no such text.
  std::string getString(std::string key);
  // The picture name for the current language.
  std::string getImageString(std::string name);
  // The "_en" picture name whatever the language.
  std::string getImageStringForEn(std::string name);
  int getLanguageType() const { return languageType; }

 private:
  LanguageManger();
  int languageType = kEnglish;
};
