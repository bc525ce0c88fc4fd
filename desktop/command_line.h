#pragma once
// The options of the tidewatch executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct HostOptions {
  std::string assetDir;          // empty: the built-in default
  std::string saveDir;           // empty: the user's data directory
  bool headless = false;
  std::optional<uint64_t> frames;
  std::string scriptFile;
  std::optional<long> seed;
  std::optional<int64_t> now;
  std::optional<int> level;
  std::string logFile;
  std::string recordFile;  // empty: the session is not recorded
  int windowWidth = 960;
  int windowHeight = 640;
  bool showHelp = false;
};

struct ParseResult {
  HostOptions options;
  std::string error;  // empty when the command line was valid
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace desktop
