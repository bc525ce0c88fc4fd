#pragma once
// Benches of the real program: runs the built tidewatch headless on the
// build's assets, with a fresh profile and a script in a folder of its own,
// and measures the run from the start of the process to its end.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

struct GameRun {
  bool ok = false;        // started, and ended by itself with status 0
  double seconds = 0;     // from the spawn to the end of the process
  long peakKb = 0;        // the largest resident set the process reached
};

class GameFolder {
 public:
  explicit GameFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("tidewatch-bench-" + name)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~GameFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::string file(const std::string& name) const { return (path_ / name).string(); }

  void writeScript(const std::string& text) const { std::ofstream(file("script.txt")) << text; }

  // A start with no profile yet, as on a first launch.
  void forgetProfile() const { std::filesystem::remove_all(path_ / "save"); }

  // Runs the program headless with the script; `extra` options come after.
  GameRun run(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> args = {TW_GAME_PROGRAM, "--headless", "--assets", TW_ASSET_DIR,
                                     "--save-dir", file("save"), "--log", file("game.log"),
                                     "--script", file("script.txt")};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    GameRun result;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return result;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakKb = usage.ru_maxrss;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
  }

 private:
  std::filesystem::path path_;
};
