/*
 * Picks an inspector by file extension and runs it on a file's contents. The build uses
 * inspectorFor and readDiskFile to check sources before copying, while runInspect joins the two
 * and prints the inspector's JSON.
 */
#include "tools/file_report.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// One inspector per file extension (lower case); each new kind of asset
// file adds a row here.
constexpr std::pair<const char*, Inspector> kInspectors[] = {
    {".tmx", inspectTmx},
    {".plist", inspectPlist},
    {".exportjson", inspectArmature},
    {".json", inspectLayout},
};

std::string lowerExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension;
}

}  // namespace

Inspector inspectorFor(const std::string& path) {
  std::string extension = lowerExtension(path);
  for (const auto& [known, inspector] : kInspectors) {
    // The dot is part of the match, and null means the kind is unknown, which callers must test
    // for.
    if (extension == known) return inspector;
  }
  return nullptr;
}

std::optional<std::string> readDiskFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file marks the string stream as failed, not the file, so it still returns an empty
  // string and not nullopt.
  if (file.bad()) return std::nullopt;
  return text.str();
}

// Returns 2 for an unknown extension, found before the disk is touched, and 1 when reading or
// inspecting fails.
int runInspect(const std::string& path, std::ostream& out, std::ostream& err) {
  Inspector inspector = inspectorFor(path);
  if (!inspector) {
    err << "inspect: " << path << ": unknown kind of file\n";
    return 2;
  }
  std::optional<std::string> text =
      std::filesystem::is_regular_file(path) ? readDiskFile(path) : std::nullopt;
  if (!text) {
    err << "inspect: " << path << ": cannot read the file\n";
    return 1;
  }
  std::optional<std::string> json = inspector(path, *text);
  if (!json) return 1;
  out << *json << "\n";
  return 0;
}
