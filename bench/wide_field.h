#pragma once
// A campaign level on a field several times its size, for benches that grow
// the battle without crowding it: the level's map laid side by side with
// copies of itself, in an asset folder of its own that borrows everything
// else from the built assets. The copies keep their doors, turns and
// obstacles, so every part of the field is as busy as the one map.

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace wide_field {

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rows of a layer's csv data, each as it stands without its line's end.
inline std::vector<std::string> csvRows(const std::string& data) {
  std::vector<std::string> rows;
  std::istringstream lines(data);
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && (line.back() == ',' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) rows.push_back(line);
  }
  return rows;
}

inline std::string tiledCsv(const std::string& data, int across, int down) {
  const std::vector<std::string> rows = csvRows(data);
  std::string out = "\n";
  for (int copy = 0; copy < down; ++copy) {
    for (const std::string& row : rows) {
      for (int i = 0; i < across; ++i) out += row + ",";
      out += "\n";
    }
  }
  out.erase(out.size() - 2, 1);  // the last value ends the data
  return out;
}

inline int intAttribute(const std::string& tag, const char* name) {
  std::smatch found;
  const std::regex pattern(std::string(" ") + name + "=\"(-?[0-9]+)\"");
  return std::regex_search(tag, found, pattern) ? std::stoi(found[1]) : 0;
}

inline std::string withAttribute(const std::string& tag, const char* name, int value) {
  const std::regex pattern(std::string(" ") + name + "=\"-?[0-9]+\"");
  return std::regex_replace(tag, pattern, std::string(" ") + name + "=\"" + std::to_string(value) + "\"",
                            std::regex_constants::format_first_only);
}

// The map text with every layer and the logic objects repeated `across`
// times to the right and `down` times below. Object ids are renumbered so
// the map stays one Tiled opens.
inline std::string tiledMap(const std::string& map, int across, int down) {
  std::smatch head;
  std::regex_search(map, head, std::regex("<map [^>]*>"));
  const int columns = intAttribute(head.str(), "width"), rows = intAttribute(head.str(), "height");
  const int tileWidth = intAttribute(head.str(), "tilewidth"), tileHeight = intAttribute(head.str(), "tileheight");
  const std::string size = " width=\"" + std::to_string(columns) + "\" height=\"" + std::to_string(rows) + "\"";
  const std::string grown =
      " width=\"" + std::to_string(columns * across) + "\" height=\"" + std::to_string(rows * down) + "\"";

  std::string out;
  const std::regex piece("(<data encoding=\"csv\">)([^<]*)(</data>)|<object [^>]*/>|<object [^>]*>[\\s\\S]*?</object>");
  auto from = map.cbegin();
  int nextId = 1;
  for (std::sregex_iterator it(map.begin(), map.end(), piece), end; it != end; ++it) {
    out.append(from, (*it)[0].first);
    from = (*it)[0].second;
    if ((*it)[1].matched) {
      out += (*it)[1].str() + tiledCsv((*it)[2].str(), across, down) + (*it)[3].str();
      continue;
    }
    const std::string object = it->str();
    const std::string tag = object.substr(0, object.find('>') + 1);
    for (int j = 0; j < down; ++j) {
      for (int i = 0; i < across; ++i) {
        std::string copy = withAttribute(tag, "id", nextId++);
        copy = withAttribute(copy, "x", intAttribute(tag, "x") + i * columns * tileWidth);
        copy = withAttribute(copy, "y", intAttribute(tag, "y") + j * rows * tileHeight);
        if (i + j > 0) out += "\n  ";
        out += copy + object.substr(tag.size());
      }
    }
  }
  out.append(from, map.cend());
  for (size_t at = 0; (at = out.find(size, at)) != std::string::npos; at += grown.size()) {
    out.replace(at, size.size(), grown);
  }
  return withAttribute(out, "nextobjectid", nextId);
}

// An asset folder in which map/<level>.tmx is the level's map tiled
// `across` by `down`; everything else links to `builtRoot`. It is this
// process's own, as benches may run side by side, and goes with the object.
class Folder {
 public:
  Folder(const std::filesystem::path& builtRoot, int level, int across, int down)
      : root_(std::filesystem::temp_directory_path() /
              ("tidewatch-bench-field-" + std::to_string(across) + "x" + std::to_string(down) + "-" +
               std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::remove_all(root_);
    fs::create_directories(root_ / "map");
    for (const fs::directory_entry& entry : fs::directory_iterator(builtRoot)) {
      if (entry.path().filename() != "map") fs::create_symlink(entry.path(), root_ / entry.path().filename());
    }
    const std::string mapName = std::to_string(level) + ".tmx";
    for (const fs::directory_entry& entry : fs::directory_iterator(builtRoot / "map")) {
      if (entry.path().filename() != mapName) fs::create_symlink(entry.path(), root_ / "map" / entry.path().filename());
    }
    std::ofstream(root_ / "map" / mapName, std::ios::binary)
        << tiledMap(readText(builtRoot / "map" / mapName), across, down);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::filesystem::path& path() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace wide_field
