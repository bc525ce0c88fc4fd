#include "engine/platform/file_system.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/log.h"

namespace engine {

FileSystem& FileSystem::instance() {
  static FileSystem fileSystem;
  return fileSystem;
}

// Kept absolute, so that a full path is the same wherever it is resolved
// again (a backend given a full path leaves it as it is) and whatever the
// working folder later becomes.
void FileSystem::setAssetRoot(std::string root) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(root, ec);
  root_ = ec ? std::move(root) : absolute.lexically_normal().string();
}

std::string FileSystem::fullPath(const std::string& relative) const {
  std::filesystem::path path(relative);
  if (path.is_absolute()) return relative;
  return (std::filesystem::path(root_) / path).string();
}

bool FileSystem::exists(const std::string& relative) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(fullPath(relative), ec);
}

std::optional<std::string> FileSystem::readFile(const std::string& relative) const {
  std::optional<std::string> content = readFileIfExists(relative);
  if (!content) {
    std::string path = fullPath(relative);
    logLine((exists(relative) ? "cannot read file: " : "missing file: ") + path);
  }
  return content;
}

std::optional<std::string> FileSystem::readFileIfExists(const std::string& relative) const {
  if (!exists(relative)) return std::nullopt;
  std::ifstream in(fullPath(relative), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(content).str();
}

}  // namespace engine
