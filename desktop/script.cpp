/*
 * Turns script text into checked commands. parseScript feeds lines one at a time to
 * parseScriptLine, which strips the comment, splits the rest on whitespace and has parseLine match
 * the words against the grammar table, convert the numbers and check their ranges. Problems travel
 * upwards as strings, empty meaning success, and gain their file name and line number in
 * parseScriptLine. A live source can call parseScriptLine directly and gets the same checks.
 */
#include "desktop/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

// Bounds of what a script can mean. Longer waits and drags are better
// written as several lines; a bigger clock move would carry the game's
// saved times (whole seconds in an int) past their range; a point this far
// off is off every screen, and beyond it a float cannot hold the number.
constexpr double kLongestWait = 24 * 3600;
// That is 315,360,000 seconds, about a seventh of what a 32-bit int can hold.
constexpr double kLongestClockMove = 10 * 365 * 24 * 3600.0;
constexpr double kFarthestPoint = 100000;

struct Grammar {
  Kind kind;
  int numbers;      // how many numeric arguments follow the word
  bool takesFile;   // one file name follows
};

// The table is built on the first call and shared after that. The word "key" is not in it, because
// its argument is neither a number nor a file; parseLine deals with it before looking here.
const std::map<std::string, Grammar>& grammar() {
  static const std::map<std::string, Grammar> table = {
      {"wait", {Kind::Wait, 1, false}},
      {"tap", {Kind::Tap, 2, false}},
      {"drag", {Kind::Drag, 5, false}},
      {"touch-down", {Kind::TouchDown, 2, false}},
      {"touch-move", {Kind::TouchMove, 2, false}},
      {"touch-up", {Kind::TouchUp, 2, false}},
      {"background", {Kind::Background, 0, false}},
      {"foreground", {Kind::Foreground, 0, false}},
      {"advance-clock", {Kind::AdvanceClock, 1, false}},
      {"screenshot", {Kind::Screenshot, 0, true}},
      {"dump", {Kind::Dump, 0, true}},
      {"quit", {Kind::Quit, 0, false}},
  };
  return table;
}

bool parseDouble(const std::string& word, double& out) {
  std::istringstream in(word);
  in >> out;
  // The whole word must be used up: "5x" leaves the x behind and is refused. The stream is tested
  // before peek, since peeking at a stream already at its end can itself set the fail bit.
  return in && in.peek() == EOF && std::isfinite(out);
}

// The first '#' ends the line wherever it stands, so a file name in a script cannot contain one.
std::string stripComment(const std::string& line) {
  auto hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

// Both ends are allowed: for a wait, 0 and 86400 pass, while 86401 is refused.
std::string checkTime(const std::string& word, double seconds, double longest) {
  if (seconds < 0) return "'" + word + "' needs a time of zero or more";
  if (seconds <= longest) return "";
  return "'" + word + "' needs a time of at most " + std::to_string(static_cast<long long>(longest)) + " seconds";
}

std::string checkPoint(const std::string& word, double x, double y) {
  if (std::fabs(x) <= kFarthestPoint && std::fabs(y) <= kFarthestPoint) return "";
  return "'" + word + "' needs points within " + std::to_string(static_cast<int>(kFarthestPoint)) +
         " of the origin";
}

// The numbers of one command against what a script can mean; "" when they fit.
std::string checkRanges(const std::string& word, Kind kind, const double* n) {
  switch (kind) {
    case Kind::Wait: return checkTime(word, n[0], kLongestWait);
    case Kind::AdvanceClock: return checkTime(word, n[0], kLongestClockMove);
    case Kind::Tap:
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp: return checkPoint(word, n[0], n[1]);
    case Kind::Drag: {
      // Only the first problem is reported: start point, then end point, then duration.
      std::string problem = checkPoint(word, n[0], n[1]);
      if (problem.empty()) problem = checkPoint(word, n[2], n[3]);
      return problem.empty() ? checkTime(word, n[4], kLongestWait) : problem;
    }
    default: return "";
  }
}

// Parses one non-empty line; returns an error message or "".
std::string parseLine(const std::vector<std::string>& words, const std::string& baseDir,
                      ScriptCommand& cmd) {
  const std::string& word = words[0];
  if (word == "key") {
    if (words.size() != 2 || words[1] != "back") return "expected 'key back'";
    cmd.kind = Kind::KeyBack;
    return "";
  }
  auto it = grammar().find(word);
  if (it == grammar().end()) return "unknown command '" + word + "'";
  const Grammar& g = it->second;
  // The command word counts too: drag expects 1 + 5 = 6 words and screenshot 1 + 1 = 2. The
  // message subtracts it again.
  size_t expected = 1 + g.numbers + (g.takesFile ? 1 : 0);
  if (words.size() != expected) {
    return "'" + word + "' takes " + std::to_string(expected - 1) + " argument(s), got " +
           std::to_string(words.size() - 1);
  }
  cmd.kind = g.kind;
  // Five slots fit the longest command, a drag with two points and a time. A grammar entry with
  // more numbers would need a larger array.
  double n[5] = {};
  for (int i = 0; i < g.numbers; ++i) {
    if (!parseDouble(words[1 + i], n[i])) return "'" + words[1 + i] + "' is not a number";
  }
  // Ranges are checked on the doubles, before the points are narrowed to float below.
  if (std::string problem = checkRanges(word, g.kind, n); !problem.empty()) return problem;
  switch (g.kind) {
    case Kind::Wait:
    case Kind::AdvanceClock:
      cmd.seconds = n[0];
      break;
    case Kind::Tap:
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
      cmd.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
      break;
    case Kind::Drag:
      cmd.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
      cmd.to = {static_cast<float>(n[2]), static_cast<float>(n[3])};
      cmd.seconds = n[4];
      break;
    default:
      break;
  }
  if (g.takesFile) {
    std::filesystem::path file(words.back());
    // With the base folder "scripts", "a.png" becomes scripts/a.png; an absolute path is kept as
    // written.
    cmd.file = file.is_absolute() ? file.string() : (std::filesystem::path(baseDir) / file).string();
  }
  return "";
}

}  // namespace

ScriptLine parseScriptLine(const std::string& line, int number, const std::string& baseDir,
                           const std::string& fileName) {
  ScriptLine result;
  std::istringstream words(stripComment(line));
  std::vector<std::string> parts;
  for (std::string w; words >> w;) parts.push_back(w);
  if (parts.empty()) return result;
  // The command exists while it is being filled and is reset on error, so a caller never sees both
  // a command and an error.
  result.command.emplace();
  result.command->line = number;
  std::string problem = parseLine(parts, baseDir, *result.command);
  if (!problem.empty()) {
    result.command.reset();
    result.error = fileName + ":" + std::to_string(number) + ": " + problem;
  }
  return result;
}

ScriptParse parseScript(const std::string& text, const std::string& baseDir,
                        const std::string& fileName) {
  ScriptParse result;
  std::istringstream in(text);
  std::string line;
  // Blank and comment lines are counted as well, so the numbers in messages match the script.
  for (int number = 1; std::getline(in, line); ++number) {
    ScriptLine parsed = parseScriptLine(line, number, baseDir, fileName);
    if (!parsed.error.empty()) {
      result.error = parsed.error;
      // One bad line voids the whole script; the commands before it are dropped so that half a
      // script cannot be played.
      result.commands.clear();
      return result;
    }
    if (parsed.command) result.commands.push_back(*parsed.command);
  }
  return result;
}

ScriptParse loadScript(const std::string& path) {
  // A folder opens as a stream on this platform and reads as nothing.
  std::error_code ec;
  std::ifstream in;
  // The error_code overload makes a missing path answer false instead of throwing. Binary mode may
  // leave a carriage return at the end of a line, which the split on whitespace removes.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    ScriptParse result;
    result.error = path + ": cannot read the script";
    return result;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto dir = std::filesystem::path(path).parent_path();
  // A bare name such as "run.txt" has no parent path, so "." takes its place.
  return parseScript(text.str(), dir.empty() ? "." : dir.string(), path);
}

}  // namespace desktop
