#pragma once
// Runs the real tidewatch executable for end-to-end tests.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct HostRun {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// A fresh folder under the system's temporary directory, removed on destruction.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tidewatch-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    path_ = mkdtemp(buffer.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string shellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline HostRun runProgram(const std::string& program, const std::vector<std::string>& args) {
  std::string command = shellQuote(program);
  for (const auto& a : args) command += " " + shellQuote(a);
  command += " 2>&1";
  HostRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

inline HostRun runHost(const std::vector<std::string>& args) { return runProgram(TW_HOST_EXE, args); }

// The options of a headless run on the built assets with its profile in dir/save.
inline std::vector<std::string> headlessArgs(const TempDir& dir) {
  return {"--headless", "--assets", TW_ASSET_DIR, "--save-dir", dir.file("save")};
}

// The asset tool is built beside the host: <build>/tools next to <build>/desktop.
inline std::string assetToolPath() {
  return (std::filesystem::path(TW_HOST_EXE).parent_path().parent_path() / "tools" /
          "tidewatch-assets").string();
}

inline HostRun runAssetTool(const std::vector<std::string>& args) {
  return runProgram(assetToolPath(), args);
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A run whose standard output and standard error are kept apart.
struct SplitRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline SplitRun runAssetToolSplit(const std::vector<std::string>& args) {
  TempDir dir;
  std::string command = shellQuote(assetToolPath());
  for (const auto& a : args) command += " " + shellQuote(a);
  command += " >" + shellQuote(dir.file("out")) + " 2>" + shellQuote(dir.file("err"));
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(dir.file("out")), readText(dir.file("err"))};
}

}  // namespace testing_support
