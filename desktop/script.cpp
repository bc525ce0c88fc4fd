#include "desktop/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

struct Grammar {
  Kind kind;
  int numbers;      // how many numeric arguments follow the word
  bool takesFile;   // one file name follows
};

const std::map<std::string, Grammar>& grammar() {
  static const std::map<std::string, Grammar> table = {
      {"wait", {Kind::Wait, 1, false}},
      {"tap", {Kind::Tap, 2, false}},
      {"drag", {Kind::Drag, 5, false}},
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
  return in && in.peek() == EOF && std::isfinite(out);
}

std::string stripComment(const std::string& line) {
  auto hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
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
  size_t expected = 1 + g.numbers + (g.takesFile ? 1 : 0);
  if (words.size() != expected) {
    return "'" + word + "' takes " + std::to_string(expected - 1) + " argument(s), got " +
           std::to_string(words.size() - 1);
  }
  cmd.kind = g.kind;
  double n[5] = {};
  for (int i = 0; i < g.numbers; ++i) {
    if (!parseDouble(words[1 + i], n[i])) return "'" + words[1 + i] + "' is not a number";
  }
  switch (g.kind) {
    case Kind::Wait:
    case Kind::AdvanceClock:
      if (n[0] < 0) return "'" + word + "' needs a time of zero or more";
      cmd.seconds = n[0];
      break;
    case Kind::Tap:
      cmd.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
      break;
    case Kind::Drag:
      if (n[4] < 0) return "'drag' needs a time of zero or more";
      cmd.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
      cmd.to = {static_cast<float>(n[2]), static_cast<float>(n[3])};
      cmd.seconds = n[4];
      break;
    default:
      break;
  }
  if (g.takesFile) {
    std::filesystem::path file(words.back());
    cmd.file = file.is_absolute() ? file.string() : (std::filesystem::path(baseDir) / file).string();
  }
  return "";
}

}  // namespace

ScriptParse parseScript(const std::string& text, const std::string& baseDir,
                        const std::string& fileName) {
  ScriptParse result;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(stripComment(line));
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    if (parts.empty()) continue;
    ScriptCommand cmd{};
    cmd.line = number;
    std::string problem = parseLine(parts, baseDir, cmd);
    if (!problem.empty()) {
      result.error = fileName + ":" + std::to_string(number) + ": " + problem;
      result.commands.clear();
      return result;
    }
    result.commands.push_back(cmd);
  }
  return result;
}

ScriptParse loadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptParse result;
    result.error = path + ": cannot read the script";
    return result;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto dir = std::filesystem::path(path).parent_path();
  return parseScript(text.str(), dir.empty() ? "." : dir.string(), path);
}

}  // namespace desktop
