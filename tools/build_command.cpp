/*
 * Builds the asset root from the source tree. runBuild walks the sources once, enciphering the
 * config tables and copying other files after a check, and skips the recipe folders, which the art
 * and sound builders handle afterwards. The campaign check runs last and reads the sources, not
 * the output. Once the walk has begun, a failure clears a flag that is carried to the exit code,
 * and the remaining steps still run.
 */
#include "tools/build_command.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include <rapidjson/document.h>

#include "game/data/cipher_key.h"
#include "game/data/crypt.h"
#include "tools/art/art_builder.h"
#include "tools/campaign_check.h"
#include "tools/file_report.h"
#include "tools/sound/sound_builder.h"

namespace fs = std::filesystem;

namespace {

// Folders of the source tree that hold recipes rather than finished files.
constexpr const char* kRecipeFolders[] = {"art", "sound"};

// Looks at the first path component alone, so the path must be relative to the source root:
// art/map/node.json is a recipe, map/art/node.json is not.
bool isRecipe(const fs::path& relative) {
  auto first = relative.begin();
  if (first == relative.end()) return false;
  for (const char* folder : kRecipeFolders) {
    if (*first == folder) return true;
  }
  return false;
}

bool isConfigSource(const fs::path& relative) {
  // Matches direct children of config only. A file such as config/old/level.json goes to
  // copyChecked instead and stays readable JSON.
  return relative.parent_path() == "config" && relative.extension() == ".json";
}

bool writeFile(const fs::path& path, const std::string& bytes) {
  std::error_code error;
  // The error is not examined because a folder that couldn't be made shows up as a failed open
  // just below.
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

// A table's JSON, checked, enciphered and written as config/<name>.dat.
bool encodeConfigTable(const fs::path& source, const fs::path& target) {
  std::optional<std::string> text = readDiskFile(source.string());
  if (!text) {
    std::cerr << "build: cannot read " << source.string() << "\n";
    return false;
  }
  rapidjson::Document doc;
  doc.Parse(text->c_str(), text->size());
  // Only the outer shape is checked here. References between rows are left to checkCampaign.
  if (doc.HasParseError() || !doc.IsObject()) {
    std::cerr << "build: " << source.string() << ": not a JSON object of rows\n";
    return false;
  }
  const std::string& key = cipherKey();
  // The file's own bytes are enciphered, not a rewritten document, so spacing and key order
  // survive.
  std::string encoded = Crypt::rc4AndBase64Encrpt(text->data(), static_cast<int>(text->size()),
                                                  key.data(), static_cast<int>(key.size()));
  if (!writeFile(target, encoded)) {
    std::cerr << "build: cannot write " << target.string() << "\n";
    return false;
  }
  return true;
}

// Any other file is checked by the loader of its kind (when it has one) and
// copied as it is.
bool copyChecked(const fs::path& source, const fs::path& target) {
  // The inspector's report is used as a yes or no. Kinds without an inspector are copied
  // unchecked.
  if (Inspector inspector = inspectorFor(source.string())) {
    std::optional<std::string> text = readDiskFile(source.string());
    if (!text || !inspector(source.string(), *text)) {
      std::cerr << "build: " << source.string() << " does not load\n";
      return false;
    }
  }
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  // This call replaces the error left by create_directories, so a missing target folder is
  // reported as a failed copy.
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
  if (error) {
    std::cerr << "build: cannot copy " << source.string() << ": " << error.message() << "\n";
    return false;
  }
  return true;
}

bool buildFiles(const fs::path& src, const fs::path& dst) {
  bool ok = true;
  std::error_code error;
  // A failed increment sets error and ends the loop, so the test after it tells a broken walk from
  // a finished one.
  for (auto it = fs::recursive_directory_iterator(src, error); !error && it != fs::end(it);
       it.increment(error)) {
    if (!it->is_regular_file()) continue;
    fs::path relative = fs::relative(it->path(), src);
    if (isRecipe(relative)) continue;
    if (isConfigSource(relative)) {
      // config/level.json becomes config/level.dat under dst. The &= still makes the call when ok
      // is already false, so later files are built too.
      ok &= encodeConfigTable(it->path(), dst / "config" / relative.filename().replace_extension(".dat"));
    } else {
      ok &= copyChecked(it->path(), dst / relative);
    }
  }
  if (error) {
    std::cerr << "build: cannot read " << src.string() << ": " << error.message() << "\n";
    return false;
  }
  return ok;
}

}  // namespace

int runBuild(const std::string& src, const std::string& dst) {
  std::error_code error;
  fs::create_directories(dst, error);
  if (error) {
    std::cerr << "build: cannot create " << dst << ": " << error.message() << "\n";
    return 1;
  }
  // No source tree means nothing to build, which counts as success and leaves dst empty or as it
  // was.
  if (!fs::exists(src, error)) return 0;
  if (!fs::is_directory(src, error)) {
    std::cerr << "build: " << src << " is not a folder\n";
    return 1;
  }
  bool ok = buildFiles(src, dst);
  // Pictures and sounds are made from their recipes; both run even when
  // something failed before, so one build reports every broken source.
  fs::path root(src);
  if (fs::is_directory(root / "art")) ok &= buildArt((root / "art").string(), dst) == 0;
  if (fs::is_directory(root / "sound")) ok &= buildSounds((root / "sound").string(), dst) == 0;
  // A tree without level.json has no campaign to check, so it can still build.
  if (fs::exists(root / "config" / "level.json")) ok &= checkCampaign(src) == 0;
  return ok ? 0 : 1;
}
