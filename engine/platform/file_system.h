#pragma once
// Read access to the asset root; every asset path is relative to it.

#include <optional>
#include <string>

namespace engine {

class FileSystem {
 public:
  static FileSystem& instance();

  // A relative root is taken from the working folder at the time of the call.
  void setAssetRoot(std::string root);
  const std::string& assetRoot() const { return root_; }
  // The absolute path of an asset (a path that is already absolute stays).
  std::string fullPath(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  // The whole file, or nullopt (with a log line naming the file) when it
  // cannot be read.
  std::optional<std::string> readFile(const std::string& relative) const;
  // Same, but silent when the file is absent.
  std::optional<std::string> readFileIfExists(const std::string& relative) const;

 private:
  std::string root_ = ".";
};

}  // namespace engine
