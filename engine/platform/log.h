#pragma once
// The engine's log: one line per call, to standard error and, when a log
// file is open, to that file as well.

#include <string>

namespace engine {

void logLine(const std::string& line);
// printf-style convenience.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Copies every later line into this file (started afresh); empty path closes it.
bool setLogFile(const std::string& path);
// Quiet mode keeps lines out of standard error (the file still gets them).
void setLogQuiet(bool quiet);

}  // namespace engine
