/*
 * Picks texts from languageConfig by key and language number, and builds picture names by suffix;
 * a key without a usable text or a name without a known extension comes back unchanged.
 */
#include "game/data/language_manger.h"

#include "game/data/config_documents.h"

namespace {

// Inserts `suffix` before the first ".png", or failing that the first ".jpg".
std::string withSuffix(std::string name, const char* suffix) {
  size_t at = name.find(".png");
  if (at == std::string::npos) at = name.find(".jpg");
  // "_en" turns "title.png" into "title_en.png".
  if (at != std::string::npos) name.insert(at, suffix);
  return name;
}

}  // namespace

LanguageManger* LanguageManger::getInstance() {
  // The instance is never deleted, so the pointer stays valid until the process ends.
  static LanguageManger* instance = new LanguageManger();
  return instance;
}

// The game ships in English only, so the device language is not consulted.
LanguageManger::LanguageManger() { loadLanguageConfig(); }

std::string LanguageManger::getString(std::string key) {
  if (!languageConfig.IsObject()) return key;
  auto it = languageConfig.FindMember(rapidjson::StringRef(key.data(), key.size()));
  if (it == languageConfig.MemberEnd() || !it->value.IsArray()) return key;
  const rapidjson::Value& texts = it->value;
  // The language number is used directly as the index, so type 2 needs an array of at least three
  // texts.
  if (static_cast<int>(texts.Size()) <= languageType) return key;
  const rapidjson::Value& text = texts[static_cast<rapidjson::SizeType>(languageType)];
  if (!text.IsString()) return key;
  return std::string(text.GetString(), text.GetStringLength());
}

std::string LanguageManger::getImageString(std::string name) {
  if (languageType == kBaseLanguage) return name;
  return withSuffix(std::move(name), languageType == kJapanese ? "_jp" : "_en");
}

std::string LanguageManger::getImageStringForEn(std::string name) {
  return withSuffix(std::move(name), "_en");
}
