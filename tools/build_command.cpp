#include "tools/build_command.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

// For now the asset root is a plain copy of the source tree; a missing
// source folder gives an empty asset root, so a fresh checkout still builds.
int runBuild(const std::string& src, const std::string& dst) {
  std::error_code error;
  fs::create_directories(dst, error);
  if (error) {
    std::cerr << "build: cannot create " << dst << ": " << error.message() << "\n";
    return 1;
  }
  if (!fs::exists(src, error)) return 0;
  if (!fs::is_directory(src, error)) {
    std::cerr << "build: " << src << " is not a folder\n";
    return 1;
  }
  fs::copy(src, dst, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  if (error) {
    std::cerr << "build: cannot copy " << src << " to " << dst << ": " << error.message() << "\n";
    return 1;
  }
  return 0;
}
