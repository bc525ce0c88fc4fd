#pragma once
// Shared helpers of the tile-map tests: fixture paths, loading a fixture
// from disk, and capturing the engine's log lines.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/tmx.h"
#include "engine/platform/log.h"
#include "support/log_capture.h"

namespace tmx_test {

inline std::string fixturePath(const std::string& name) {
  return std::string(TW_TEST_DATA_DIR) + "/tmx/" + name;
}

inline std::optional<std::string> readTextFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::optional<engine::TmxMap> parseFile(const std::string& path) {
  std::optional<std::string> text = readTextFile(path);
  if (!text) return std::nullopt;
  return engine::parseTmx(*text, path, readTextFile);
}

inline std::optional<engine::TmxMap> loadFixture(const std::string& name) {
  return parseFile(fixturePath(name));
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("tw_tmx_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

using testing_support::LogCapture;


}  // namespace tmx_test
