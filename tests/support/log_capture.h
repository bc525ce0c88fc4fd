#pragma once
// Collects the engine's log lines written while a piece of test code runs.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "support/host_process.h"

namespace testing_support {

// Sends the log into a file of its own (and keeps it off standard error)
// for the lifetime of the object.
class LogCapture {
 public:
  LogCapture() : file_(dir_.path() / "log.txt") {
    engine::setLogQuiet(true);
    engine::setLogFile(file_.string());
  }
  ~LogCapture() {
    engine::setLogFile("");
    engine::setLogQuiet(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }

 private:
  TempDir dir_;
  std::filesystem::path file_;
};

// The log lines written while `run` runs.
inline std::vector<std::string> logLinesOf(const std::function<void()>& run) {
  LogCapture capture;
  run();
  return capture.lines();
}

}  // namespace testing_support
