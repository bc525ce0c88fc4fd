#pragma once
// Loads one text as a configuration file, the way every table of the game
// is loaded, and reads it the way the game reads its tables: rows by
// decimal id from 0 up to the first gap, each element as every type, nested
// arrays one level down, and texts by key as the language table is read.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/file_system.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/language_manger.h"

namespace config_fuzz {

// Rows and elements beyond these add run time, not new paths.
constexpr int kMaxRows = 64;
constexpr int kMaxElements = 24;

// Each fuzzing process gets its own asset root, so parallel jobs never
// read each other's file. The file is rewritten for every input, so it
// lives in memory when the system offers a memory file system.
inline void makeAssetRoot() {
  std::error_code ignored;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  std::string pattern = (base / "tw-fuzz-XXXXXX").string();
  const char* root = mkdtemp(pattern.data());
  if (!root) std::abort();
  std::filesystem::create_directories(std::string(root) + "/config");
  engine::FileSystem::instance().setAssetRoot(root);
  // The language reader loads its table on first use; with no file yet it
  // starts empty and every later load goes through loadConfigDocument.
  LanguageManger::getInstance();
}

inline void removeAssetRoot() {
  std::error_code ignored;
  std::filesystem::remove_all(engine::FileSystem::instance().assetRoot(), ignored);
}

inline void readRow(const ConfigRow& row, int depth) {
  for (int index = -1; index <= row.size() && index < kMaxElements; ++index) {
    row.intAt(index);
    row.numberAt(index);
    row.stringAt(index);
    ConfigRow nested = row.rowAt(index);
    if (depth > 0) readRow(nested, depth - 1);
  }
}

inline void readTable(const rapidjson::Document& table) {
  int id = 0;
  for (; id < kMaxRows && ConfigRow::has(table, id); ++id) readRow(ConfigRow::find(table, id), 1);
  ConfigRow::find(table, id);  // the first gap, as a reader past the end sees it
  if (!table.IsObject()) return;
  LanguageManger& texts = *LanguageManger::getInstance();
  int keys = 0;
  for (auto member = table.MemberBegin(); member != table.MemberEnd() && keys < kMaxRows;
       ++member, ++keys) {
    texts.getString(std::string(member->name.GetString(), member->name.GetStringLength()));
  }
}

// Deciphered table text, parsed and read as a loaded file is.
inline void parseAndReadTable(const std::string& json) {
  parseConfigDocument(json, languageConfig);
  readTable(languageConfig);
}

// The container text goes to disk and back in through the game's loader.
inline void loadAndReadTable(const std::string& containerText) {
  std::string root = engine::FileSystem::instance().assetRoot();
  {
    std::ofstream file(root + "/config/language.dat", std::ios::binary | std::ios::trunc);
    file.write(containerText.data(), static_cast<std::streamsize>(containerText.size()));
  }
  loadConfigDocument("config/language.dat", languageConfig);
  readTable(languageConfig);
}

}  // namespace config_fuzz
