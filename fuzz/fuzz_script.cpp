// The script language: any text as a script file. Whatever the parser
// accepts must be a command the game can carry out as documented: times of
// zero up to the longest wait or clock move, points near the design area,
// a file name for the commands that write one. A refused script names the
// script and the line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/script.h"
#include "fuzz/fuzz_common.h"

namespace {

using Kind = desktop::ScriptCommand::Kind;

constexpr double kLongestWait = 86400;
constexpr double kLongestClockMove = 315360000;
constexpr float kFarthestPoint = 100000;

bool timeFits(double seconds, double longest) { return seconds >= 0 && seconds <= longest; }

bool pointFits(engine::Vec2 point) {
  return std::fabs(point.x) <= kFarthestPoint && std::fabs(point.y) <= kFarthestPoint;
}

bool carriesOut(const desktop::ScriptCommand& command) {
  switch (command.kind) {
    case Kind::Wait: return timeFits(command.seconds, kLongestWait);
    case Kind::AdvanceClock: return timeFits(command.seconds, kLongestClockMove);
    case Kind::Drag:
      return pointFits(command.from) && pointFits(command.to) &&
             timeFits(command.seconds, kLongestWait);
    case Kind::Tap:
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp: return pointFits(command.from);
    case Kind::Screenshot:
    case Kind::Dump: return !command.file.empty();
    default: return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietLoaderLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  desktop::ScriptParse parsed = desktop::parseScript(
      std::string(reinterpret_cast<const char*>(data), size), "base", "fuzz.txt");
  if (!parsed.error.empty()) {
    if (parsed.error.rfind("fuzz.txt:", 0) != 0 || !parsed.commands.empty()) __builtin_trap();
    return 0;
  }
  int previousLine = 0;
  for (const desktop::ScriptCommand& command : parsed.commands) {
    if (!carriesOut(command) || command.line <= previousLine) __builtin_trap();
    previousLine = command.line;
  }
  return 0;
}
