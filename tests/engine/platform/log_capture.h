#pragma once
// Collects the engine's log lines written while a piece of test code runs.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace platform_test {

inline std::vector<std::string> logLinesOf(const std::filesystem::path& logFile, const std::function<void()>& run) {
  engine::setLogFile(logFile.string());
  run();
  engine::setLogFile("");
  std::vector<std::string> lines;
  std::ifstream in(logFile);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace platform_test
