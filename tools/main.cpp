// tidewatch-assets: builds the asset root and shows what the game's loaders
// read from an asset file.

#include <iostream>
#include <string>
#include <vector>

#include "tools/build_command.h"
#include "tools/file_report.h"

namespace {

constexpr const char* kUsage =
    "usage: tidewatch-assets inspect FILE\n"
    "       tidewatch-assets build SRC DST\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "inspect") return runInspect(args[1], std::cout, std::cerr);
  if (args.size() == 3 && args[0] == "build") return runBuild(args[1], args[2]);
  std::cerr << kUsage;
  return 2;
}
