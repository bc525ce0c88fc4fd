/*
 * Formats messages and writes each as one line to standard error, unless quiet, and to the log
 * file when one is open; logf passes its text on to logLine.
 */
#include "engine/platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
FILE* logFile = nullptr;
bool quiet = false;
}  // namespace

void logLine(const std::string& line) {
  if (!quiet) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (logFile) {
    std::fwrite(line.data(), 1, line.size(), logFile);
    std::fputc('\n', logFile);
    std::fflush(logFile);
  }
}

void logf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // This pass only measures, and it uses up the copied argument list, leaving args for the real
  // one. A failed format gives a negative n and logs an empty line.
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::vector<char> buffer(n > 0 ? n + 1 : 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  logLine(std::string(buffer.data(), n > 0 ? n : 0));
}

bool setLogFile(const std::string& path) {
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
  if (path.empty()) return true;
  logFile = std::fopen(path.c_str(), "w");
  return logFile != nullptr;
}

void setLogQuiet(bool q) { quiet = q; }

}  // namespace engine
