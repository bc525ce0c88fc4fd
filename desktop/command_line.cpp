/*
 * Turns the argument list into a HostOptions, or into a message about the first argument that
 * cannot be accepted. Plain flags are handled in the loop of parseCommandLine; an option with a
 * value is looked up in a table whose handlers check the text and store it. Parsing stops at the
 * first error, so the options of a failed result hold whatever was read before it, and callers
 * must look at the error text first.
 */
#include "desktop/command_line.h"

#include <charconv>
#include <functional>
#include <map>

namespace desktop {

namespace {

constexpr int kLastLevel = 42;  // the campaign's levels are 0 to 42

// The whole text has to be one number that fits T. from_chars stops at the first character it
// cannot use, so "12x" fails because ptr is short of the end; empty text and overflow fail through
// ec.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first x: "960x640" gives 960 and 640, while "960x640x2" fails because "640x2" is
// not a number. w may already be overwritten when the answer is false.
bool parseWindowSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 64 &&
         h >= 64 && w <= 16384 && h <= 16384;
}

using ValueHandler = std::function<bool(HostOptions&, const std::string&)>;

// The table is built on the first call and shared afterwards. A handler that returns false makes
// parseCommandLine report a bad value.
const std::map<std::string, ValueHandler>& valueOptions() {
  static const std::map<std::string, ValueHandler> table = {
      {"--assets", [](HostOptions& o, const std::string& v) { o.assetDir = v; return !v.empty(); }},
      {"--save-dir", [](HostOptions& o, const std::string& v) { o.saveDir = v; return !v.empty(); }},
      {"--script", [](HostOptions& o, const std::string& v) { o.scriptFile = v; return !v.empty(); }},
      {"--log", [](HostOptions& o, const std::string& v) { o.logFile = v; return !v.empty(); }},
      {"--record", [](HostOptions& o, const std::string& v) { o.recordFile = v; return !v.empty(); }},
      {"--frames", [](HostOptions& o, const std::string& v) {
         uint64_t n;
         if (!parseNumber(v, n)) return false;
         o.frames = n;
         return true;
       }},
      {"--seed", [](HostOptions& o, const std::string& v) {
         long n;
         if (!parseNumber(v, n)) return false;
         o.seed = n;
         return true;
       }},
      {"--now", [](HostOptions& o, const std::string& v) {
         int64_t n;
         if (!parseNumber(v, n) || n < 0) return false;
         o.now = n;
         return true;
       }},
      {"--level", [](HostOptions& o, const std::string& v) {
         int n;
         // Both ends are valid levels: 42 is accepted, 43 is refused.
         if (!parseNumber(v, n) || n < 0 || n > kLastLevel) return false;
         o.level = n;
         return true;
       }},
      {"--window", [](HostOptions& o, const std::string& v) {
         return parseWindowSize(v, o.windowWidth, o.windowHeight);
       }},
  };
  return table;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      result.options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this flag, so a bad argument later in the list still gives an error.
      result.options.showHelp = true;
    } else if (auto it = valueOptions().find(arg); it != valueOptions().end()) {
      if (i + 1 >= args.size()) {
        result.error = "option " + arg + " needs a value";
        return result;
      }
      // The next argument is taken as the value whatever it looks like: "--log --headless" logs to
      // a file named "--headless" and does not turn headless on.
      const std::string& value = args[++i];
      if (!it->second(result.options, value)) {
        result.error = "bad value for " + arg + ": '" + value + "'";
        return result;
      }
    } else {
      result.error = "unknown option: " + arg;
      return result;
    }
  }
  return result;
}

std::string usageText() {
  return "usage: tidewatch [options]\n"
         "  --assets DIR      asset root (default: the built assets)\n"
         "  --save-dir DIR    profile store, analytics and logs (default: the user's data directory)\n"
         "  --headless        no window and no audio device; fixed 1/60 s frames, as fast as possible\n"
         "  --frames N        stop after N frames\n"
         "  --script FILE     run a script of commands (see docs/playing.md); - reads them from standard input\n"
         "  --seed N          seed of the game's random numbers\n"
         "  --now SECONDS     the wall clock starts at this Unix time\n"
         "  --level N         go straight to level N (0 to 42) through the loading screen\n"
         "  --log FILE        also write the log to FILE\n"
         "  --record FILE     write the session's input as a script that replays it headless\n"
         "  --window WxH      window size in pixels (default 960x640)\n";
}

}  // namespace desktop
